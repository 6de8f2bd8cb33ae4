/*
 * Brings up the device services, the world and its systems, then drives frames until something
 * asks to quit. Control enters through run, which loads the first scene and picks one of two
 * loops: a paced one on real time, or one that answers commands from standard input. Both reach
 * the world through frame, which moves a virtual clock before stepping. Services must exist before
 * the preferences and the world, and teardown runs largely in reverse.
 */
#include "platform/host/app_host.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/audio/open_audio_device.h"
#include "platform/automation/driver.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/host/window_events.h"
#include "platform/render/device_factory.h"
#include "platform/render/render_system.h"
#include "platform/render/window_device.h"
#include "platform/system/system_services.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/ui_system.h"

namespace zv::host {

class WindowDriver {
 public:
  // SDL sends typed characters as text events only while text input is started, so it is switched
  // on along with the event source.
  explicit WindowDriver(render::WindowDevice& device) : events_(device) { SDL_StartTextInput(); }
  bool pump(Input& input) { return events_.pump(input); }

 private:
  WindowEvents events_;
};

namespace {

sys::SystemOptions systemOptionsFrom(const AppOptions& o) {
  sys::SystemOptions s;
  s.dataDir = o.dataDir;
  s.language = o.lang;
  // Without a clock option, clockStart keeps the default from SystemOptions.
  if (!o.clock.empty()) s.clockStart = sys::parseUtc(o.clock);
  s.headless = o.headless;
  s.virtualClock = o.automation;
  return s;
}

}  // namespace

AppHost::AppHost(AppOptions options) : options_(std::move(options)) {
  if (options_.seed) Random::seed(*options_.seed);
  else Random::seedFromEntropy();

  auto& services = sys::SystemServices::install(std::make_unique<sys::SystemServices>(systemOptionsFrom(options_)));
  PrefsStore::open(services.data.path());

  world_ = std::make_unique<World>();
  installSystems();
}

AppHost::~AppHost() {
  // The world goes first, while the mixer, preferences and services its components may use are
  // still there. The flush follows, so preferences changed during that teardown are written too.
  world_.reset();
  audio::setAppMixer(nullptr);
  PrefsStore::instance().flush();
  PrefsStore::closeInstance();
  window_.reset();
  sys::SystemServices::uninstall();
}

World& AppHost::world() { return *world_; }
sys::SystemServices& AppHost::services() { return sys::SystemServices::instance(); }

void AppHost::installSystems() {
  // Sound: the null driver when headless, so a test run never grabs the sound card.
  audio::setAppMixer(std::make_shared<audio::Mixer>(
      audio::openAudioDevice(options_.headless ? audio::DriverChoice::Null : audio::DriverChoice::Auto)));
  world_->addSystem<audio::AudioSystem>();

  std::unique_ptr<render::RenderDevice> device;
  if (!options_.headless) {
    render::DeviceOptions d;
    d.driver = render::RenderDriver::Window;
    device = render::createRenderDevice(d);
    if (!device) log::error("no window could be opened; running without one");
  }
  // Must run before the device is moved into the render system below. The cast yields null for a
  // missing or windowless device; window_ then stays empty and runPaced skips the event pump.
  if (auto* w = dynamic_cast<render::WindowDevice*>(device.get())) window_ = std::make_unique<WindowDriver>(*w);
  render_ = &world_->addSystem<RenderSystem>(std::move(device));
  world_->addSystem<ui::UiSystem>(*world_);
  world_->addSystem<Physics2D>();
}

void AppHost::frame(float unscaledSeconds) {
  auto& clock = services().clock;
  // Advanced before the step, so that code run in this frame already sees the new time.
  if (clock.isVirtual()) clock.advance(unscaledSeconds);
  world_->step(unscaledSeconds);
}

int AppHost::run(const std::string& firstScene) {
  if (!world_->loadScene(firstScene)) return 1;
  return options_.automation ? runAutomation() : runPaced();
}

int AppHost::runPaced() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto& quit = services().quit;
  while (!quit.requested()) {
    if (window_ && !window_->pump(world_->input())) break;
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    frame(dt);
    int fps = world_->time().targetFrameRate > 0 ? world_->time().targetFrameRate : 60;
    // The deadline counts from the start of the frame, so work eats into the wait: at 60 fps a
    // frame has about 16.7 ms, and 5 ms of work leaves 11.7 ms of sleep. After an overrun
    // sleep_until returns at once, and the next dt is longer.
    auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(frameEnd);
  }
  return quit.exitCode();
}

int AppHost::runAutomation() {
  auto& s = services();
  automation::Context ctx;
  ctx.world = world_.get();
  ctx.prefs = &PrefsStore::instance();
  ctx.clock = &s.clock;
  ctx.urls = &s.urls;
  ctx.shares = &s.shareSheet;
  ctx.reachability = &s.network;
  ctx.frameSeconds = simulatedFrameSeconds();
  ctx.runFrame = [this] { frame(static_cast<float>(simulatedFrameSeconds())); };
  ctx.screenshot = [this](const std::filesystem::path& file,
                          std::string& error) -> std::optional<automation::Screenshot> {
    // The same two constants size the image and fill the reply, so the driver reports what was
    // rendered.
    constexpr int kWidth = 540, kHeight = 960;
    if (!render_->screenshot(*world_, file.string(), kWidth, kHeight)) {
      error = "the screenshot could not be written to " + file.string();
      return std::nullopt;
    }
    return automation::Screenshot{kWidth, kHeight};
  };
  if (backendOperator_.read) {
    ctx.readDb = [this](const std::string& path, std::string& error) -> std::optional<automation::Json> {
      std::string text;
      if (!backendOperator_.read(path, text, error)) return std::nullopt;
      return automation::Json::parse(text, nullptr, false);
    };
    ctx.writeDb = [this](const std::string& path, const automation::Json& value, std::string& error) {
      return backendOperator_.write(path, value.dump(), error);
    };
  }
  automation::Driver driver(std::move(ctx));
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // One reply line per command, flushed at once because the other side may be waiting on a pipe.
    // Blank lines are skipped above and get no reply.
    std::cout << driver.handleLine(line) << '\n' << std::flush;
    if (driver.quitRequested() || s.quit.requested()) break;
  }
  return 0;
}

}  // namespace zv::host
