/*
 * Builds the hub's labels, icons, buttons, rows and modal panels from the toolkit's parts. A text
 * takes one of two paths: without a group its language is settled at once, with a group it is made
 * in English and recorded beside its Turkish string for `dil` to apply. Recording doesn't
 * translate, so a text that joins after `dil` has switched stays English until the switch runs
 * again.
 */
#include "app/scene/hub_style.h"

#include "app/settings/bilingual.h"
#include "app/shell/panel_motion.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

ui::TextStyle styled(float size, bool bold, Color color, ui::Align align, bool wrap) {
  ui::TextStyle s{size, bold, color, align, wrap};
  return s;
}

namespace {
// Both lists grow together, because `dil` matches them by index; pushing to only one would shift
// every later translation. The group keeps a bare pointer, so the text must live as long as the
// group is used.
void join(ui::Text* t, std::string_view turkish, const TextGroup* group) {
  if (!group || !group->texts || !group->turkish) return;
  group->texts->push_back(t);
  group->turkish->push_back(std::string(turkish));
}
}  // namespace

ui::Text* label(GameObject& parent, std::string name, std::string_view english, std::string_view turkish,
                const ui::TextStyle& style, const ui::Place& place, const TextGroup* group) {
  // The argument order flips here: label takes English first, say takes Turkish first. Both are
  // string views, so a mix-up would still compile.
  const std::string shown = group ? std::string(english) : say(turkish, english);
  ui::Text* t = ui::text(parent, std::move(name), shown, style, place);
  join(t, turkish, group);
  return t;
}

// Does nothing if the button, its "Text" child or the text component is missing. Calling it twice
// with a group records two pairs for the same text, and the later one wins when the group is
// applied.
void setLabel(ui::Button* button, std::string_view english, std::string_view turkish, const TextGroup* group) {
  if (!button) return;
  Transform* child = button->gameObject().transform().find("Text");
  if (!child) return;
  auto* t = child->gameObject().getComponent<ui::Text>();
  if (!t) return;
  t->setText(group ? std::string(english) : say(turkish, english));
  join(t, turkish, group);
}

HubIcon* icon(GameObject& parent, std::string name, IconKind kind, const ui::Place& place, Color color, Color accent) {
  GameObject* o = ui::element(parent, std::move(name), place);
  auto* i = o->addComponent<HubIcon>();
  i->kind = kind;
  i->color = color;
  i->accent = accent;
  return i;
}

ui::Button* textButton(GameObject& parent, std::string name, std::string_view english, std::string_view turkish,
                       std::function<void()> onClick, const ui::Place& place, ui::ButtonStyle style,
                       const TextGroup* group) {
  // The dash is only a placeholder, replaced by setLabel on the next line.
  ui::Button* b = ui::button(parent, std::move(name), "-", std::move(onClick), place, style);
  setLabel(b, english, turkish, group);
  return b;
}

ui::Button* roundIconButton(GameObject& parent, std::string name, IconKind kind, std::function<void()> onClick,
                            const ui::Place& place, Color iconColor) {
  ui::Button* b = ui::button(parent, std::move(name), "", std::move(onClick), place, ui::ButtonStyle::Round);
  // The inset scales with the button's width: at 96 it is about 23 on each side, leaving an icon
  // about 50 across.
  icon(b->gameObject(), "icon", kind, ui::Place::fill(place.size.x * 0.24f), iconColor, ui::theme::kSurface);
  return b;
}

Modal modalPanel(GameObject& parent, std::string name, Vec2 cardSize, std::string_view english,
                 std::string_view turkish, const TextGroup* group, bool closable, Vec2 offset) {
  Modal m;
  ui::Image* dim = ui::modal(parent, std::move(name));
  m.root = &dim->gameObject();
  m.root->addComponent<ui::CanvasGroup>();
  // Each panel is a layer of its own: the one shown last is on top, whatever the build order (a
  // profile opened from a leaderboard row covers the board).
  m.root->addComponent<ui::Canvas>()->sortOrder = kPanelLayer;
  ui::Image* card = ui::panel(*m.root, "card", ui::Place::center(cardSize, offset));
  card->gradient = ui::Image::Gradient::Vertical;
  card->gradientEnd = ui::theme::rgb(0x26215F);
  m.card = &card->gameObject();
  // The side inset is widened by 96, the width of the close control.
  m.title = label(*m.card, "title", english, turkish, ui::TextStyle::heading(),
                  ui::Place::top(96, ui::theme::kPanelPadding + 96, -ui::theme::kPanelPadding), group);
  if (closable) {
    // No handler is given here; the one that hides the panel is subscribed below.
    m.close = roundIconButton(*m.card, "close_bt", IconKind::Check, {}, ui::Place::at(ui::Align::TopRight, {96, 96}, {-28, -28}));
    // The close control shows a cross: two bars on the round face.
    Transform* iconT = m.close->gameObject().transform().find("icon");
    if (iconT) iconT->gameObject().setActive(false);
    ui::text(m.close->gameObject(), "x", "×", ui::TextStyle{60, true, ui::theme::kTextSecondary});
    // Modal is a local returned by value, so the handler copies the root pointer instead of
    // referring to m.
    GameObject* root = m.root;
    m.close->onClick.subscribe([root] { hidePanel(root); });
  }
  m.root->setActive(false);
  return m;
}

// Rows are placed by hand: y counts from the parent's top edge, with negative values going down.
GameObject* listRow(GameObject& parent, std::string name, float y, float width, float height) {
  ui::Image* row = ui::panel(parent, std::move(name), ui::Place::at(ui::Align::Top, {width, height}, {0, y}),
                             ui::theme::rgb(0x3A3486));
  row->outlineWidth = 0;
  row->cornerRadius = 24;
  return &row->gameObject();
}

}  // namespace zv::app
