#pragma once
// The default theme as a whole: the members of default.zip, the default.kvx text naming them,
// and the pictures the programs load themselves (icons, loading window, holder icons), and the
// icons the desktop shows for the installed programs.

#include "archive.h"
#include "common/bytes.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kalvon::themegen {

struct NamedFile {
    QString name; // relative to the data folder
    QByteArray bytes;
};

std::vector<ArchiveMember> themeArchiveMembers();
Bytes defaultThemeFile();
std::vector<NamedFile> builtinImages();
// The hicolor icon theme's files of both programs, named by their application ids
// (hicolor/<n>x<n>/apps/<id>.png, as installed under share/icons).
std::vector<NamedFile> desktopIcons();

} // namespace kalvon::themegen
