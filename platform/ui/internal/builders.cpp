/*
 * Builds UI objects from short descriptions. A Place holds anchors, pivot, size and offset;
 * element() creates the child object and applies the Place to its RectTransform, and the other
 * child builders add their components on top of that. panel() and modal() start from image(),
 * button() from image() and text(), inputField() from panel(). Each builder returns the main
 * component so the caller can adjust it further, except element(), which returns the object.
 */
#include "platform/ui/internal/builders.h"

#include "platform/engine/internal/world.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/layout_group.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/scroll_rect.h"
#include "platform/ui/internal/slider.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/toggle.h"

namespace zv::ui {

// The anchors span the whole parent, so the size is what to take away from it and the offset is
// half the difference of the insets, which suits a centred pivot. fill(10, 0, 30, 0) in a parent
// 100 wide gives size.x -40 and position.x -10: a box 60 wide, from 10 to 70.
Place Place::fill(float left, float bottom, float right, float top) {
  Place p;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  p.size = {-(left + right), -(bottom + top)};
  p.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return p;
}

// Anchor and pivot share one factor, so the box's own corner or edge meets the same one of the
// parent. TopRight gives {1, 1}; an offset of {-10, -10} then moves the box inwards, left and
// down.
Place Place::at(Align point, Vec2 size, Vec2 offset) {
  Place p;
  p.anchorMin = p.anchorMax = p.pivot = alignFactor(point);
  p.size = size;
  p.position = offset;
  return p;
}

// The pivot lies on the top edge, so a larger height grows downwards and a negative offsetY lowers
// the strip. An insetX of 20 gives size.x -40, 20 off each side.
Place Place::top(float height, float insetX, float offsetY) {
  Place p;
  p.anchorMin = {0, 1};
  p.anchorMax = {1, 1};
  p.pivot = {0.5f, 1};
  p.size = {-2 * insetX, height};
  p.position = {0, offsetY};
  return p;
}

// The mirror of top(): the pivot is on the bottom edge, so height grows upwards and a positive
// offsetY raises the strip.
Place Place::bottom(float height, float insetX, float offsetY) {
  Place p;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 0};
  p.pivot = {0.5f, 0};
  p.size = {-2 * insetX, height};
  p.position = {0, offsetY};
  return p;
}

// The rect counts from the parent's bottom-left corner, y up, and does not follow the parent's
// size.
Place Place::absolute(const Rect& r) {
  Place p;
  p.anchorMin = p.anchorMax = p.pivot = {0, 0};
  p.size = {r.w, r.h};
  p.position = {r.x, r.y};
  return p;
}

void Place::applyTo(RectTransform& rt) const {
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
}

