/*
 * Builds the table of skins once, inside a function-local static, drawing each texture on the way;
 * later calls return the same list.
 */
#include "games/stack/skin_list.h"

#include "games/stack/skin_textures.h"

namespace zv::games::stack {

const SkinList& SkinList::standard() {
  static const SkinList list = [] {
    struct Entry {
      SkinPattern pattern;
      const char* name;
      float cost;
    };
    const Entry entries[] = {
        {SkinPattern::Plain, "Plain", 0},       {SkinPattern::Stripes, "Stripes", 20},
        {SkinPattern::Checks, "Checks", 30},    {SkinPattern::WoodGrain, "Wood", 40},
        {SkinPattern::Marble, "Marble", 50},    {SkinPattern::Dots, "Dots", 60},
        {SkinPattern::Gradient, "Gradient", 75}, {SkinPattern::Diagonal, "Diagonal", 90},
        {SkinPattern::Bricks, "Bricks", 100},   {SkinPattern::Waves, "Waves", 120},
    };
    SkinList l;
    int id = 0;
    for (const Entry& e : entries) {
      SkinItemData s;
      // IDs follow the table order, from 0 for Plain to 9 for Waves. Saved player data refers to
      // skins by these numbers, so reordering the entries would change which skins a player owns.
      s.ID = id++;
      s.isLocked = s.ID != 0;  // the plain skin is everyone's from the start
      s.cost = e.cost;
      s.name = e.name;
      s.texture = drawSkinTexture(e.pattern);
      // Both pointers share one Texture, so changing it alters the shop picture and the block
      // alike.
      s.thumbnail = s.texture;
      l.skins.push_back(std::move(s));
    }
    return l;
  }();
  return list;
}

}  // namespace zv::games::stack
