#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/ButtonLayout.h"
#include "interface/views/ViewLayout.h"
#include "interface/widgets/LeaderboardItemController.h"

namespace engine {
class AssetReader;
class Button;
class CanvasGroup;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

class LeaderboardManager;
class LeaderboardParams;

// The designers' values for the leaderboard view (resources/UI/LeaderboardView.json).
struct LeaderboardViewLayout {
    static constexpr std::string_view ClassName = "LeaderboardViewLayout";
    static constexpr const char* AssetName = "UI/LeaderboardView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    glm::vec4 backgroundColor{0.06f, 0.08f, 0.12f, 0.95f};
    TextLayout title;
    ButtonLayout closeButton = ButtonLayout::Plain();

    ImageLayout unavailablePanel;
    TextLayout unavailableMessage;  // on the unavailable panel

    ImageLayout usernamePanel;
    TextLayout usernamePrompt;       // on the user-name panel, above the field
    ImageLayout usernameField;       // the box of the input field
    TextLayout usernameFieldText;    // the typed name, inside the box
    TextLayout usernamePlaceholder;  // shown while the box is empty
    ButtonLayout confirmButton = ButtonLayout::Plain();
    TextLayout usernameError;  // under the field

    ImageLayout boardPanel;
    TextLayout localUsername;  // the player's own rank and name, above the list
    RectLayout listViewport;   // the scrolling area of the rows, on the board panel
    float rowSpacing = 10;     // canvas units between two rows [Limit: 0..1000]

    LeaderboardViewLayout();
    void Read(engine::AssetReader& reader);
};

// The leaderboard. A player without a user name first chooses one: it is checked against the name
// rule and against the names on the board, saved, and the player's level is posted. A player with
// a name sees the board, one row per 0.05 s, the top five in their colours and the player's own
// rank above the list. When the service cannot be read the unavailable panel is shown instead.
// All talk with the service goes through the leaderboard client; this view chains its answers.
//
// Answers belong to the showing that asked for them: one that comes after the view was closed
// or shown again is dropped.
class LeaderboardViewController : public BaseViewController {
public:
    static constexpr const char* TemplateName = "LeaderboardView";
    static constexpr float FadeInSeconds = 0.75f;
    static constexpr float RowIntervalSeconds = 0.05f;
    static constexpr const char* UsernameTakenMessage = "The Username Already Exists !";
    static void RegisterTemplate();

    void OnShow() override;
    // Every row hidden, the view faded out and deactivated; a board still being drawn stops.
    void OnClose() override;

    // Checks the typed name and, when the service says it is free, saves and posts it. A confirm
    // while an earlier one is still waiting for the service is ignored.
    void OnClickConfirmButton();
    void OnClickCloseButton();

    // The first row of the pool that is not shown, or a new one (inactive, under the list).
    LeaderboardItemController* GetLeaderboardItemController();
    // Adds the rows of the board one by one, RowIntervalSeconds apart.
    engine::Routine CRCreateLeaderboardItems(std::vector<LeaderboardParams> listPlayerData);

    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* servicesUnavailablePanelTrans = nullptr;
    engine::RectTransform* setUsernamePanelTrans = nullptr;
    engine::RectTransform* leaderboardPanelTrans = nullptr;
    engine::RectTransform* contentTrans = nullptr;
    engine::InputField* usernameInputField = nullptr;
    engine::Button* confirmButton = nullptr;  // its click is bound to OnClickConfirmButton
    engine::Button* closeButton = nullptr;    // its click is bound to OnClickCloseButton
    engine::Text* localUsernameText = nullptr;
    engine::Text* usernameErrorText = nullptr;
    std::string leaderboardItemTemplate = LeaderboardItemController::TemplateName;
    std::vector<LeaderboardItemController*> listLeaderboardItemController;

private:
    enum class Panel { None, ServicesUnavailable, SetUsername, Leaderboard };

    void ShowPanel(Panel panel);
    void ShowError(const std::string& message);
    void HideError();
    void SetLocalUsername(const std::string& text);
    // The board is asked for and drawn when it comes, if this showing is still the current one.
    void RequestBoard(LeaderboardManager& leaderboard);
    // Starts a new showing: answers asked for by the earlier one will be dropped.
    void BeginShowing();
    // Whether the view that asked still exists and is still in the showing it asked in.
    struct Showing {
        engine::ObjectRef object;
        const LeaderboardViewController* view = nullptr;
        std::uint64_t number = 0;
        bool IsCurrent() const { return object && view->showing == number; }
    };
    Showing ThisShowing() { return {engine::ObjectRef(&Owner()), this, showing}; }

    std::uint64_t showing = 0;
};

}  // namespace Varnholt
