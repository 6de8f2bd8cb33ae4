// The skins on sale: each with an ID, a cost, a thumbnail and the block texture. The list is
// made once (its pictures drawn at start-up) and the shop always works on a fresh copy of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zv {
class Texture;
}

namespace zv::games::stack {

struct ShopItemData6 {
  int ID = 0;
  bool isLocked = true;
  float cost = 0;
  std::shared_ptr<Texture> thumbnail;
  virtual ~ShopItemData6() = default;
};

struct SkinItemData : ShopItemData6 {
  std::string name;
  std::shared_ptr<Texture> texture;
};

struct SkinList {
  std::vector<SkinItemData> skins;
  // The game's skins, drawn on first use.
  static const SkinList& standard();
};

}  // namespace zv::games::stack