Canvas* canvas(World& world, std::string name, int sortOrder) {
  GameObject* o = world.createObject(std::move(name));
  o->addComponent<RectTransform>()->stretch();
  auto* c = o->addComponent<Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

// The RectTransform is added before any other component, and scrollView() relies on finding it on
// the objects made here.
GameObject* element(GameObject& parent, std::string name, const Place& place) {
  GameObject* o = parent.world().createObject(std::move(name), &parent.transform());
  place.applyTo(*o->addComponent<RectTransform>());
  return o;
}

Image* image(GameObject& parent, std::string name, const Place& place, Color color, Image::Shape shape) {
  auto* img = element(parent, std::move(name), place)->addComponent<Image>();
  img->color = color;
  img->shape = shape;
  return img;
}

Image* panel(GameObject& parent, std::string name, const Place& place, Color fill) {
  Image* img = image(parent, std::move(name), place, fill, Image::Shape::RoundedRect);
  img->cornerRadius = theme::kCornerRadius;
  img->outlineColor = theme::kSurfaceBorder;
  img->outlineWidth = theme::kBorderWidth;
  return img;
}

Image* modal(GameObject& parent, std::string name) {
  return image(parent, std::move(name), Place::fill(), theme::kModalDim);
}

Text* text(GameObject& parent, std::string name, std::string_view content, const TextStyle& style, const Place& place) {
  auto* t = element(parent, std::move(name), place)->addComponent<Text>();
  t->setText(content);
  t->fontSize = style.size;
  t->bold = style.bold;
  t->color = style.color;
  t->alignment = style.align;
  t->wrap = style.wrap;
  t->bestFit = style.bestFit;
  return t;
}

Button* button(GameObject& parent, std::string name, std::string_view label, std::function<void()> onClick,
               const Place& place, ButtonStyle style) {
  // These defaults are the Primary look; each case changes only what differs, so Round keeps the
  // bold label and Highlight only swaps the fill.
  Color fill = theme::kGold, labelColor = theme::kTextOnAccent;
  Image::Shape shape = Image::Shape::Pill;
  bool border = false, bold = true;
  switch (style) {
    case ButtonStyle::Primary: break;
    case ButtonStyle::Highlight: fill = theme::kHighlight; break;
    case ButtonStyle::Secondary:
      fill = theme::kSurface, labelColor = theme::kTextPrimary, border = true, bold = false;
      break;
    case ButtonStyle::Round:
      fill = theme::kSurface, labelColor = theme::kTextPrimary, border = true, shape = Image::Shape::Circle;
      break;
    case ButtonStyle::Plain: fill = Color::clear(), labelColor = theme::kHighlight, bold = false; break;
  }
  Image* face = image(parent, std::move(name), place, fill, shape);
  if (border) {
    face->outlineColor = theme::kSurfaceBorder;
    face->outlineWidth = theme::kBorderWidth;
  }
  GameObject& o = face->gameObject();
  auto* b = o.addComponent<Button>();
  // The face stays the target graphic even for Plain, whose fill is clear.
  b->targetGraphic = face;
  if (!label.empty()) {
    TextStyle ts{theme::kBodySize, bold, labelColor};
    ts.bestFit = true;
    // The label is a child filling the face but for 24 units at the left and right; an empty label
    // creates no child at all.
    text(o, "Text", label, ts, Place::fill(24, 0, 24, 0));
  }
  // An empty std::function throws when called, so it is never subscribed.
  if (onClick) b->onClick.subscribe(std::move(onClick));
  return b;
}

InputField* inputField(GameObject& parent, std::string name, std::string_view placeholder, const Place& place,
                       InputField::ContentType type) {
  Image* face = panel(parent, std::move(name), place, theme::kSurface);
  auto* f = face->gameObject().addComponent<InputField>();
  f->targetGraphic = face;
  f->pressedLook = false;
  f->placeholder = std::string(placeholder);
  f->contentType = type;
  return f;
}

Toggle* toggle(GameObject& parent, std::string name, const Place& place, bool on) {
  auto* t = element(parent, std::move(name), place)->addComponent<Toggle>();
  t->setIsOnWithoutNotify(on);
  return t;
}

Slider* slider(GameObject& parent, std::string name, const Place& place, float minValue, float maxValue) {
  auto* s = element(parent, std::move(name), place)->addComponent<Slider>();
  s->minValue = minValue;
  s->maxValue = maxValue;
  // Runs after both limits are set and before the caller holds the slider, so no handler of the
  // caller's hears this starting value.
  s->setValue(minValue);
  return s;
}

// Builds three nested objects: the root with the ScrollRect, a masked viewport filling it, and the
// content that moves inside. Exactly one axis scrolls.
ScrollRect* scrollView(GameObject& parent, std::string name, const Place& place, bool horizontal, ScrollLayout layout) {
  GameObject* root = element(parent, std::move(name), place);
  auto* scroll = root->addComponent<ScrollRect>();
  scroll->horizontal = horizontal;
  scroll->vertical = !horizontal;

  GameObject* viewport = element(*root, "Viewport");
  viewport->addComponent<RectMask>();
  // Invisible but hit, so a drag that starts between rows still moves the list.
  viewport->addComponent<Image>()->color = Color::clear();

  GameObject* content = element(*viewport, "Content");
  auto* crt = content->getComponent<RectTransform>();
  // Content is pinned to the edge where reading starts and spans the other axis. Here that is the
  // left edge at full height, with the pivot on the left so that added width extends to the right;
  // the width starts at 0.
  if (horizontal) {
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {0, 0};
  } else {
    crt->topBar(0);
  }
  crt->anchoredPosition = {};
  scroll->viewport = viewport->getComponent<RectTransform>();
  scroll->content = crt;

  // Any other layout value adds no layout component, so the caller has to size the content.
  if (layout == ScrollLayout::List) {
    if (horizontal) {
      auto* l = content->addComponent<HorizontalLayout>();
      l->resizeToFit = true;
    } else {
      auto* l = content->addComponent<VerticalLayout>();
      l->resizeToFit = true;
    }
  } else if (layout == ScrollLayout::Grid) {
    auto* g = content->addComponent<GridLayout>();
    g->resizeToFit = true;
    // A sideways list has a fixed number of rows and gains columns as it grows; the vertical case
    // leaves the constraint at the component's default.
    if (horizontal) {
      g->constraint = GridLayout::Constraint::FixedRowCount;
      g->childAlignment = Align::Left;
    } else {
      g->childAlignment = Align::Top;
    }
  }
  return scroll;
}

// Reuses a GridLayout already on the target, such as the one scrollView() puts on its content, and
// leaves its resizeToFit as it was. The constraint becomes a column count in every case, replacing
// the row count of a horizontal scroll view.
GridLayout* grid(GameObject& target, Vec2 cellSize, Vec2 spacing, int columns, Align alignment) {
  auto* g = target.getComponent<GridLayout>();
  if (!g) g = target.addComponent<GridLayout>();
  g->cellSize = cellSize;
  g->spacing = spacing;
  g->constraint = GridLayout::Constraint::FixedColumnCount;
  g->constraintCount = columns;
  g->childAlignment = alignment;
  return g;
}

}  // namespace zv::ui
