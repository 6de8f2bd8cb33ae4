// What every example shares: one scene started on the app's host, the same frame loop and device
// services as the app itself.
//
//   ./example_tween                       a window; close it to quit
//   ./example_tween --headless --frames 120
//                                         no window; ends after 120 frames, or as soon as the
//                                         example has shown what it shows (the smoke tests)
//
// The app's other options (--lang, --seed, --data-dir, ...) work too. Without --data-dir an
// example keeps what it stores (preferences, the embedded backend) in a fresh temporary folder
// removed at exit, so it never touches the app's own data.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace zv {
class Camera;
}

namespace zv::examples {

struct Example {
  std::string scene;
  SceneBuilder build;
  // Whether the example has shown what it is for, asked after every frame of a run with
  // --frames: the run then ends with 0, and one that reaches its frame limit first ends with 1.
  // Without it, reaching the frame limit is the success.
  std::function<bool(World&)> shown;
};

// The scene's "Main Camera": orthographic, `halfHeight` world units from the centre to the top of
// the screen, standing back on -z so that sprites at z = 0 are in front of it, over the app's
// background.
Camera* mainCamera(World& world, float halfHeight = 5);

// Runs the example to its end; the process's exit code.
int run(int argc, char** argv, Example example);

}  // namespace zv::examples
