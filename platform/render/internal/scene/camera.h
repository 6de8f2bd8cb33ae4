// A camera: where the world is seen from and how it lands on the screen.
//
// It looks along its transform's forward axis (+z) with +y up, as game scenes are authored: a 2D
// scene puts the camera at z = -10 looking at the z = 0 plane. Orthographic cameras show
// `orthographicSize` world units from the centre to the top edge; perspective cameras a vertical
// `fieldOfView` in degrees between `nearClipPlane` and `farClipPlane`.
//
// Coordinate spaces:
//   world     the scene's units
//   viewport  0..1 across the camera's rect, origin bottom-left; z = distance along the view
//   screen    logical canvas units (1080 x 1920, origin bottom-left, y up), as zv::Input reports
//             pointers; for a camera that renders into a target, the target's pixel size.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"

namespace zv {

class RenderTarget;
class World;

// A half-line from a camera through a screen point.
struct CameraRay {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

enum class CameraClear : std::uint8_t {
  SolidColor,  // fill the viewport with backgroundColor
  Background,  // the app's gradient background (RenderSystem::background())
  Nothing,     // draw over what earlier cameras drew
};

// A full-screen blur applied to what the camera drew (pause and game-over screens).
struct CameraBlur {
  bool enabled = false;
  float radius = 24;        // in logical units; scaled to the output's pixels
  int passes = 3;
  float downsample = 0.5f;  // the blur works on a smaller copy: cheaper and softer
};

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor = Color::hex("#314D79");
  CameraClear clearFlags = CameraClear::SolidColor;
  // Cameras draw in increasing depth; a higher depth draws on top.
  float depth = 0;
  // Bit i set: objects on layer i are drawn.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  // The part of the screen the camera draws into, in viewport units (0..1).
  Rect rect{0, 0, 1, 1};
  CameraBlur blur;

  // Renders into `target` instead of the screen (null: back to the screen). Not owned.
  void setTargetTexture(RenderTarget* target) { target_ = target; }
  RenderTarget* targetTexture() const { return target_; }
  // Renders this camera into its target now (see RenderTarget). False without a target.
  bool render();

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  static Camera* main(const World& world);
  // The enabled cameras of a world, in the order they draw (depth, then enable order).
  static std::vector<Camera*> allCameras(const World& world);
  static void allCameras(const World& world, std::vector<Camera*>& out);  // reusing `out`

  // --- the screen it draws on ---
  // Logical size of the screen (the canvas, or the target's pixels).
  Vec2 screenSize() const;
  // The viewport in screen units.
  Rect screenRect() const;
  float aspect() const;

  // --- matrices ---
  Mat4 worldToCameraMatrix() const;  // view: camera at the origin looking down -z (right-handed)
  Mat4 projectionMatrix() const;
  Mat4 worldToClipMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // --- conversions ---
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;  // viewport.z = distance in front of the camera
  Vec3 worldToScreenPoint(Vec3 world) const;       // z = distance in front of the camera
  Vec3 screenToWorldPoint(Vec3 screen) const;      // screen.z = distance in front of the camera
  Vec2 screenToViewportPoint(Vec2 screen) const;
  Vec2 viewportToScreenPoint(Vec2 viewport) const;
  CameraRay screenPointToRay(Vec2 screen) const;
  CameraRay viewportPointToRay(Vec2 viewport) const;

  void onEnable() override;
  void onDisable() override;

 private:
  RenderTarget* target_ = nullptr;
};

}  // namespace zv
