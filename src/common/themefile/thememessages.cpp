/*
 * Composes the theme-load error texts by joining fixed words with TextWithNames::name of a path,
 * and hands a finished message to Dialogs::messageBox.
 */
#include "common/themefile/thememessages.h"

#include "common/dialogs.h"

namespace kalvon::themefile {

TextWithNames missingThemeTypeMessage(const std::filesystem::path& themeFile)
{
    // The \r puts the location on a line of its own.
    return "Could not load " + TextWithNames::name(themeFile) + ".\rLocation: Themetype";
}

TextWithNames resourceFileFailedMessage(const std::filesystem::path& archive)
{
    return "Could not load resource file " + TextWithNames::name(archive);
}

void showThemeError(Dialogs& dialogs, const TextWithNames& message)
{
    dialogs.messageBox(message, "Error", MessageIcon::Critical);
}

} // namespace kalvon::themefile
