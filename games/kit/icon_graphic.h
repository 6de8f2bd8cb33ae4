// The pictures on the games' round buttons, drawn from shapes in the button's rect: home, pause,
// music and effects, the last two also crossed out for "muted".
#pragma once

#include "platform/ui/ui.h"

namespace zv::tovik {

enum class Icon { Home, Pause, MusicOn, MusicOff, EfxOn, EfxOff };

class IconGraphic : public ui::Graphic {
 public:
  IconGraphic() { raycastTarget = false; }

  Icon icon = Icon::Home;
  // The crossing-out stroke of the muted pictures, and the colour it is cut out of (the face
  // under the icon) so the stroke stands clear of the picture.
  Color strikeColor = ui::theme::kError;
  Color backdropColor = ui::theme::kSurface;

  void draw(render::DrawContext& dc, const Rect& rect) override;
};

}  // namespace zv::tovik
