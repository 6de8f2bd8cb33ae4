/*
 * Runs one tower from reset to miss. InitGame clears the last tower and makes the start block the
 * top; StartGame brings the first sliding block and opens input after a short delay. An accepted
 * touch goes to Tap, which ends the run on a miss or else makes the block the new top, whole or
 * cut, and brings the next one. xOrZ names the axis of the block now sliding, so work on that
 * block must be finished before BringNewBlock flips it.
 */
#include "games/stack/gameplay_controller.h"

#include <algorithm>
#include <cmath>

#include "games/stack/block_script.h"
#include "games/stack/camera_controller6.h"
#include "games/stack/color_controller.h"
#include "games/stack/game_manager6.h"
#include "games/stack/mesh_uv_adjuster.h"
#include "games/stack/object_pooler.h"
#include "games/stack/perfect_effect.h"
#include "games/stack/score_and_cash_manager.h"
#include "games/stack/vector_helper.h"
#include "games/stack/vex_sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::stack {
namespace {

constexpr float kInputDelay = 0.2f;
// The share of the start block's size the swing reaches beyond it on either side.
constexpr float kSwingReach = 0.85f;

void play(AudioClips clip) {
  if (auto* s = SoundManager6::Instance()) s->playSound(clip);
}

void useMaterial(GameObject& block, const std::shared_ptr<Material>& material) {
  if (auto* r = block.getComponent<MeshRenderer>()) r->setSharedMaterial(material);
}

}  // namespace

// s points from the top towards the overhang. For a = 0, b = 0.5, e = 2 the block spans -0.5 to
// 1.5 and the top -1 to 1: the overhang is 0.5, the kept part is 1.5 long around 0.25 and the
// piece is centred on 1.25. The block is taken to be as long as the top, which BringNewBlock sees
// to by copying the scale.
ChopResult chopAlong(float a, float b, float e) {
  const float c = std::fabs(a - b);
  const float s = b < a ? -1.0f : 1.0f;
  return {c, a + s * c / 2, e - c, a + s * (e + c) / 2};
}

void GameplayController::awake() {
  objectPooler = gameObject().getComponent<ObjectPooler>();
  if (startBaseBlock) yOffset = startBaseBlock->transform().lossyScale().y;
  if (auto* game = GameManager6::Instance()) {
    events_.add(game->GameInitialized.scoped([this] { InitGame(); }));
    events_.add(game->GameStarted.scoped([this] { StartGame(); }));
  }
}

void GameplayController::onDestroy() {
  events_.clear();
  forgetInstance(this);
}

void GameplayController::InitGame() {
  // Blocks of the last tower are pooled objects, so switching them off clears it and frees them
  // for reuse.
  if (objectPooler) objectPooler->disableAllPooled();
  baseBlock = startBaseBlock;
  currentBlock = nullptr;
  isGameRunning = false;
  isInputActivated = false;
  if (colorController) colorController->Reset();
  if (startBaseBlock) {
    if (auto* r = startBaseBlock->getComponent<MeshRenderer>())
      r->material().setColor("_Color", colorController ? colorController->BlockColor() : Color::white());
    MeshUVAdjuster::AdjustUVs(*startBaseBlock);
  }
  // Offsets the first increase: at score 0 with blockSpeedResetScore set to 0, the increase branch
  // adds the delta back, 6.9 + 0.1 = 7.
  blockSpeed = defaultBlockSpeed - blockSpeedDelta;
}

void GameplayController::StartGame() {
  // A repeated start must not bring a second block; InitGame or a miss clears the flag.
  if (isGameRunning) return;
  isGameRunning = true;
  ActivateInputWithDelay();
  BringNewBlock();
}

void GameplayController::ActivateInputWithDelay() { startSequence(activateInputAfter(kInputDelay)); }

Sequence GameplayController::activateInputAfter(float seconds) {
  // Until the wait ends update ignores touches, so an early tap places nothing.
  co_await WaitSeconds{seconds};
  isInputActivated = true;
}

