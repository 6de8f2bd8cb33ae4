#include "platform/ui/internal/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/utf8.h"
#include "platform/ui/internal/ui_system.h"

namespace zv::ui {

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) render::utf8::decode(text, pos);
  return n;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) render::utf8::decode(text, pos);
  return text.substr(0, pos);
}

InputField::InputField(const InputField& other)
    : Selectable(other),
      Visual(other),
      placeholder(other.placeholder),
      contentType(other.contentType),
      characterLimit(other.characterLimit),
      maskCharacter(other.maskCharacter),
      fontSize(other.fontSize),
      textColor(other.textColor),
      placeholderColor(other.placeholderColor),
      caretColor(other.caretColor),
      paddingX(other.paddingX),
      text_(other.text_),
      length_(other.length_) {}

void InputField::setTextWithoutNotify(std::string_view text) {
  text_ = characterLimit > 0 ? std::string(utf8Prefix(text, std::size_t(characterLimit))) : std::string(text);
  length_ = utf8Length(text_);
}

void InputField::setText(std::string_view text) {
  const std::string before = text_;
  setTextWithoutNotify(text);
  // A handler rewriting the text from inside onValueChanged does not start another round: the
  // rewritten text is simply what the field holds once the handlers are done.
  if (text_ != before && !notifying_) notifyChanged();
}

std::string InputField::displayText() const {
  if (contentType != ContentType::Password) return text_;
  std::string masked;
  masked.reserve(length_ * maskCharacter.size());
  for (std::size_t i = 0; i < length_; ++i) masked += maskCharacter;
  return masked;
}

void InputField::notifyChanged() {
  notifying_ = true;
  onValueChanged.raise(text_);
  notifying_ = false;
}

bool InputField::accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;  // control characters, broken bytes
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::Email:
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
      return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
    case ContentType::Integer:
      if (c >= '0' && c <= '9') return true;
      return c == '-' && text_.empty();
  }
  return false;
}

bool InputField::typeText(std::string_view utf8) {
  if (!isInteractable() || !isActiveAndEnabled()) return false;
  bool any = false;
  // A full field refuses the rest at once: nothing after this point could change the text.
  for (std::size_t pos = 0; pos < utf8.size() && !isFull();) {
    const std::size_t start = pos;
    const char32_t c = render::utf8::decode(utf8, pos);
    if (!accepts(c)) continue;
    text_.append(utf8.substr(start, pos - start));
    ++length_;
    any = true;
    notifyChanged();
  }
  return any;
}

void InputField::backspace() {
  if (!isInteractable() || text_.empty()) return;
  const std::size_t last = render::utf8::previousBoundary(text_, text_.size());
  // One code point, unless text set by code held broken bytes.
  length_ -= std::min(length_, utf8Length(std::string_view(text_).substr(last)));
  text_.erase(last);
  notifyChanged();
}

void InputField::clear() {
  text_.clear();
  length_ = 0;
  notifyChanged();
}

void InputField::focus() {
  if (!isInteractable() || !isActiveAndEnabled() || focused_) return;
  if (auto* ui = world().system<UiSystem>()) ui->setFocus(this);
  else focusGained();
}

void InputField::submit() {
  if (focused_) {
    if (auto* ui = world().system<UiSystem>()) ui->setFocus(nullptr, /*endEdit=*/false);
    else focusLost(false);
  }
  onEndEdit.raise(text_);
}

void InputField::focusGained() {
  focused_ = true;
  focusTime_ = world().time().unscaledTime;
}

void InputField::focusLost(bool endEdit) {
  if (!focused_) return;
  focused_ = false;
  if (endEdit) onEndEdit.raise(text_);
}

void InputField::onDisable() {
  // Hiding a field ends its edit, as the keyboard closing would; a field being destroyed (its
  // scene unloading) just lets go, since the handlers' objects may already be gone.
  if (focused_ && !gameObject().isDestroyed()) {
    if (auto* ui = world().system<UiSystem>()) ui->setFocus(nullptr);
    else focusLost(true);
  }
  focused_ = false;
  Selectable::onDisable();
}

void InputField::draw(render::DrawContext& dc, const Rect& rect) {
  const Rect box{rect.x + paddingX, rect.y, std::max(0.0f, rect.w - 2 * paddingX), rect.h};
  render::ClipScope clip(dc, box);
  render::TextOptions layout;
  layout.vertical = render::VAlign::Middle;
  layout.ellipsis = false;
  const bool empty = text_.empty();
  const std::string shown = empty ? placeholder : displayText();
  render::FontStyle style{fontSize, false, empty ? placeholderColor : textColor};
  const float width = shown.empty() ? 0.0f : dc.measureText(shown, style, 0, layout).size.x;
  // While editing, a text longer than the box keeps its end (and the caret) in view.
  Rect textBox = box;
  if (focused_ && !empty && width > box.w) textBox = {box.x + box.w - width, box.y, width, box.h};
  else if (!focused_) layout.ellipsis = true;
  if (!shown.empty()) dc.drawText(shown, style, {textBox.x, textBox.y, std::max(textBox.w, width), textBox.h}, layout);
  if (!focused_) return;
  // The caret blinks at the end of the text: on for half a second, off for half a second.
  const double since = world().time().unscaledTime - focusTime_;
  if (std::fmod(since, 1.0) >= 0.5) return;
  const float caretX = empty ? box.x : std::min(textBox.x + width, box.x + box.w) + 2;
  const float h = fontSize * 1.1f;
  dc.fillRect({caretX - 2, rect.y + (rect.h - h) * 0.5f, 4, h}, caretColor);
}

}  // namespace zv::ui
