// The hub's pictures, drawn from shapes (the look guide needs no image files): small icons for
// buttons and the emblem of each game card, each game in its own colours.
#pragma once

#include <string>

#include "platform/ui/ui.h"

namespace zv::app {

enum class IconKind {
  Coin, Gear, Trophy, Gift, Calendar, Star, StarOutline, Person, Lock, Info, Home, Play, WifiOff, Mail, Link,
  Crown, Check, Share, Clock, Heart, SignOut, Trash,
  // Game emblems, by game key.
  GameStack, GameSpinBreakout, GameHexa, GameBlockPuzzle, GameRoundBall, GameMergeChain, Game720, GameShootyClocks,
};

class HubIcon : public ui::Graphic {
 public:
  HubIcon() { raycastTarget = false; }
  IconKind kind = IconKind::Coin;
  // The icon's main colour comes from `color`; `accent` is its second one.
  Color accent = Color::white();
  void draw(render::DrawContext& dc, const Rect& rect) override;
};

IconKind emblemFor(const std::string& gameKey);
Color gameColor(const std::string& gameKey);
Color gameColorDark(const std::string& gameKey);

}  // namespace zv::app