void GameplayController::BringNewBlock() {
  if (!objectPooler || !baseBlock || !startBaseBlock) return;
  xOrZ = !xOrZ;
  GameObject* block = objectPooler->GetPooledObject(ObjectPoolItems::Block, true);
  if (!block) return;
  Transform& t = block->transform();
  t.setLocalScale(baseBlock->transform().localScale());
  const Vec3 base = baseBlock->transform().position();
  const Vec3 start = startBaseBlock->transform().position();
  const Vec3 startSize = startBaseBlock->transform().lossyScale();
  const float y = base.y + yOffset;
  auto* script = block->getComponent<BlockScript>();
  const int a = axis();
  // The swing is centred on the start block's axis, not on the current top.
  const float d = VectorHelper::Component(startSize, a) * kSwingReach + VectorHelper::Component(t.localScale(), a) * 0.5f;
  // For a start size of 2 and a block size of 1, d is 1.7 + 0.5 = 2.2, so at either end of the
  // swing the block's inner edge is 1.7 from the start block's centre. Across the axis both points
  // keep the top's coordinate.
  Vec3 pointA, pointB;
  if (xOrZ) {
    pointA = {start.x + d, y, base.z};
    pointB = {start.x - d, y, base.z};
  } else {
    pointA = {base.x, y, start.z + d};
    pointB = {base.x, y, start.z - d};
  }
  // It enters from beyond pointB and heads for pointA.
  Vec3 entry = base;
  entry.y += yOffset;
  if (xOrZ) entry.x -= 2 * d;
  else entry.z -= 2 * d;
  t.setPosition(entry);
  t.setEulerAngles(baseBlock->transform().eulerAngles());

  // A material of its own lets the block keep its colour; blockMat also dresses the piece cut from
  // this block, until the next call replaces it.
  blockMat = Material::create(shaderType);
  blockMat->setColor("_Color", colorController ? colorController->BlockColor() : Color::white());
  blockMat->mainTexture = selectedSkinTexture;
  useMaterial(*block, blockMat);

  // The score before the tap that brought this block decides its speed.
  const int s = ScoreAndCashManager::Instance() ? ScoreAndCashManager::Instance()->currentScore : 0;
  // With the defaults, scores 5 to 35 in fives add 0.1 each, up to maxBlockSpeed, and 40 drops
  // back to 7. Score 0 takes the reset as well. A setting of 0 turns its rule off and avoids a
  // division by zero.
  if (blockSpeedResetScore != 0 && s % blockSpeedResetScore == 0) blockSpeed = defaultBlockSpeed;
  else if (blockSpeedIncreaseScore != 0 && s % blockSpeedIncreaseScore == 0)
    blockSpeed = std::min(maxBlockSpeed, blockSpeed + blockSpeedDelta);

  currentBlock = block;
  if (script) {
    script->pointA = pointA;
    script->pointB = pointB;
    script->target = pointA;
    script->speed = blockSpeed;
    script->setEnabled(true);
  }
  // Starting from the top's coordinates carries the picture, cuts included, up the tower.
  MeshUVAdjuster::CopyUVs(*baseBlock, *block);
}

void GameplayController::update() {
  if (!isInputActivated) return;
  const Input& input = world().input();
  // Only a single finger that came down in this frame: a second finger or a held one is no tap,
  // and neither is a press on one of the screen's controls (the pause button).
  if (input.touchCount() == 1 && input.touch(0).phase == TouchPhase::Began && !input.isPointerOverUI()) Tap();
}

void GameplayController::stopBlock(GameObject& block) {
  if (auto* script = block.getComponent<BlockScript>()) script->setEnabled(false);
}

void GameplayController::useBlockMaterial(GameObject& block) { useMaterial(block, blockMat); }

void GameplayController::Tap() {
  if (!currentBlock || !baseBlock) return;
  const int a = axis();
  const float p = VectorHelper::Component(currentBlock->transform().position(), a);
  const float q = VectorHelper::Component(baseBlock->transform().position(), a);
  const float sizeC = VectorHelper::Component(currentBlock->transform().lossyScale(), a);
  const float sizeB = VectorHelper::Component(baseBlock->transform().lossyScale(), a);
  const float distance = std::fabs(p - q);
  // Half of each size added gives the distance at which the two just touch: for two blocks 1.5
  // long, more than 1.5 is a miss.
  if (distance > sizeC / 2 + sizeB / 2) {
    stopBlock(*currentBlock);
    currentBlock->setActive(false);
    if (objectPooler) {
      // Fetched inactive so that it has its place, material and coordinates before it wakes.
      if (GameObject* piece = objectPooler->GetPooledObject(ObjectPoolItems::leftoverBlock, false)) {
        VectorHelper::CopyTransformProperties(piece->transform(), currentBlock->transform());
        useBlockMaterial(*piece);
        MeshUVAdjuster::CopyUVs(*currentBlock, *piece);
        piece->setActive(true);
      }
    }
    play(AudioClips::split);
    isInputActivated = false;
    isGameRunning = false;
    if (auto* game = GameManager6::Instance()) game->EndGame();
    return;
  }
  if (distance < perfectDist) PerfectScore();
  else ChopBlock();
  // Needs baseBlock already moved to the placed block by the branch above, and the score not yet
  // raised, since the speed rule reads the old one.
  BringNewBlock();
  if (cameraController) cameraController->UpdatePos();
  if (auto* score = ScoreAndCashManager::Instance()) score->UpdateScore();
}

