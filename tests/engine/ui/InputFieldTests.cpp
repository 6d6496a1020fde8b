/*
 * Drives a text field through clicks, typed text and key presses, and checks its text, what it
 * shows and when it reports the end of editing. The fixture builds a box with a text and a
 * placeholder inside, plus a second image to click on elsewhere. Input is injected and then
 * handled by stepping frames, so a check has to follow a step.
 */
#include <gtest/gtest.h>

#include "UiScene.h"

using namespace engine;

namespace {

class InputFieldTest : public UiScene {
protected:
    // The box covers 100 to 400 across and 100 to 140 up, so (150, 120) falls on the field and
    // (550, 550) on Elsewhere.
    void SetUp() override {
        UiScene::SetUp();
        Image* box = ImageAt("CodeField", nullptr, 100, 100, 300, 40);
        field = box->Owner().AddComponent<InputField>();
        field->textComponent = Element("Text", &box->Owner(), 0, 0, 300, 40)->Owner().AddComponent<Text>();
        // Keeps the text from being hit in front of the box it lies on.
        field->textComponent->raycastTarget = false;
        field->placeholder =
            Element("Placeholder", &box->Owner(), 0, 0, 300, 40)->Owner().AddComponent<Text>();
        // Collects the text of each finished edit, so a test can also see that none was reported
        // twice.
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        ImageAt("Elsewhere", nullptr, 500, 500, 100, 100);
    }

    void Click(glm::vec2 point) {
        Pointer(point, true);
        Pointer(point, false);
    }
    void Type(const std::string& text) {
        Input::InjectText(text);
        Runtime::Step(1.0f / 60.0f);
    }
    // Press and release take a frame each, so a second Press of the same key counts as a new one.
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Runtime::Step(1.0f / 60.0f);
        Input::InjectKey(key, false);
        Runtime::Step(1.0f / 60.0f);
    }

    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsTheFieldSelected) {
    // Text typed before the field is selected is dropped, not saved up for it.
    Type("abc");
    EXPECT_EQ(field->text, "");
    Click({150, 120});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(events->CurrentSelectedGameObject(), &field->Owner());
    Type("VIP");
    Type("2024");
    EXPECT_EQ(field->text, "VIP2024");
    // The caret belongs to the shown text alone; the field's own text stays without it.
    EXPECT_EQ(field->textComponent->text, "VIP2024|") << "a caret while editing";
    EXPECT_FALSE(field->placeholder->Enabled());
}

// The limit is in characters, not bytes: the four characters kept here take 3 * 3 + 1 = 10 bytes
// in UTF-8. Backspace likewise removes a whole character, with all three bytes of a Chinese one.
TEST_F(InputFieldTest, LimitCountsCharactersAndBackspaceRemovesOne) {
    field->characterLimit = 4;
    Click({150, 120});
    Type("礼包");
    Type("码X9Z");
    EXPECT_EQ(field->text, "礼包码X");
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "礼包");
    Type("ok!");
    EXPECT_EQ(field->text, "礼包ok");
}

TEST_F(InputFieldTest, ReturnOrPressingElsewhereEndsEditing) {
    Click({150, 120});
    Type("CODE1");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"CODE1"}));
    EXPECT_EQ(field->textComponent->text, "CODE1");

    // Selecting the field again keeps its text and continues at the end, so "2" turns CODE1 into
    // CODE12.
    Click({150, 120});
    Type("2");
    Click({550, 550});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"CODE1", "CODE12"}));
    Type("lost");
    EXPECT_EQ(field->text, "CODE12");
}

TEST_F(InputFieldTest, FieldThatCannotBeUsedIsNotSelected) {
    field->interactable = false;
    Click({150, 120});
    Type("x");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(field->placeholder->Enabled());
}

TEST_F(InputFieldTest, TextSetByCodeIsShownAndCutToTheLimit) {
    field->characterLimit = 3;
    field->SetTextWithoutNotify("ABCDE");
    EXPECT_EQ(field->text, "ABC");
    // Direct assignment bypasses the limit of 3 that the setter applies, and the component shows
    // the new text from the next frame on.
    field->text = "set directly";
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(field->textComponent->text, "set directly");
    EXPECT_TRUE(ended.empty());
}

}  // namespace
