/*
 * Runs the app with its backend: composes services, world, systems and the backend client, then
 * drives frames on real time or on commands read from standard input. The client comes from either
 * an embedded backend or a server connection, and is also installed globally for app code. Each
 * frame moves a virtual clock, publishes the time for the backend's worker, updates the client and
 * then steps the world. A backend that fails to start leaves an error behind instead of throwing,
 * and run then refuses to start. Teardown order matters, since the client, world and backend refer
 * to one another.
 */
#include "platform/host/internal/app_host.h"

#include <SDL2/SDL.h>

#include <atomic>

#include <chrono>
#include <iostream>
#include <thread>

#if __has_include("platform/ads/internal/automation_control.h")
#include "platform/ads/internal/automation_control.h"
#endif
#include "platform/audio/internal/audio_system.h"
#include "platform/backend/internal/app_client.h"
#include "platform/backend/internal/embedded_backend.h"
#include "platform/backend/internal/server_link.h"
#include "platform/audio/internal/mixer.h"
#include "platform/audio/internal/open_audio_device.h"
#include "platform/automation/internal/driver.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/prefs_store.h"
#include "platform/engine/internal/random.h"
#include "platform/engine/internal/world.h"
#include "platform/host/internal/installation_id.h"
#include "platform/host/internal/window_events.h"
#include "platform/render/internal/devices/device_factory.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/render/internal/devices/window_device.h"
#include "platform/system/internal/paths.h"
#include "platform/system/internal/system_services.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::host {

class WindowDriver {
 public:
  explicit WindowDriver(render::WindowDevice& device) : events_(device) { SDL_StartTextInput(); }
  bool pump(Input& input) { return events_.pump(input); }

 private:
  WindowEvents events_;
};

// The backend (embedded, or the links to a server) and the app's connection to it. The embedded
// backend's worker thread reads the device clock through an atomic the main thread refreshes,
// since the virtual clock is not thread-safe. A server keeps its own clock.
struct AppHost::Backend {
  // Declared first and so destroyed last: the embedded backend's clock callback reads it for as
  // long as that backend exists.
  std::atomic<std::int64_t> nowMs{0};
  std::unique_ptr<backend::EmbeddedBackend> embedded;
  std::unique_ptr<backend::ServerConnection> server;
  // Declared after embedded and server, so that even a plain reset of the struct destroys the
  // client before the side it is connected to.
  std::unique_ptr<backend::Client> client;
};

namespace {

sys::SystemOptions systemOptionsFrom(const AppOptions& o) {
  sys::SystemOptions s;
  s.dataDir = o.dataDir;
  s.language = o.lang;
  if (!o.clock.empty()) s.clockStart = sys::parseUtc(o.clock);
  s.headless = o.headless;
  // Under automation time moves by simulated frames, not by the wall clock, so a run does not
  // depend on how fast the machine is.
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
  // Last, because the client is handed the world's main-thread queue and the services' data folder
  // and network state.
  connectBackend();
}

// The exact word "embedded" selects the in-process backend; any other value is taken as a server
// address. On failure startError_ holds the reason and backend_ is null, which is why later uses
// test it first.
void AppHost::connectBackend() {
  if (options_.backend != "embedded") {
    connectServer();
    return;
  }
  auto& services = sys::SystemServices::instance();
  backend_ = std::make_unique<Backend>();
  // Needs backend_ to be set, and comes before the backend is built so that its first clock
  // reading is the device time, not the initial 0.
  publishClock();
  backend::core::ServiceOptions o;
  o.dataDir = options_.backendDir.empty() ? services.data.path() / "backend" : std::filesystem::path(options_.backendDir);
  // Captures the heap-allocated Backend itself, whose address stays fixed until backend_ is reset.
  // Reading the services' clock here instead would touch it from the worker thread.
  o.clock = [b = backend_.get()] { return b->nowMs.load(); };
  o.log = [](std::string_view line) { log::info(std::string("backend: ") + std::string(line)); };
  // Made here rather than by the backend so that it is owner-only (0700) whatever the umask: it
  // holds e-mail addresses, password hashes and tokens.
  std::string folderError;
  // A folder error is only logged; whether the start fails is decided by the constructor below,
  // which throws if it cannot open.
  if (!sys::ensureDir(o.dataDir, &folderError)) log::error("backend folder: " + folderError);
  try {
    backend_->embedded = std::make_unique<backend::EmbeddedBackend>(o);
  } catch (const std::exception& e) {
    startError_ = std::string("the backend could not be opened: ") + e.what();
    log::error(startError_);
    backend_.reset();
    return;
  }
  backend::noteBackendReset(backend_->embedded->reset());
  backend::ClientOptions co;
  co.reachable = [] { return sys::SystemServices::instance().network.reachable(); };
  co.installationId = loadOrCreateInstallationId(services.data.path());
  backend_->client = backend_->embedded->connect(world_->mainThread(), co);
  // Installs a bare pointer while backend_ keeps ownership, so the destructor must clear it before
  // the client is freed.
  backend::installAppClient(backend_->client.get());
}

void AppHost::connectServer() {
  auto& services = sys::SystemServices::instance();
  backend::ServerLinkOptions o;
  std::string why;
  auto address = backend::parseServerUrl(options_.backend, why);
  // A bad address returns before a Backend is made, so there is nothing to undo.
  if (!address) {
    startError_ = "--backend: " + why;
    log::error(startError_);
    return;
  }
  o.address = *address;
  o.caFile = options_.backendCa;
  backend_ = std::make_unique<Backend>();
  try {
    backend_->server = std::make_unique<backend::ServerConnection>(o);
  } catch (const std::exception& e) {
    startError_ = e.what();
    log::error(startError_);
    backend_.reset();
    return;
  }
  backend::ClientOptions co;
  // A link that failed counts as the network being away until its retry is due: the client then
  // drops it, faults its calls, and connects again when it is back, as after the device's own
  // offline switch.
  co.reachable = [server = backend_->server.get()] {
    return sys::SystemServices::instance().network.reachable() && server->mayConnect();
  };
  co.installationId = loadOrCreateInstallationId(services.data.path());
  backend_->client = std::make_unique<backend::Client>(backend_->server->linkFactory(), world_->mainThread(), co);
  backend::installAppClient(backend_->client.get());
}

void AppHost::publishClock() {
  // Does nothing while there is no backend, so frame can call it unconditionally.
  if (backend_) backend_->nowMs.store(services().clock.nowMillis());
}

AppHost::~AppHost() {
  // The connection ends first, while the world's main-thread queue still takes the cancellations
  // of calls in flight; the backend runs its on-disconnect writes. Components that still hold
  // references and listeners then see a closed client as the world goes.
  if (backend_ && backend_->client) backend_->client->shutdown();
  world_.reset();
  if (backend_) {
    // Cleared before the client is destroyed, so that no later lookup gets a dangling pointer.
    backend::installAppClient(nullptr);
    backend::noteBackendReset(std::nullopt);
    backend_->client.reset();
    // Shut down while the Backend struct still stands, since the clock callback reads nowMs inside
    // it.
    if (backend_->embedded) backend_->embedded->shutdown();
    backend_->server.reset();  // after the client: its link's closing handshake ends first
    backend_.reset();
  }
  audio::setAppMixer(nullptr);
  // Written out only after the world is gone, so that preferences set by components on their way
  // out are kept.
  PrefsStore::instance().flush();
  PrefsStore::closeInstance();
  window_.reset();
  sys::SystemServices::uninstall();
}

World& AppHost::world() { return *world_; }
bool AppHost::backendWasReset() const { return backend::backendWasReset(); }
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
  if (auto* w = dynamic_cast<render::WindowDevice*>(device.get())) window_ = std::make_unique<WindowDriver>(*w);
  // The world owns the system; render_ is a borrowed pointer, valid only until world_ is reset.
  render_ = &world_->addSystem<RenderSystem>(std::move(device));
  world_->addSystem<ui::UiSystem>(*world_);
  world_->addSystem<Physics2D>();
}

