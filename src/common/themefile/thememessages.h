#pragma once
// The messages a theme load shows (title "Error", critical icon), the same in both programs. The
// files they name (path texts the programs hold) show as the system spells them.

#include "common/bytes.h"
#include "common/textwithnames.h"

#include <filesystem>
#include <string_view>

namespace kalvon {
class Dialogs;
}

namespace kalvon::themefile {

// A file without a usable `themetype` (also one that cannot be read): the load stops.
TextWithNames missingThemeTypeMessage(
    const std::filesystem::path& themeFile); // "Could not load " file "." CR "Location: Themetype"
// A type-1 theme without a `resourcefile` key: the load stops.
inline constexpr char kResourceFileRequiredMessage[] = "Theme Type 1 REQUIRES a Resource File!";
// A resource archive that could not be unpacked: the load goes on.
TextWithNames resourceFileFailedMessage(
    const std::filesystem::path& archive); // "Could not load resource file " archive

// Shows one of them.
void showThemeError(Dialogs& dialogs, const TextWithNames& message);

} // namespace kalvon::themefile
