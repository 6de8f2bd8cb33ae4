/*
 * Checks a text field from single typed characters up to focus and the end of an edit. Typed text
 * is filtered by content type and character limit first, and each accepted character then raises
 * `onValueChanged`, whose handler may rewrite the text. `onEndEdit` is tracked separately, since
 * several routes (Enter, submit, Back, loss of focus, hiding) lead to it and each must report
 * once. Some tests call the field directly, others feed the world's input and run a frame so that
 * the UI system delivers it.
 */
#include "platform/ui/internal/input_field.h"

#include <algorithm>
#include <functional>

#include "ui_fixture.h"

namespace zv::ui {
namespace {

// Puts one field on the canvas and records the text of each finished edit in `ended`, so its size
// shows both missing and doubled end events.
class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    field = inputField(rootObject(), "email_", "E-posta", Place::absolute({100, 1000, 880, 112}));
    field->onEndEdit.subscribe([this](const std::string& t) { ended.push_back(t); });
  }
  // Calls `setText` from inside an on-edit handler, the case in which a field could notify itself
  // again.
  static void removeBlanks(InputField& f) {
    std::string t = f.text();
    std::erase(t, ' ');
    f.setText(t);
  }
  InputField* field = nullptr;
  std::vector<std::string> ended;
  // Centre of the field placed in `SetUp`: 100 + 880 / 2 and 1000 + 112 / 2.
  static constexpr Vec2 kFieldCentre{540, 1056};
};

TEST_F(InputFieldTest, OnEditFilterRewritesTheTextAfterEveryCharacter) {
  std::vector<std::string> seen;
  field->onValueChanged.subscribe([&](const std::string&) {
    removeBlanks(*field);
    seen.push_back(field->text());
  });
  field->typeText("A B");
  EXPECT_EQ(field->text(), "AB");
  // The blank makes the text "A " and the handler turns it back into "A". If that rewrite raised
  // another event, there would be a fourth entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "A", "AB"})) << "one run per typed character";
  EXPECT_EQ(field->displayText(), "AB");
}

TEST_F(InputFieldTest, PasswordIsMaskedWhenDrawnButTextKeepsIt) {
  field->contentType = InputField::ContentType::Password;
  field->typeText("şifre12");
  EXPECT_EQ(field->text(), "şifre12");
  EXPECT_EQ(field->displayText(), "•••••••") << "one mask per character, not per byte";
}

TEST_F(InputFieldTest, ContentTypesAndLimitRefuseCharactersBeforeOnEdit) {
  int edits = 0;
  field->onValueChanged.subscribe([&](const std::string&) { ++edits; });
  field->contentType = InputField::ContentType::Integer;
  // The letter is refused, and so is the last minus because it does not lead the number. That
  // leaves four accepted characters and four events. The call still returns true, although part of
  // the input was refused.
  EXPECT_TRUE(field->typeText("-12a3-"));
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(edits, 4);
  field->clear();
  field->contentType = InputField::ContentType::Email;
  field->typeText("ali veli@örnek.com\n");
  // The blank, the non-ASCII letter and the newline are dropped, and the rest is kept in order.
  EXPECT_EQ(field->text(), "aliveli@rnek.com");
  field->clear();
  field->contentType = InputField::ContentType::Standard;
  field->characterLimit = 3;
  field->typeText("çğüş");
  // The limit counts characters: these three take six bytes in UTF-8.
  EXPECT_EQ(field->text(), "çğü");
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abc") << "the limit holds for code too";
}

// Typing 64,000 characters into the e-mail field once took seconds and 8 MB never returned:
// every field now has a limit unless its caller lifts it, and a full field refuses the rest at once.
TEST_F(InputFieldTest, EveryFieldHasALimitAndAFullFieldRefusesTheRest) {
  int edits = 0;
  field->onValueChanged.subscribe([&](const std::string&) { ++edits; });
  EXPECT_EQ(field->characterLimit, InputField::kDefaultCharacterLimit);
  // Returns true because the first 1024 characters were taken; the later call on the full field
  // takes none and returns false.
  EXPECT_TRUE(field->typeText(std::string(8u << 20, 'a')));
  EXPECT_EQ(field->text().size(), 1024u);
  EXPECT_EQ(edits, 1024) << "one on-edit per character taken, none for those refused";
  EXPECT_TRUE(field->isFull());
  EXPECT_FALSE(field->typeText("b"));

  field->characterLimit = InputField::kEmailAddressLimit;
  field->setText(std::string(300, 'c'));
  EXPECT_EQ(field->text(), std::string(254, 'c'));
}

