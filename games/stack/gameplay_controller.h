// The tower: the sliding block, the tap that stops it, the perfect placement, the chop of the
// overhang into a falling piece, the next block one level higher, and the skin of new blocks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/stack/lazy_singleton.h"
#include "platform/engine/engine.h"
#include "games/stack/event_links.h"

namespace zv {
class Material;
class Texture;
}  // namespace zv

namespace zv::games::stack {

class CameraController6;
class ColorController;
class ObjectPooler;

// Where a stop along the moving axis leaves the kept block and the falling piece (the chop's
// geometry, from the top's coordinate a, the block's b and the top's size e along the axis).
struct ChopResult {
  float overhang;      // c = |a - b|
  float keptCenter;    // a + s * c / 2
  float keptSize;      // e - c
  float pieceCenter;   // a + s * (e + c) / 2
};
ChopResult chopAlong(float a, float b, float e);

class GameplayController : public Component, public LazySingleton<GameplayController> {
 public:
  // Settings.
  float perfectDist = 0.05f;
  float defaultBlockSpeed = 7;
  float maxBlockSpeed = 11;
  float blockSpeedDelta = 0.1f;
  int blockSpeedIncreaseScore = 5;
  int blockSpeedResetScore = 40;
  std::string shaderType = "Standard";
  GameObject* startBaseBlock = nullptr;
  ColorController* colorController = nullptr;
  CameraController6* cameraController = nullptr;
  // How hard a cut piece is pushed off the tower and set turning as it drops.
  float pieceFlingSpeed = 1.2f;
  float pieceTumbleSpeed = 140;  // degrees per second

  // Run state.
  GameObject* baseBlock = nullptr;
  GameObject* currentBlock = nullptr;
  std::shared_ptr<Material> blockMat;
  std::shared_ptr<Texture> selectedSkinTexture;
  bool xOrZ = false;
  float yOffset = 0;
  bool isInputActivated = false;
  bool isGameRunning = false;
  float blockSpeed = 0;
  ObjectPooler* objectPooler = nullptr;

  void InitGame();
  void StartGame();
  void BringNewBlock();
  void Tap();
  void PerfectScore();
  void ChopBlock();
  void UpdateSkin(std::shared_ptr<Texture> texture);
  void ActivateInputWithDelay();
  void ContinueGame() {}

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  int axis() const { return xOrZ ? 0 : 2; }
  void stopBlock(GameObject& block);
  void useBlockMaterial(GameObject& block);
  Sequence activateInputAfter(float seconds);
  EventLinks events_;
};

}  // namespace zv::games::stack
