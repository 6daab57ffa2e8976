#include "common/themefile/thememessages.h"

#include "common/dialogs.h"

namespace kalvon::themefile {

TextWithNames missingThemeTypeMessage(BytesView themeFile)
{
    return "Could not load " + TextWithNames::nameBytes(themeFile) + ".\rLocation: Themetype";
}

TextWithNames resourceFileFailedMessage(BytesView archive)
{
    return "Could not load resource file " + TextWithNames::nameBytes(archive);
}

void showThemeError(Dialogs& dialogs, const TextWithNames& message)
{
    dialogs.messageBox(message, "Error", MessageIcon::Critical);
}

} // namespace kalvon::themefile
