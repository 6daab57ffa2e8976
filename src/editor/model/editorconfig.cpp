/*
 * Reads and writes the editor's kvm.ini sound settings. Reading starts from a default SoundMixer
 * and overwrites only the keys whose values convert. Saving builds the full text and writes it
 * only when it differs from the file.
 */
#include "editor/model/editorconfig.h"

#include "common/atomicfile.h"
#include "common/sectionio.h"
#include "common/vbconv.h"

namespace kalvon::editor {

SoundMixer ReadEditorConfig(const IniDocument& file)
{
    SoundMixer mixer;
    // Skipping a bad key leaves its default in place.
    SectionReader in(file, "Sound Mixer", SectionReader::OnBadValue::SkipKey);
    // Passing the current field as the fallback keeps the default when the key is missing.
    in.readInt32("frequency", mixer.frequency, mixer.frequency);
    in.readInt32("numchannels", mixer.numchannels, mixer.numchannels);
    const std::optional<Bytes> output = in.storedValue("output");
    // The raw text is converted here rather than read as an int, so the range test below can
    // reject it; a value that does not convert gives nullopt.
    const std::optional<int32_t> number = output ? vb::CLng(*output) : std::nullopt;
    // For example, "5" or "-1" leaves the default output in place.
    if (number && *number >= 0 && *number <= 3)
        mixer.output = *number;
    return mixer;
}

SoundMixer LoadEditorConfig(const std::filesystem::path& file)
{
    const std::optional<IniDocument> document = IniDocument::load(file);
    return document ? ReadEditorConfig(*document) : SoundMixer();
}

Bytes EditorConfigBytes(const SoundMixer& mixer)
{
    SettingsWriter out;
    out.line("//Kalvon Theme Maker Configuration");
    SaveSoundMixer(out, mixer);
    return out.bytes();
}

bool SaveConfig(const std::filesystem::path& file, const SoundMixer& mixer)
{
    // An unchanged file or a name that is not a regular file also counts as success.
    return !writeFileIfChanged(file, EditorConfigBytes(mixer)).failed();
}

} // namespace kalvon::editor
