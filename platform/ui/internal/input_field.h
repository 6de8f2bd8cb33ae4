// A one-line text box, typed into like a phone's: the finger taps it to focus it, every typed
// character or deletion runs onValueChanged, which may rewrite the text (a filter that removes
// blanks); the field then shows the rewritten text with the caret at its end. onEndEdit runs when
// the edit ends: Enter, submit(), or the focus leaving it (a tap elsewhere, the back key, the
// field going away). Handlers are not copied with a template: connect them on each copy.
//
// Every field has a character limit (1,024 unless the caller sets another): text from a keyboard
// or a driver cannot grow without end, and a typed character costs the same at the end of a long
// text as in an empty field (the length is kept, never counted again per character).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/internal/event.h"
#include "platform/ui/internal/align.h"
#include "platform/ui/internal/selectable.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/visual.h"

namespace zv::ui {

class InputField : public Selectable, public Visual {
 public:
  enum class ContentType {
    Standard,  // anything printable
    Password,  // anything printable, drawn masked
    Email,     // letters, digits and the characters an address may hold; no blanks
    Integer,   // digits, with a minus sign in front
  };

  InputField() = default;
  InputField(const InputField& other);

  // The real text (never masked).
  const std::string& text() const { return text_; }
  // Sets the text (cut to the character limit) and runs onValueChanged when it changed.
  void setText(std::string_view text);
  void setTextWithoutNotify(std::string_view text);
  // What the field draws: the text, or one mask character per character for passwords.
  std::string displayText() const;

  // Limits callers set on fields that hold a known kind of text.
  static constexpr int kDefaultCharacterLimit = 1024;
  static constexpr int kEmailAddressLimit = 254;  // the longest address mail can carry

  std::string placeholder;
  ContentType contentType = ContentType::Standard;
  // In characters (code points); 0: no limit. Lowering it does not cut the text already there
  // until it is set again.
  int characterLimit = kDefaultCharacterLimit;
  std::string maskCharacter = "\xE2\x80\xA2";  // "•"

  // Look of the text inside the field's rect.
  float fontSize = theme::kBodySize;
  Color textColor = theme::kTextPrimary;
  Color placeholderColor = theme::kTextSecondary;
  Color caretColor = theme::kHighlight;
  float paddingX = 32;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // --- editing (what the keyboard, the finger and the automation driver call) ---
  bool isFocused() const { return focused_; }
  // Takes the keyboard focus (ending another field's edit). Ignored when not interactable.
  void focus();
  // Appends the characters one at a time, each followed by onValueChanged, as a keyboard does.
  // Characters the content type or the limit refuses are dropped. False when none was taken.
  bool typeText(std::string_view utf8);
  bool typeCharacter(std::string_view utf8Character) { return typeText(utf8Character); }
  // Whether the text has reached the limit: every further typed character is refused.
  bool isFull() const { return characterLimit > 0 && length_ >= std::size_t(characterLimit); }
  // The text's length in characters (code points).
  std::size_t length() const { return length_; }
  // Deletes the last character (onValueChanged when there was one).
  void backspace();
  // Empties the field; onValueChanged runs once.
  void clear();
  // Ends the edit: drops the focus and runs onEndEdit once.
  void submit();

  Visual* asVisual() override { return this; }
  void pointerClick(const PointerEvent&) override { focus(); }
  void draw(render::DrawContext& dc, const Rect& rect) override;
  bool blocksPointer(const Rect& rect, Vec2 local) const override { return rect.contains(local); }
  void onDisable() override;

  // Called by the UI system when the focus moves.
  void focusGained();
  void focusLost(bool endEdit);

 private:
  bool accepts(char32_t c) const;
  void notifyChanged();

  std::string text_;
  std::size_t length_ = 0;  // code points in text_, kept with every edit
  bool focused_ = false;
  bool notifying_ = false;
  double focusTime_ = 0;
};

// Number of code points in a UTF-8 string.
std::size_t utf8Length(std::string_view text);
// The first `count` code points.
std::string_view utf8Prefix(std::string_view text, std::size_t count);

}  // namespace zv::ui
