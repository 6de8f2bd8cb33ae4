#include "platform/audio/internal/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/log.h"

namespace zv::audio {
namespace {

bool deviceOpen = false;  // SDL_mixer has a single output per process

int toMixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::unique_ptr<SdlAudioDevice> fail(std::string* whyNot, std::string reason) {
  if (whyNot) *whyNot = std::move(reason);
  return nullptr;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* whyNot) {
  if (deviceOpen) return fail(whyNot, "an SDL audio device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(whyNot, std::string("SDL audio: ") + SDL_GetError());
  // No format changes allowed: SDL converts to the hardware for us, so chunks can be handed
  // over as the raw 16-bit stereo frames that the clips convert to.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::string reason = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(whyNot, std::move(reason));
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0 stays free for music even if other code plays on "any"
  const char* output = SDL_GetCurrentAudioDriver();
  deviceOpen = true;
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(output ? output : "unknown"));
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const ClipPtr& clip) {
  auto [it, inserted] = chunks_.try_emplace(clip.get());
  Chunk& entry = it->second;
  if (!inserted) return entry.chunk;
  // Map nodes never move, so the chunk can point straight at the vector's buffer.
  entry.clip = clip;
  entry.pcm = clip->toInt16Stereo();
  entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.pcm.data()),
                                  static_cast<Uint32>(entry.pcm.size() * sizeof(std::int16_t)));
  if (!entry.chunk) {
    log::warn("audio: cannot make a chunk of '" + clip->name() + "': " + Mix_GetError());
    chunks_.erase(it);
    return nullptr;
  }
  return entry.chunk;
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
  if (!voice) return -1;
  for (int c = 0; c < kChannels; ++c)
    if (channels_[static_cast<std::size_t>(c)].owner == voice) return Mix_Playing(c) ? c : -1;
  return -1;
}

int SdlAudioDevice::freeEffectChannel() const {
  // A paused channel still counts as playing for SDL_mixer, so it is never taken over.
  for (int c = kMusicChannel + 1; c < kChannels; ++c)
    if (!Mix_Playing(c)) return c;
  return -1;
}

VoiceId SdlAudioDevice::start(const ClipPtr& clip, const VoiceStart& how) {
  if (!clip || clip->empty()) return {};
  const int c = how.lane == Lane::Music ? kMusicChannel : freeEffectChannel();
  if (c < 0) return {};
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return {};
  if (c == kMusicChannel) Mix_HaltChannel(c);
  // The channel is silent now, so setting its volume first means no sample plays at the
  // previous voice's level.
  Mix_Volume(c, toMixVolume(how.gain));
  if (Mix_PlayChannel(c, chunk, how.loop ? -1 : 0) < 0) {
    log::warn("audio: cannot play '" + clip->name() + "': " + Mix_GetError());
    return {};
  }
  const VoiceId id = detail::nextVoiceId();
  channels_[static_cast<std::size_t>(c)] = Channel{id, clip, std::clamp(how.gain, 0.0f, 1.0f)};
  return id;
}

void SdlAudioDevice::setGain(VoiceId voice, float gain) {
  const int c = channelOf(voice);
  if (c < 0) return;
  channels_[static_cast<std::size_t>(c)].gain = std::clamp(gain, 0.0f, 1.0f);
  Mix_Volume(c, toMixVolume(gain));
}

void SdlAudioDevice::setPaused(VoiceId voice, bool paused) {
  const int c = channelOf(voice);
  if (c < 0) return;
  if (paused)
    Mix_Pause(c);
  else
    Mix_Resume(c);
}

void SdlAudioDevice::stop(VoiceId voice) {
  const int c = channelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  channels_[static_cast<std::size_t>(c)] = Channel{};
}

void SdlAudioDevice::stopAll() {
  Mix_HaltChannel(-1);
  channels_.fill(Channel{});
}

VoiceState SdlAudioDevice::state(VoiceId voice) const {
  const int c = channelOf(voice);
  if (c < 0) return VoiceState::Stopped;
  return Mix_Paused(c) ? VoiceState::Paused : VoiceState::Playing;
}

float SdlAudioDevice::gain(VoiceId voice) const {
  const int c = channelOf(voice);
  return c < 0 ? 0.0f : channels_[static_cast<std::size_t>(c)].gain;
}

std::size_t SdlAudioDevice::activeVoices() const {
  std::size_t n = 0;
  for (const Channel& ch : channels_) n += channelOf(ch.owner) >= 0 ? 1 : 0;
  return n;
}

void SdlAudioDevice::advance(double) {
  // SDL plays in real time on its own thread; here finished channels let go of their clips
  // and chunks of clips nobody holds any more are freed.
  for (int c = 0; c < kChannels; ++c) {
    Channel& ch = channels_[static_cast<std::size_t>(c)];
    if (ch.owner && !Mix_Playing(c)) ch = Channel{};
  }
  releaseUnusedChunks();
}

void SdlAudioDevice::releaseUnusedChunks() {
  std::erase_if(chunks_, [](auto& entry) {
    if (entry.second.clip.use_count() > 1) return false;
    Mix_FreeChunk(entry.second.chunk);
    return true;
  });
}

}  // namespace zv::audio
