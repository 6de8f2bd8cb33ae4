/*
 * Ties each sound manager's clip names to the Sound members that hold them. Both managers fetch
 * their clips through the same kitSoundClip lookup, so a name used in both lists asks for the same
 * clip name.
 */
#include "games/kit/sound_managers.h"

#include "games/kit/kit_clips.h"

namespace zv::tovik {

std::vector<std::pair<std::string_view, Sound*>> SoundManager::namedSounds() {
  // The pointers aim into this object, so the list must not outlive the manager. A new Sound
  // member is absent from it until it gets an entry here.
  return {{"button", &button},         {"passLevelWithStar", &passLevelWithStar}, {"passLevel", &passLevel},
          {"hitNormalClock", &hitNormalClock}, {"hitUnNormalClock", &hitUnNormalClock}, {"gameOver", &gameOver}};
}

audio::ClipPtr SoundManager::kitClip(std::string_view name) const { return kitSoundClip(name); }

std::vector<std::pair<std::string_view, Sound*>> SoundManager5::namedSounds() {
  return {{"background", &background}, {"button", &button}, {"coin", &coin},         {"gameOver", &gameOver},
          {"tick", &tick},             {"rewarded", &rewarded}, {"unlock", &unlock}, {"getPoint", &getPoint}};
}

audio::ClipPtr SoundManager5::kitClip(std::string_view name) const { return kitSoundClip(name); }

}  // namespace zv::tovik
