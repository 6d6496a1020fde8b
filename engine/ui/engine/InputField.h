#pragma once

#include <string>

#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace engine {

class Text;

// A one-line text box. A press selects it and starts editing: typed text is appended (up to
// characterLimit characters), Backspace removes the last character, Return ends editing; so does
// selecting anything else. The field shows its text in textComponent, or the placeholder while
// the text is empty.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    std::string text;
    int characterLimit = 0;  // [Limit: >= 0] characters (not bytes); 0 = no limit
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Replaces the text, cut to the character limit.
    void SetTextWithoutNotify(const std::string& value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowText();
    bool focused = false;
};

}  // namespace engine
