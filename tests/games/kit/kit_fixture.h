// A world for the kit's tests: silent audio, a fresh in-memory preferences store, system services
// with a virtual clock and a temporary data folder, and helpers to add components and run frames.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/internal/audio_system.h"
#include "platform/audio/internal/mixer.h"
#include "platform/audio/internal/null_audio_device.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/system/internal/system_services.h"

namespace zv::tovik::testing {

// Base of the kit's tests. It replaces process-wide objects, the system services, the preferences
// store and the mixer, so each test gets its own set and two fixtures cannot be alive together.
class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    char pattern[] = "/tmp/zv-kit-XXXXXX";
    // mkdtemp writes the generated name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    if (::mkdtemp(pattern)) dataDir_ = pattern;
    sys::SystemOptions options;
    options.dataDir = dataDir_;
    options.headless = true;
    options.virtualClock = true;
    options.clockStart = sys::parseUtc("2026-03-14T09:00:00Z");
    options.language = "en";
    options.configDir = dataDir_ / "config";
    options.assetsDir = std::filesystem::path(ZV_SOURCE_DIR) / "assets";
    sys::SystemServices::install(std::make_unique<sys::SystemServices>(options));
    // A store left open by an earlier test would carry its values into this one.
    PrefsStore::closeInstance();
    Random::seed(20260314);
    auto device = std::make_unique<audio::NullAudioDevice>();
    // Taken before the move below, after which the mixer owns the device. The pointer is good
    // until the destructor drops the mixer.
    audioDevice = device.get();
    audio::setAppMixer(std::make_shared<audio::Mixer>(std::move(device)));
    world = std::make_unique<World>();
    world->addSystem<audio::AudioSystem>();
  }

  ~KitTest() override {
    // The world goes first, while the mixer, preferences and services its components may use still
    // exist.
    world.reset();
    audio::setAppMixer(nullptr);
    PrefsStore::closeInstance();
    sys::SystemServices::uninstall();
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  template <class C>
  C* add(const std::string& objectName) {
    return world->createObject(objectName)->template addComponent<C>();
  }

  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world->step(dt);
  }

  PrefsStore& prefs() { return PrefsStore::instance(); }
  sys::SystemServices& services() { return sys::SystemServices::instance(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  std::unique_ptr<World> world;
  audio::NullAudioDevice* audioDevice = nullptr;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace zv::tovik::testing
