#include "editor/model/resourcearchive.h"

#include "common/archive/unziparchive.h"
#include "common/paths.h"
#include "common/themefile/resourcepath.h"
#include "common/themefile/thememessages.h"
#include "editor/model/editorpaths.h"
#include "editor/model/editorstate.h"

#include <system_error>

namespace kalvon::editor {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Paths are the system's bytes (UTF-8): ASCII letters compare case-blind, any other byte exactly
// (a byte of a longer character is no letter of its own).
bool sameByte(char a, char b)
{
    if (isSeparator(a) && isSeparator(b))
        return true;
    const auto asciiUpper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return asciiUpper(a) == asciiUpper(b);
}

// Where `needle` first occurs in `text` from `from` on, compared case-blind and
// separator-blind; npos when it does not.
size_t findBlind(BytesView text, BytesView needle, size_t from = 0)
{
    if (needle.size() > text.size())
        return BytesView::npos;
    for (size_t at = from; at + needle.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < needle.size() && sameByte(text[at + i], needle[i]))
            ++i;
        if (i == needle.size())
            return at;
    }
    return BytesView::npos;
}

bool startsWithBlind(BytesView text, BytesView prefix)
{
    return text.size() >= prefix.size() && findBlind(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

std::filesystem::path ResourceBaseName(const std::filesystem::path& zipFile)
{
    const BytesView zipPath = zipFile.native();
    const size_t zip = zipPath.find(".zip");
    if (zip == BytesView::npos)
        return {};
    const BytesView base = themefile::lastComponent(zipPath.substr(0, zip));
    if (base == "." || base == "..")
        return {};
    return std::filesystem::path(base);
}

void UnpackResourceZip(EditorState& state, const std::filesystem::path& zipPath, Dialogs& dialogs,
    const std::filesystem::path& tempDir)
{
    const std::filesystem::path base = ResourceBaseName(zipPath);
    const std::filesystem::path product = tempDir / "kalvon";
    // Without a base name the archive goes into the product folder itself.
    const std::filesystem::path target = base.empty() ? product : product / base;
    std::error_code ignored;
    std::filesystem::create_directories(target, ignored);

    bool unpacked = false;
    if (const auto archive = findLocalFile(zipPath))
        unpacked = UnzipArchive(*archive, target, dialogs) == kUnzipOk;
    if (!unpacked)
        themefile::showThemeError(dialogs, themefile::resourceFileFailedMessage(zipPath));

    EditorFiles& files = state.files();
    files.ResourceDir = std::filesystem::path(target.native() + "/");
    files.ResourceRelDir = std::filesystem::path(base.empty() ? "kalvon/" : "kalvon/" + base.native() + "/");
}

std::filesystem::path MakeResourceRelative(const EditorState& state, const std::filesystem::path& file)
{
    const EditorFiles& files = state.files();
    const BytesView path = file.native();
    const BytesView folder = files.ResourceDir.native();
    const BytesView relativeFolder = files.ResourceRelDir.native();
    // The whole folder first, so a base name that repeats a folder of the temporary path
    // ("kalvon/kalvon/") cannot match too early; then the relative form anywhere in the path.
    if (!folder.empty() && startsWithBlind(path, folder))
        return std::filesystem::path(path.substr(folder.size()));
    const size_t at = findBlind(path, relativeFolder);
    if (relativeFolder.empty() || at == BytesView::npos)
        return file;
    return std::filesystem::path(path.substr(at + relativeFolder.size()));
}

namespace {

std::filesystem::path joinedUnlessAbsolute(
    const std::filesystem::path& folder, const std::filesystem::path& name)
{
    const std::string& text = name.native();
    const bool absolute = !text.empty() && text.front() == '/';
    return absolute || paths::hasDriveLetter(text) ? name : themefile::joinedName(folder, name);
}

} // namespace

std::filesystem::path ResourceFilePath(const EditorFiles& files, const std::filesystem::path& name)
{
    return joinedUnlessAbsolute(files.ResourceDir, name);
}

TextWithNames shownResourceName(const EditorState& state, const std::filesystem::path& name)
{
    const EditorFiles& files = state.files();
    const std::string& text = name.native();
    const std::filesystem::path archive = state.fileName(TextBox::Resource);
    // ResourceRelDir is set once an archive was unpacked into ResourceDir.
    const bool inArchive = !files.ResourceRelDir.empty() && !archive.empty() && !text.empty()
        && text.front() != '/' && !paths::hasDriveLetter(text);
    if (!inArchive)
        return TextWithNames::name(ResourceFilePath(files, name));
    const std::filesystem::path archiveFile
        = files.CurrentFile.empty() ? archive : themefile::resourceArchivePath(files.CurrentFile, archive);
    return TextWithNames::name(name) + " in " + TextWithNames::name(archiveFile);
}
} // namespace kalvon::editor
