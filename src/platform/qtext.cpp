#include "platform/qtext.h"

#include "common/cp1252.h"

#include <QFile>

namespace kalvon {

QString toQString(BytesView bytes)
{
    const std::u16string wide = decodeCp1252(bytes);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

Bytes fromQString(const QString& text)
{
    return encodeCp1252(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

QString pathToQString(const std::filesystem::path& path)
{
    return nameToQString(path.native());
}

QString nameToQString(std::string_view native)
{
    return QFile::decodeName(QByteArray(native.data(), static_cast<qsizetype>(native.size())));
}

std::filesystem::path pathFromQString(const QString& text)
{
    return std::filesystem::path(nameFromQString(text));
}

std::string nameFromQString(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

QString shownText(const TextWithNames& text)
{
    QString shown;
    for (const TextWithNames::Part& part : text.parts())
        shown += part.isName ? nameToQString(part.bytes) : toQString(part.bytes);
    return shown;
}

} // namespace kalvon
