/*
 * Answers the driver's questions about one object by looking up its components, and acts on its
 * input field. The readers return an empty optional when the object has no fitting component. The
 * actions and the click check also fill a reason, which the commands turn into an error reply. No
 * frames are run here: clickPoint only finds the point, and the caller does the pressing.
 */
#include "platform/automation/internal/ui_access.h"

#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/render/internal/scene/text_mesh.h"
#include "platform/ui/internal/button.h"
#include "platform/ui/internal/image.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/rect_transform.h"
#include "platform/ui/internal/text.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::automation {

namespace {
ui::UiSystem* uiOf(GameObject& o) { return o.world().system<ui::UiSystem>(); }

// The field itself, or the field a text element belongs to (a field's label child).
ui::InputField* fieldOf(GameObject& o) {
  if (auto* f = o.getComponent<ui::InputField>()) return f;
  return nullptr;
}
}  // namespace

std::optional<Vec2> screenCentreOf(GameObject& o) {
  if (o.getComponent<ui::RectTransform>()) {
    // With no UI system in the world, the rect's own centre serves instead. clickPoint has no such
    // fallback, since it needs the system to test for covering.
    if (auto* ui = uiOf(o)) return ui->screenCenterOf(o);
    return o.getComponent<ui::RectTransform>()->screenCenter();
  }
  Camera* cam = Camera::main(o.world());
  // World objects have a screen position only through the main camera, so without one there is no
  // answer.
  if (!cam) return std::nullopt;
  Vec3 s = cam->worldToScreenPoint(o.transform().position());
  return Vec2{s.x, s.y};
}

// Must name the same component kinds as textOf, or the "find" and "texts" commands would skip
// objects whose text can be read.
bool hasText(GameObject& o) {
  return o.getComponent<ui::Text>() || o.getComponent<ui::InputField>() || o.getComponent<TextMesh>();
}

std::optional<std::string> textOf(GameObject& o) {
  // The input field is asked first, so an object holding both a field and a text element reports
  // what the field contains.
  if (auto* f = o.getComponent<ui::InputField>()) return f->text();
  if (auto* t = o.getComponent<ui::Text>()) return t->text();
  if (auto* m = o.getComponent<TextMesh>()) return m->text();
  return std::nullopt;
}

std::optional<std::string> colorOf(GameObject& o) {
  if (auto* g = o.getComponent<ui::Graphic>()) return g->color.toHex();
  if (auto* s = o.getComponent<SpriteRenderer>()) return s->color().toHex();
  if (auto* m = o.getComponent<TextMesh>()) return m->color().toHex();
  return std::nullopt;
}

std::optional<bool> interactableOf(GameObject& o) {
  if (auto* s = o.getComponent<ui::Selectable>()) return s->interactable();
  return std::nullopt;
}

// The checks run in a fixed order and the first failure sets the reason, so an inactive object
// without a button is reported as inactive.
std::optional<Vec2> clickPoint(GameObject& o, std::string& why) {
  if (!o.activeInHierarchy()) {
    why = "the object is not active";
    return std::nullopt;
  }
  auto* selectable = o.getComponent<ui::Selectable>();
  if (!selectable) {
    why = "the object has no button";
    return std::nullopt;
  }
  if (!selectable->isInteractable()) {
    why = "the button is not interactable";
    return std::nullopt;
  }
  ui::UiSystem* ui = uiOf(o);
  if (!ui) {
    why = "the scene has no user interface";
    return std::nullopt;
  }
  // Layout must come before the cover test and the centre, so that both use current rects after
  // changes made since the last layout.
  ui->layoutNow();
  if (ui->isCovered(o)) {
    why = "another element covers it";
    return std::nullopt;
  }
  return ui->screenCenterOf(o);
}

std::optional<std::string> typeInto(GameObject& o, const std::string& utf8, std::string& error) {
  auto* f = fieldOf(o);
  if (!f) {
    error = "the object has no input field";
    return std::nullopt;
  }
  if (!o.activeInHierarchy() || !f->isInteractable()) {
    error = "the input field is not active or not interactable";
    return std::nullopt;
  }
  f->focus();
  // One code point at a time, as a phone keyboard sends them: the on-edit handler runs after each.
  // A full field refuses every further character, so the rest of a long text is not walked.
  std::size_t i = 0;
  // Fullness is asked again before each character, because the on-edit handler may have changed
  // the text meanwhile.
  while (i < utf8.size() && !f->isFull()) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII without this
    // cast.
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A stray
    // continuation byte counts as one, so the loop always advances.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // substr stops at the end of the string, so a sequence cut short passes on just the bytes that
    // are left.
    f->typeCharacter(utf8.substr(i, len));
    i += len;
  }
  return f->text();
}

std::optional<std::string> clearField(GameObject& o, std::string& error) {
  auto* f = fieldOf(o);
  if (!f) {
    error = "the object has no input field";
    return std::nullopt;
  }
  f->clear();
  return f->text();
}

std::optional<std::string> submitField(GameObject& o, std::string& error) {
  auto* f = fieldOf(o);
  if (!f) {
    error = "the object has no input field";
    return std::nullopt;
  }
  f->submit();
  // Read after the submit, so changes made by its handlers show in the reply.
  return f->text();
}

}  // namespace zv::automation