void GameplayController::PerfectScore() {
  GameObject& block = *currentBlock;
  stopBlock(block);
  const Vec3 base = baseBlock->transform().position();
  const Vec3 at = block.transform().position();
  // Snaps x and z to the top and keeps the height; the size is unchanged, so a perfect hit costs
  // no width.
  block.transform().setPosition({base.x, at.y, base.z});
  baseBlock = &block;
  if (GameObject* fx = objectPooler ? objectPooler->GetPooledObject(ObjectPoolItems::Perfectfx, block.transform().position(), true) : nullptr)
    if (auto* effect = fx->getComponent<PerfectEffect>()) effect->placeOn(block);
  play(AudioClips::perfect);
}

void GameplayController::ChopBlock() {
  GameObject& block = *currentBlock;
  const int ax = axis();
  Transform& t = block.transform();
  const float a = VectorHelper::Component(baseBlock->transform().position(), ax);
  const float b = VectorHelper::Component(t.position(), ax);
  const float e = VectorHelper::Component(baseBlock->transform().lossyScale(), ax);
  const ChopResult cut = chopAlong(a, b, e);

  play(AudioClips::split);
  useBlockMaterial(block);

  GameObject* piece = objectPooler ? objectPooler->GetPooledObject(ObjectPoolItems::leftoverBlock, false) : nullptr;
  if (piece) {
    Transform& pt = piece->transform();
    // The piece is measured from the block's uncut place and size, so it has to be set before the
    // block is changed below.
    pt.setLocalScale(VectorHelper::GetVectorWith(ax, t.lossyScale(), cut.overhang));
    pt.setPosition(VectorHelper::GetVectorWith(ax, t.position(), cut.pieceCenter));
    pt.setEulerAngles(t.eulerAngles());
    useBlockMaterial(*piece);
  }

  t.setPosition(VectorHelper::GetVectorWith(ax, t.position(), cut.keptCenter));
  t.setLocalScale(VectorHelper::GetVectorWith(ax, t.lossyScale(), cut.keptSize));
  stopBlock(block);

  const bool negative = b < a;
  if (piece) {
    // The split is worked out from the cut sizes and the old top, so both scales come first and
    // baseBlock moves last. The argument order differs by axis: on the negative side the first
    // share goes to the piece in an x cut, but to the kept block in a z cut.
    if (xOrZ) MeshUVAdjuster::AjustUVsforpiecesFromX(*baseBlock, *piece, block, negative);
    else MeshUVAdjuster::AdjustUVsforpiecesFromZ(*baseBlock, block, *piece, negative);
    piece->setActive(true);  // it drops from here
    if (auto* body = piece->getComponent<Rigidbody3D>()) {
      // Off the side it was cut from, turning over the cut edge.
      const float side = negative ? -1.0f : 1.0f;
      body->setVelocity(VectorHelper::GetVectorWith(ax, {0, 0.4f, 0}, side * pieceFlingSpeed));
      // The signs differ because a positive turn about x tips the top towards +z, while one about
      // z tips it towards -x; either way the piece leans outward.
      body->setAngularVelocity(ax == 0 ? Vec3{0, 0, -side * pieceTumbleSpeed} : Vec3{side * pieceTumbleSpeed, 0, 0});
    }
  }
  baseBlock = &block;
}

void GameplayController::UpdateSkin(std::shared_ptr<Texture> texture) {
  // Only the start block changes at once; placed blocks keep their skin and new ones pick this up
  // in BringNewBlock.
  selectedSkinTexture = std::move(texture);
  if (startBaseBlock)
    if (auto* r = startBaseBlock->getComponent<MeshRenderer>()) r->material().mainTexture = selectedSkinTexture;
}

}  // namespace zv::games::stack
