/*
 * Plays nothing, but keeps a position for each voice that advance() moves through the clip's
 * length. Being in the map is what makes a voice alive: stopping, ending and being replaced all
 * erase the entry, after which its id reads as stopped and setters ignore it.
 */
#include "platform/audio/internal/null_audio_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::audio {

VoiceId NullAudioDevice::start(const ClipPtr& clip, const VoiceStart& how) {
  if (!clip || clip->empty()) return {};
  if (how.lane == Lane::Music) {
    // Comes after the clip check, so an empty clip does not cut off the current track.
    std::erase_if(voices_, [](const auto& entry) { return entry.second.lane == Lane::Music; });
  } else {
    // Paused effects count too, so they hold their lane until stopped.
    const auto effects = std::count_if(voices_.begin(), voices_.end(),
                                       [](const auto& entry) { return entry.second.lane == Lane::Effect; });
    if (effects >= kEffectLanes) return {};
  }
  const VoiceId id = detail::nextVoiceId();
  voices_.emplace(id.value, Voice{clip->length(), 0, std::clamp(how.gain, 0.0f, 1.0f), how.loop, false, how.lane});
  return id;
}

const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) const {
  auto it = voices_.find(voice.value);
  return it == voices_.end() ? nullptr : &it->second;
}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) {
  auto it = voices_.find(voice.value);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::setGain(VoiceId voice, float gain) {
  if (Voice* v = find(voice)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

void NullAudioDevice::setPaused(VoiceId voice, bool paused) {
  if (Voice* v = find(voice)) v->paused = paused;
}

void NullAudioDevice::stop(VoiceId voice) { voices_.erase(voice.value); }

VoiceState NullAudioDevice::state(VoiceId voice) const {
  const Voice* v = find(voice);
  if (!v) return VoiceState::Stopped;
  return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float NullAudioDevice::gain(VoiceId voice) const {
  const Voice* v = find(voice);
  return v ? v->gain : 0.0f;
}

double NullAudioDevice::position(VoiceId voice) const {
  const Voice* v = find(voice);
  return v ? v->position : 0.0;
}

void NullAudioDevice::advance(double seconds) {
  if (seconds <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A paused voice stays where it is, short of its length, so the tests below keep it.
    if (!v.paused) v.position += seconds;
    if (v.position < v.length) {
      ++it;
    } else if (v.loop) {
      // Keeps the overshoot: a 2 s loop at 1.9 s moved by 0.3 s continues at 0.2 s, and a step
      // longer than the clip wraps as well. The length is above zero because start() refuses empty
      // clips.
      v.position = std::fmod(v.position, v.length);
      ++it;
    } else {
      // erase() returns the next entry; the old iterator is no longer valid.
      it = voices_.erase(it);
    }
  }
}

}  // namespace zv::audio
