/*
 * Runs one example scene on the app's host and returns the process exit code. The command line is
 * split first: the frame limit stays here and the remaining arguments go to the host's parser.
 * With a limit, the scene also gets a component that polls the example's predicate and requests
 * the quit.
 */
#include "examples/example.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/host/host.h"
#include "platform/render/render.h"
#include "platform/system/system.h"

namespace zv::examples {

namespace {

namespace fs = std::filesystem;

// Ends a run with --frames: asks the host to quit at the end of the frame, like a game's quit.
class FrameLimit : public Component {
 public:
  int limit = 0;
  std::function<bool(World&)> shown;

  void update() override {
    ++frames_;
    // The predicate is asked before the limit, so an example that succeeds on its last allowed
    // frame still ends with 0.
    if (shown && shown(world()))
      finish(0, "shown after " + std::to_string(frames_) + " frames");
    else if (frames_ >= limit)
      finish(shown ? 1 : 0, "frame limit " + std::to_string(limit) + " reached");
  }

 private:
  void finish(int code, const std::string& why) {
    log::info("example: " + why);
    sys::SystemServices::instance().quit.request(code);
    setEnabled(false);
  }
  int frames_ = 0;
};

// The temporary data folder of one run, removed when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "zv-example-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern is a real folder name only on success; on
    // failure path_ stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

Camera* mainCamera(World& world, float halfHeight) {
  GameObject* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  o->transform().setPosition({0, 0, -10});
  auto* camera = o->addComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = halfHeight;
  camera->clearFlags = CameraClear::Background;
  return camera;
}

int run(int argc, char** argv, Example example) {
  // --frames is the examples' own; everything else goes to the app's option parser.
  std::optional<int> frames;
  std::vector<const char*> hostArgs;
  for (int i = 0; i < argc; ++i) {
    // A trailing --frames with no value falls through to the host's parser.
    if (std::string_view(argv[i]) == "--frames" && i + 1 < argc) {
      // atoi gives 0 for text that does not start with a number, so the check below refuses that
      // too.
      frames = std::atoi(argv[++i]);
      if (*frames <= 0) {
        std::cerr << "--frames takes a positive whole number\n";
        return 2;
      }
      continue;
    }
    hostArgs.push_back(argv[i]);
  }
  auto options = host::parseOptions(static_cast<int>(hostArgs.size()), hostArgs.data());
  if (!options.errors.empty()) {
    for (const auto& e : options.errors) std::cerr << e << '\n';
    return 2;
  }
  // Declared outside the host's block, so the host is gone before its data folder is deleted.
  ScratchFolder scratch;
  if (options.dataDir.empty()) options.dataDir = scratch.path().string();

  int code = 0;
  {
    host::AppHost host(options);
    World& world = host.world();
    world.registerScene(example.scene, [&](World& w) {
      example.build(w);
      if (!frames) return;
      auto* limit = w.createObject("ExampleFrameLimit")->addComponent<FrameLimit>();
      limit->limit = *frames;
      limit->shown = example.shown;
    });
    code = host.run(example.scene);
  }
  return code;
}

}  // namespace zv::examples
