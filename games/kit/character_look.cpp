/*
 * Draws the kit's characters from simple shapes and lists the two casts that use them.
 * drawCharacter picks a ball or a block body and adds its surface details, and both shapes then
 * share drawFace. Every shape is a separate child of the root made by part(), and depth along z
 * decides what lies in front.
 */
#include "games/kit/character_look.h"

#include "platform/render/render.h"

namespace zv::tovik {

namespace {

// Towards the viewer (cameras look along +z). Parts are sorted by their centres, so the face sits
// well in front of the body, as on the surface of a ball: it stays in front while the character
// turns through 60 degrees, then slides behind the body and is hidden while its back is turned.
constexpr float kFaceDepth = -0.3f;
// Just enough to put rim, shine and bevel in front of the body while leaving them well behind the
// face.
constexpr float kSkinDepth = -0.01f;
const Color kInk = Color::hex("#120E33");

SpriteRenderer* part(GameObject& root, const char* name, Vec3 at) {
  GameObject* o = root.world().createObject(name, &root.transform());
  o->transform().setLocalPosition(at);
  return o->addComponent<SpriteRenderer>();
}

// Everything is placed from eyeY, so a body can move its whole face with one number: 0.08 puts the
// mouth's centre at -0.12.
void drawFace(GameObject& root, float eyeY) {
  for (float side : {-1.0f, 1.0f}) {
    auto* eye = part(root, side < 0 ? "EyeL" : "EyeR", {0.17f * side, eyeY, kFaceDepth});
    eye->setCircle(0.22f);
    eye->setColor(Color::white());
    // Both pupils shift the same way, not mirrored, so the eyes look in one direction. The extra
    // 0.02 of depth keeps them in front of the whites.
    auto* pupil = part(root, side < 0 ? "PupilL" : "PupilR", {0.17f * side + 0.02f, eyeY - 0.02f, kFaceDepth - 0.02f});
    pupil->setCircle(0.1f);
    pupil->setColor(kInk);
  }
  auto* mouth = part(root, "Mouth", {0, eyeY - 0.2f, kFaceDepth});
  ShapeSprite smile;
  smile.shape = SpriteShape::Ring;
  smile.size = {0.36f, 0.36f};
  smile.ringThickness = 0.05f;
  // The arc is centred on 270 degrees, the bottom of the ring, so only its lower part is drawn and
  // reads as a smile.
  smile.arcFromDegrees = 200;
  smile.arcToDegrees = 340;
  mouth->setShape(smile);
  mouth->setColor(kInk);
}

}  // namespace

// Adds children and removes none, so a second call on the same root would lay another character
// over the first.
void drawCharacter(GameObject& root, const CharacterLook& look) {
  if (look.shape == CharacterShape::Ball) {
    auto* body = part(root, "Body", {0, 0, 0});
    body->setCircle(1);
    body->setColor(look.body);
    auto* rim = part(root, "Rim", {0, 0, kSkinDepth});
    rim->setRing(1, 0.07f);
    rim->setColor(look.accent);
    auto* shine = part(root, "Shine", {-0.22f, 0.24f, kSkinDepth});
    shine->setCircle(0.16f);
    shine->setColor(Color::white().withAlpha(0.45f));
    drawFace(root, 0.08f);
  } else {
    auto* body = part(root, "Body", {0, 0, 0});
    body->setRoundedRectangle({1, 1}, 0.2f);
    body->setColor(look.body);
    auto* inner = part(root, "Bevel", {0, 0.04f, kSkinDepth});
    inner->setRoundedRectangle({0.8f, 0.76f}, 0.14f);
    // Moves 35 percent of the way from the body colour to the accent, so the bevel stays close to
    // the body's hue.
    inner->setColor(Color::lerp(look.body, look.accent, 0.35f));
    drawFace(root, 0.1f);
  }
}

std::vector<CharacterLook> spinBreakoutCast() {
  using S = CharacterShape;
  // The first entry is priced 0 and the prices rise down the list. The second colour of each entry
  // is the accent, used here for the rim.
  return {
      {"Zip", 0, true, Color::hex("#4CC9F0"), Color::hex("#FFFFFF"), S::Ball},
      {"Pim", 50, false, Color::hex("#F7C948"), Color::hex("#FF8C42"), S::Ball},
      {"Loro", 100, false, Color::hex("#3DDC97"), Color::hex("#E0FFF2"), S::Ball},
      {"Kiva", 150, false, Color::hex("#FF5C7A"), Color::hex("#FFD1DA"), S::Ball},
      {"Momo", 250, false, Color::hex("#B57BFF"), Color::hex("#F2E6FF"), S::Ball},
      {"Tuzu", 400, false, Color::hex("#FF8C42"), Color::hex("#FFE3CC"), S::Ball},
  };
}

std::vector<CharacterLook> blockPuzzleCast() {
  using S = CharacterShape;
  // Every accent is white, so the bevel of each block is a lighter tint of its own body colour.
  return {
      {"Kare", 0, true, Color::hex("#4CC9F0"), Color::hex("#FFFFFF"), S::Block},
      {"Boncuk", 60, false, Color::hex("#F7C948"), Color::hex("#FFFFFF"), S::Block},
      {"Yonca", 120, false, Color::hex("#3DDC97"), Color::hex("#FFFFFF"), S::Block},
      {"Nar", 200, false, Color::hex("#FF5C7A"), Color::hex("#FFFFFF"), S::Block},
      {"Lale", 300, false, Color::hex("#B57BFF"), Color::hex("#FFFFFF"), S::Block},
  };
}

}  // namespace zv::tovik
