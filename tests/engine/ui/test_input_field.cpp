/*
 * Drives an InputField through queued pointer, text and key events and checks both its stored text
 * and what its Text component shows. SetUp builds a box holding the field, its Text child and a
 * placeholder. Focus comes from a tap or from ActivateInputField and must come before typing,
 * since unfocused input is discarded. Queued input takes effect when the world steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

struct InputFieldTest : UiTest {
  InputField* field = nullptr;
  Text* shown = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    Image* box = ImageBox("Field", canvasObject, {600, 100});
    field = box->gameObject()->AddComponent<InputField>();
    shown = Box("Text", box->gameObject(), {580, 90})->AddComponent<Text>();
    field->textComponent = shown;
    field->placeholder = "name@example.com";
  }
  void Type(const std::string& text) {
    world.engine().input().QueueText(text);
    world.Step();
  }
  // Press and release go into separate frames, so the field sees a full keystroke.
  void Key(KeyCode key) {
    world.engine().input().QueueKey(key, true);
    world.Step();
    world.engine().input().QueueKey(key, false);
    world.Step();
  }
};

TEST_F(InputFieldTest, ATapFocusesItThenTypedTextBackspaceAndReturnEditAndSubmit) {
  Type("lost");
  EXPECT_EQ(field->text(), "") << "not focused: typing goes nowhere";
  EXPECT_EQ(shown->text(), "name@example.com");
  Tap(ScreenOf({0, 0}));
  ASSERT_TRUE(field->isFocused());
  Type("ann@пример.рф");
  EXPECT_EQ(field->text(), "ann@пример.рф");
  // The trailing bar is the caret: it is part of the shown text, not of text().
  EXPECT_EQ(shown->text(), "ann@пример.рф|");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "ann@пример.р") << "a whole two-byte character goes";
  std::vector<std::string> submitted;
  field->onSubmit.Add([&](const std::string& t) { submitted.push_back(t); });
  Key(KeyCode::Return);
  EXPECT_EQ(submitted, std::vector<std::string>{"ann@пример.р"});
}

TEST_F(InputFieldTest, ATapOnASecondFieldTakesTheKeyboardFromTheFirst) {
  // The first box spans y -50 to 50 and this one -350 to -250, so each tap hits one field.
  Image* box = ImageBox("Second", canvasObject, {600, 100}, {0, -300});
  auto* second = box->gameObject()->AddComponent<InputField>();
  field->ActivateInputField();
  Type("ann");
  Tap(ScreenOf({0, -300}));
  ASSERT_TRUE(second->isFocused());
  EXPECT_FALSE(field->isFocused());
  Type("pass");
  EXPECT_EQ(field->text(), "ann");
  EXPECT_EQ(second->text(), "pass");
}

TEST_F(InputFieldTest, TextIsCappedInCharactersAndControlCharactersAreDropped) {
  field->characterLimit = 5;
  field->ActivateInputField();
  Type("ab\tc\x7f");
  EXPECT_EQ(field->text(), "abc");
  // Three of the five places are taken, so two of these four letters fit, although each is two
  // bytes long.
  Type("дежз");
  EXPECT_EQ(field->text(), "abcде");
  field->SetText("0123456789");
  EXPECT_EQ(field->text(), "01234");
}

TEST_F(InputFieldTest, AMaskedFieldShowsADotPerCharacterAndKeepsWhatWasTyped) {
  field->masked = true;
  field->ActivateInputField();
  Type("пароль1");
  EXPECT_EQ(field->text(), "пароль1");
  EXPECT_EQ(shown->text(), "•••••••|") << "one dot per character, not per byte";
  // Losing focus removes the caret.
  field->DeactivateInputField();
  EXPECT_EQ(shown->text(), "•••••••");
  field->SetText("");
  EXPECT_EQ(shown->text(), "name@example.com") << "the placeholder is not masked";
}

}  // namespace