// The kept length (which the limit and the mask use) follows every kind of edit, including an
// on-edit handler that rewrites the text and text of several bytes per character.
TEST_F(InputFieldTest, TheLengthFollowsEveryEdit) {
  field->contentType = InputField::ContentType::Password;
  field->characterLimit = 6;
  field->onValueChanged.subscribe([this](const std::string&) { removeBlanks(*field); });
  // The steps build on each other, so their order matters. In the second, "fre" brings the length
  // to 5, the blank is taken and removed again by the handler, "1" fills the field at 6, and "234"
  // is refused. The last one checks that backspace on an empty field does nothing.
  struct Step {
    std::function<void()> edit;
    std::string text;
    bool full;
  } steps[] = {
      {[this] { field->typeText("ş i"); }, "şi", false},
      {[this] { field->typeText("fre 1234"); }, "şifre1", true},
      {[this] { field->backspace(); }, "şifre", false},
      {[this] { field->typeText("ğğ"); }, "şifreğ", true},
      {[this] { field->setText("a b c"); }, "abc", false},
      {[this] { field->clear(); }, "", false},
      {[this] { field->backspace(); }, "", false},
  };
  for (const auto& step : steps) {
    step.edit();
    EXPECT_EQ(field->text(), step.text);
    // Compares the field's length with a fresh count of the expected text, so a count that drifts
    // in one step is caught there.
    EXPECT_EQ(field->length(), utf8Length(step.text)) << step.text;
    EXPECT_EQ(field->isFull(), step.full) << step.text;
    std::string mask;
    for (std::size_t i = 0; i < utf8Length(step.text); ++i) mask += "•";
    EXPECT_EQ(field->displayText(), mask);
  }
}

TEST_F(InputFieldTest, TapFocusesKeyboardTypesAndEnterEndsTheEdit) {
  tap(kFieldCentre);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(ui.focusedField(), field);
  world.input().typeText("ayşe");
  // Typed text and key presses wait in the world's input until a frame runs, so each is followed
  // by one before the field is checked.
  frame();
  world.input().keyDown(Key::Backspace);
  frame();
  world.input().keyUp(Key::Backspace);
  EXPECT_EQ(field->text(), "ayş");
  // Typing and deleting alone do not end the edit.
  EXPECT_TRUE(ended.empty());
  world.input().keyDown(Key::Enter);
  frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"ayş"});
}

TEST_F(InputFieldTest, FocusLossEndsTheEditOnce) {
  InputField* other = inputField(rootObject(), "password_", "Şifre", Place::absolute({100, 800, 880, 112}));
  field->focus();
  field->typeText("a@b.c");
  other->focus();  // moving to the next field
  EXPECT_EQ(ended, std::vector<std::string>{"a@b.c"});
  EXPECT_TRUE(other->isFocused());
  field->focus();
  // The point is below both fields, which start at y = 800 and y = 1000, so nothing there can take
  // the focus.
  tap({540, 200});  // a tap on nothing closes the keyboard
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_EQ(ui.focusedField(), nullptr);
  field->focus();
  field->gameObject().setActive(false);  // hiding the panel ends it too
  EXPECT_EQ(ended.size(), 3u);
}

TEST_F(InputFieldTest, SubmitAndBackKeyEndTheEditWithoutDoubling) {
  field->focus();
  field->typeText("x");
  field->submit();
  EXPECT_EQ(ended, std::vector<std::string>{"x"});
  // Submitting also drops the focus, and that loss must not report a second end for the same edit.
  EXPECT_FALSE(field->isFocused());
  field->submit();  // the automation driver may submit an unfocused field: it still ends an edit
  EXPECT_EQ(ended.size(), 2u);
  int backs = 0;
  auto sub = ui.backPressed.scoped([&] { ++backs; });
  field->focus();
  world.input().keyDown(Key::Back);
  frame();
  EXPECT_EQ(ended.size(), 3u) << "back closes the keyboard first";
  EXPECT_EQ(backs, 0);
  // The key has to be released before it can count as a new press. With no field focused, this
  // second press goes on to `backPressed`.
  world.input().keyUp(Key::Back);
  world.input().keyDown(Key::Back);
  frame();
  EXPECT_EQ(backs, 1);
}

TEST_F(InputFieldTest, ClearRunsOnEditOnceAndProgrammaticTextNotifiesOnlyOnChange) {
  int edits = 0;
  field->onValueChanged.subscribe([&](const std::string&) { ++edits; });
  // Clearing raises the event even though the field is already empty, unlike `setText` with an
  // unchanged value.
  field->clear();
  EXPECT_EQ(edits, 1);
  field->setText("ali");
  field->setText("ali");
  EXPECT_EQ(edits, 2);
  field->setTextWithoutNotify("veli");
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(field->text(), "veli");
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocusAndNoTyping) {
  field->setInteractable(false);
  tap(kFieldCentre);
  EXPECT_FALSE(field->isFocused());
  // Typing by direct call is refused too, so the block does not rest on focus alone.
  EXPECT_FALSE(field->typeText("a"));
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace zv::ui
