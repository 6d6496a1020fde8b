/*
 * Edits a UTF-8 text from the keyboard while the field has focus. A press or a selection leads to
 * ActivateInputField; deselection, disabling, Enter or no longer being interactable leads to
 * DeactivateInputField, which reports the end of the edit. ShowText copies the state to the text
 * component and the placeholder.
 */
#include "engine/InputField.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9 (é), A9 & C0 is 80.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

int CountCharacters(const std::string& utf8) {
    int count = 0;
    for (char byte : utf8)
        if (!IsContinuation(byte)) count++;
    return count;
}

// Appends whole characters of `typed` while the limit allows.
void AppendLimited(std::string& text, const std::string& typed, int limit) {
    int count = CountCharacters(text);
    std::size_t i = 0;
    while (i < typed.size()) {
        std::size_t end = i + 1;
        while (end < typed.size() && IsContinuation(typed[end])) end++;
        // A limit of 0 or less means no limit. With limit 3, adding "éx" to "ab" takes the é and
        // drops the x.
        if (limit > 0 && count >= limit) break;
        text.append(typed, i, end - i);
        count++;
        i = end;
    }
}

// Removes bytes up to and including the first byte of the last character, so no half character is
// left.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        char byte = text.back();
        text.pop_back();
        if (!IsContinuation(byte)) break;
    }
}

}  // namespace

void InputField::SetTextWithoutNotify(const std::string& value) {
    text.clear();
    AppendLimited(text, value, characterLimit);
    ShowText();
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) return;
    focused = true;
    ShowText();
}

// Focus is cleared before the event, so a listener that deselects the field does not raise
// onEndEdit again.
void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    ShowText();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    if (EventSystem* events = eventData.eventSystem ? eventData.eventSystem : EventSystem::Current())
        events->SetSelectedGameObject(&Owner());
    // Selecting usually activates through OnSelect; this covers a field that was already selected
    // or has no event system.
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Compared at the end, so a backspace and a typed character that cancel out raise no event.
    std::string before = text;
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter(text);
    AppendLimited(text, Input::InputString(), characterLimit);
    if (text != before) {
        ShowText();
        onValueChanged.Invoke(text);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
        // OnDeselect then finds the field without focus and does nothing more.
        if (EventSystem* events = EventSystem::Current();
            events && events->CurrentSelectedGameObject() == &Owner())
            events->SetSelectedGameObject(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    ShowText();  // the text may have been set directly
}

// The caret is added to the shown text alone and does not enter `text`.
void InputField::ShowText() {
    if (textComponent) textComponent->text = focused ? text + "|" : text;
    if (placeholder) placeholder->SetEnabled(text.empty() && !focused);
}

}  // namespace engine
