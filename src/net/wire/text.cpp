/*
 * Cleans typed text by copying it without any character of the type's removed set, for the two
 * sets instantiated here; FieldOrNone turns a field that cleans to nothing into none.
 */
#include "net/wire/text.h"

#include "net/wire/names.h"

#include <algorithm>
#include <iterator>

namespace kalvon::wire {

static_assert(FieldOrNone::kNone == kNoTeam && FieldOrNone::kNone == kNoPassword);

template <const BytesView& Removed> CleanText<Removed> CleanText<Removed>::clean(BytesView typed)
{
    Bytes text;
    text.reserve(typed.size());
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(text),
        [](char c) { return Removed.find(c) == BytesView::npos; });
    return CleanText(std::move(text));
}

template class CleanText<kLineBreaks>;
template class CleanText<kLineBreaksAndTab>;

FieldOrNone FieldOrNone::cleanOrNone(BytesView typed)
{
    Field field = Field::clean(typed);
    // Empty input, or input made only of removed characters, gives none.
    if (field.empty())
        return none();
    return field;
}

} // namespace kalvon::wire
