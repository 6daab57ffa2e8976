#pragma once
// The theme's sound effects as the game plays them: a sound slot (or a path as the theme
// stored it) played through the sound effects when the sounds option is on. It is the engine's
// sounds port.

#include "common/bytes.h"
#include "engine/engineports.h"
#include "engine/types.h"

#include <filesystem>

namespace kalvon {

class SoundEffects;
struct Options;
struct Themes;

class SoundPlayer final : public EngineSounds {
public:
    // Relative sound paths are found from `programFolder`.
    SoundPlayer(SoundEffects& effects, const Themes& themes, const Options& options,
        std::filesystem::path programFolder);

    void playSound(SoundSlot slot) override;
    // PlaySoundFile of a stored path.
    void playFile(const std::filesystem::path& stored);

private:
    SoundEffects& m_effects;
    const Themes& m_themes;
    const Options& m_options;
    std::filesystem::path m_programFolder;
};

} // namespace kalvon
