/*
 * Plays a sound through the player only when the sounds option is on.
 */
#include "platform/soundeffects.h"

namespace kalvon {

void PlaySoundFile(SoundEffects& effects, int soundsOption, const std::filesystem::path& file)
{
    if (soundsOption != 0)
        effects.play(file);
}

} // namespace kalvon
