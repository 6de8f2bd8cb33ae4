/*
 * Waits out a short delay, then projects the screen's corners into the world and lays the corner
 * markers, the line and the edge collider along them. The same four points give the field
 * rectangle that keepInField holds the ball to.
 */
#include "games/spinbreakout/resize_boundary.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::spinbreakout {

void ResizeBoundary::start() { startSequence(buildAfter(buildDelay)); }

Sequence ResizeBoundary::buildAfter(float seconds) {
  co_await WaitSeconds{seconds};
  Build();
}

void ResizeBoundary::Build() {
  Camera* cam = camera ? camera : Camera::main(world());
  // Without a camera built_ stays false, and the ball's keepInField then does nothing.
  if (!cam) return;
  const Vec2 size = cam->screenSize();
  // Distance from the camera to the plane z = 0: a camera at z = -10 gives 10.
  const float depth = -cam->transform().position().z;
  auto corner = [&](float x, float y, float raise) {
    Vec3 p = cam->screenToWorldPoint({x, y, depth});
    return Vec3{p.x, p.y + raise, 0};
  };
  const std::array<Vec3, 4> at{corner(size.x, size.y, 0), corner(0, size.y, 0), corner(0, 0, kBannerStrip),
                               corner(size.x, 0, kBannerStrip)};
  for (std::size_t i = 0; i < corners.size(); ++i)
    if (corners[i]) corners[i]->setPosition(at[i]);
  if (line) {
    line->useWorldSpace = true;
    line->setPositions({at[0], at[1], at[2], at[3], at[0]});
  }
  if (edge) {
    // In the edge's own space: its object sits at the origin, unturned.
    const Vec3 origin = edge->transform().position();
    auto local = [&](const Vec3& p) { return Vec2{p.x - origin.x, p.y - origin.y}; };
    edge->setPoints({local(at[0]), local(at[1]), local(at[2]), local(at[3]), local(at[0])});
  }
  // Bottom left plus size: corners (3, 5) and (-3, -3.3) give {-3, -3.3, 6, 8.3}.
  field_ = {at[1].x, at[2].y, at[0].x - at[1].x, at[0].y - at[2].y};
  built_ = true;
}

}  // namespace zv::games::spinbreakout
