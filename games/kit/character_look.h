// Characters drawn from shapes, for the character screens: a body in the game's style (a ball for
// Dedu Rorizava, a rounded block for the block puzzle) with a face on its front. The face sits a
// little in front of the body, so a turning character shows it sliding round and hides it behind
// the body when its back is turned.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace zv::tovik {

enum class CharacterShape { Ball, Block };

struct CharacterLook {
  std::string name;  // also the key of its unlocked flag (upper-cased)
  int price = 0;
  bool isFree = false;
  Color body = Color::hex("#4CC9F0");
  Color accent = Color::hex("#FFFFFF");
  CharacterShape shape = CharacterShape::Ball;
};

// The kit's ready casts: the first of each is free.
std::vector<CharacterLook> spinBreakoutCast();
std::vector<CharacterLook> blockPuzzleCast();

// Adds the drawn parts of a character under `root` (one unit across, centred on it).
void drawCharacter(GameObject& root, const CharacterLook& look);

// A character template of component type C (Characte15, Character5) drawn from `look`.
template <class C>
GameObject* makeCharacterTemplate(World& world, const CharacterLook& look) {
  GameObject* t = world.createTemplate(look.name);
  C* character = t->addComponent<C>();
  character->characterName = look.name;
  character->price = look.price;
  character->isFree = look.isFree;
  drawCharacter(*t, look);
  return t;
}

}  // namespace zv::tovik
