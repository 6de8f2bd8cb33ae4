// Runs the app: composes the world, its systems and the device services from the options, and
// drives the frame loop in one of three ways: a window paced to the target frame rate, headless
// paced the same way, or under the automation driver where frames run only on command.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host/internal/options.h"

namespace zv {
class World;
namespace sys {
struct SystemServices;
}
class RenderSystem;
}  // namespace zv

namespace zv::host {

class WindowDriver;

class AppHost {
 public:
  explicit AppHost(AppOptions options);
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  World& world();
  sys::SystemServices& services();
  const AppOptions& options() const { return options_; }

  // Runs until the player quits (or, under automation, until the input ends).
  int run(const std::string& firstScene);

  // One frame of `unscaledSeconds`: the device clock moves with it when virtual.
  void frame(double unscaledSeconds);
  // The seconds of one frame at the simulated rate of automation.
  double simulatedFrameSeconds() const { return 1.0 / options_.frameRate; }

  // Whether the options could be carried out; the reason goes to the log and standard error.
  bool ok() const { return startError_.empty(); }
  const std::string& startError() const { return startError_; }
  // Whether the embedded backend's damaged files were kept aside and a fresh backend started
  // (the details: backend::backendReset() and backendResetNotice()).
  bool backendWasReset() const;

 private:
  int runPaced();
  int runAutomation();
  void installSystems();
  void connectBackend();
  void connectServer();
  void publishClock();

  AppOptions options_;
  std::string startError_;
  std::unique_ptr<World> world_;
  std::unique_ptr<WindowDriver> window_;
  struct Backend;
  std::unique_ptr<Backend> backend_;
  RenderSystem* render_ = nullptr;
};

}  // namespace zv::host
