#include "platform/ui/internal/input_field.h"

#include <algorithm>

#include "ui_fixture.h"

namespace zv::ui {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    field = inputField(rootObject(), "email_", "E-posta", Place::absolute({100, 1000, 880, 112}));
    field->onEndEdit.subscribe([this](const std::string& t) { ended.push_back(t); });
  }
  static void removeBlanks(InputField& f) {
    std::string t = f.text();
    std::erase(t, ' ');
    f.setText(t);
  }
  InputField* field = nullptr;
  std::vector<std::string> ended;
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
  EXPECT_TRUE(field->typeText("-12a3-"));
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(edits, 4);
  field->clear();
  field->contentType = InputField::ContentType::Email;
  field->typeText("ali veli@örnek.com\n");
  EXPECT_EQ(field->text(), "aliveli@rnek.com");
  field->clear();
  field->contentType = InputField::ContentType::Standard;
  field->characterLimit = 3;
  field->typeText("çğüş");
  EXPECT_EQ(field->text(), "çğü");
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abc") << "the limit holds for code too";
}

TEST_F(InputFieldTest, TapFocusesKeyboardTypesAndEnterEndsTheEdit) {
  tap(kFieldCentre);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(ui.focusedField(), field);
  world.input().typeText("ayşe");
  frame();
  world.input().keyDown(Key::Backspace);
  frame();
  world.input().keyUp(Key::Backspace);
  EXPECT_EQ(field->text(), "ayş");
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
  world.input().keyUp(Key::Back);
  world.input().keyDown(Key::Back);
  frame();
  EXPECT_EQ(backs, 1);
}

TEST_F(InputFieldTest, ClearRunsOnEditOnceAndProgrammaticTextNotifiesOnlyOnChange) {
  int edits = 0;
  field->onValueChanged.subscribe([&](const std::string&) { ++edits; });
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
  EXPECT_FALSE(field->typeText("a"));
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace zv::ui
