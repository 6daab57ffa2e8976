/*
 * Cleans typed input into payload bytes with the wire's Text and Field cleaning.
 */
#include "net/usertext.h"

#include "net/wire/text.h"

namespace kalvon {

Bytes payloadText(BytesView typed)
{
    return Bytes(wire::Text::clean(typed).bytes());
}

Bytes payloadField(BytesView typed)
{
    return Bytes(wire::Field::clean(typed).bytes());
}

} // namespace kalvon