void AppHost::frame(double unscaledSeconds) {
  auto& clock = services().clock;
  if (clock.isVirtual()) clock.advance(unscaledSeconds);
  publishClock();
  // Runs before the step, so that anything the client queues for the main thread here can be
  // handled in this same frame.
  if (backend_ && backend_->client) backend_->client->update();
  world_->step(unscaledSeconds);
}

int AppHost::run(const std::string& firstScene) {
  // Exit code 2 means the start failed, 1 that the first scene could not be loaded. The start is
  // checked first so that no scene is built without its backend.
  if (!ok()) return 2;
  if (!world_->loadScene(firstScene)) return 1;
  return options_.automation ? runAutomation() : runPaced();
}

int AppHost::runPaced() {
  using clock = std::chrono::steady_clock;
  // Taken just before the loop, so the first dt is close to zero and does not include start-up
  // time.
  auto last = clock::now();
  auto& quit = services().quit;
  while (!quit.requested()) {
    if (window_ && !window_->pump(world_->input())) break;
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    frame(dt);
    // Read again each frame, so the game can change its rate while running; zero or a negative
    // value means 60. A rate of 30 gives frames of about 33.3 ms.
    int fps = world_->time().targetFrameRate > 0 ? world_->time().targetFrameRate : 60;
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
  // Uses the same length that frameSeconds reports to the driver, so its count of simulated time
  // agrees with what the world is stepped by.
  ctx.runFrame = [this] { frame(simulatedFrameSeconds()); };
  ctx.screenshot = [this](const std::filesystem::path& file,
                          std::string& error) -> std::optional<automation::Screenshot> {
    constexpr int kWidth = 540, kHeight = 960;
    if (!render_->screenshot(*world_, file.string(), kWidth, kHeight)) {
      error = "the screenshot could not be written to " + file.string();
      return std::nullopt;
    }
    return automation::Screenshot{kWidth, kHeight};
  };
  // Only an embedded backend can be read and written directly; with a server these hooks stay
  // unset. The captured pointer is good for the whole loop, as the backend is released only in the
  // destructor.
  if (backend_ && backend_->embedded) {
    auto* embedded = backend_->embedded.get();
    ctx.readDb = [embedded](const std::string& path, std::string& error) -> std::optional<automation::Json> {
      // A throw becomes error text for the driver, so a failing path does not end the command
      // loop.
      try {
        return embedded->read(path);
      } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
      }
    };
    ctx.writeDb = [embedded](const std::string& path, const automation::Json& value, std::string& error) {
      try {
        embedded->write(path, value);
        return true;
      } catch (const std::exception& e) {
        error = e.what();
        return false;
      }
    };
  }
#if __has_include("platform/ads/internal/automation_control.h")
  ctx.ads = [](std::optional<bool> fill, std::optional<std::string> finish, std::string& error) {
    return ads::automationControl(fill, std::move(finish), error);
  };
#endif
  // Takes the context by move, so every hook has to be set before this point.
  automation::Driver driver(std::move(ctx));
  std::string line;
  // The end of standard input ends the run as well, for example when the controlling process
  // closes its pipe.
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << driver.handleLine(line) << '\n' << std::flush;
    publishClock();  // a `clock` command moves the device clock between frames
    // Checked after the reply has gone out, so the command that asks to quit is still answered.
    if (driver.quitRequested() || s.quit.requested()) break;
  }
  return 0;
}

}  // namespace zv::host
