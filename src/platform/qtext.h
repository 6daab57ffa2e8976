#pragma once
// The one place where the program's texts become QStrings and back: at a widget. The program's
// words are Windows-1252 bytes; file names are the system's bytes and are shown as the system
// spells them.

#include "common/bytes.h"
#include "common/textwithnames.h"

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvon {

QString toQString(BytesView bytes);
// Characters the code page lacks become "?".
Bytes fromQString(const QString& text);

// A file name as the system spells it (UTF-8). A name that is no UTF-8 keeps its bytes through
// the widget and back: each byte that is no part of UTF-8 stands as a character no name has.
QString pathToQString(const std::filesystem::path& path);
// A name typed or chosen in a widget.
std::filesystem::path pathFromQString(const QString& text);

// A text that names files: its words read as Windows-1252, its names as the system spells them.
QString shownText(const TextWithNames& text);

} // namespace kalvon
