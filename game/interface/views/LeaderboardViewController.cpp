/*
 * Shows the leaderboard, or first asks for a user name, by chaining asynchronous answers from the
 * leaderboard client. OnShow and the confirm click start these chains, and their steps end in
 * ShowPanel, which leaves at most one of the three panels visible. BeginShowing raises a counter
 * on every show and close; callbacks carry a ticket with the number they were asked under and
 * return at once when it is outdated. Rows are pooled: CRCreateLeaderboardItems takes hidden ones
 * from GetLeaderboardItemController, and OnClose hides them again for the next board.
 */
#include "interface/views/LeaderboardViewController.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "interface/views/ViewManager.h"
#include "platform/LeaderboardManager.h"

namespace Varnholt {
namespace {

// Looked up at each use instead of being kept, so a callback that runs later notices when the
// services have gone. Null means that either the services or the client is missing.
LeaderboardManager* Leaderboard() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->LeaderboardManager() : nullptr;
}

void PlayButtonClip() {
    ServicesManager* services = ServicesManager::Instance();
    if (SoundManager* sound = services ? services->SoundManager() : nullptr)
        sound->PlaySound(sound->Button());
}

// Calls back whether the board could be read. The client's own CheckConnectedToDreamloServices
// hands its callback to a nested routine inside a co_await, and this compiler destroys such a
// capturing temporary twice; starting the read routine directly gives the same answer safely.
void CheckConnected(LeaderboardManager& client, std::function<void(bool)> callback) {
    // Only the presence of a reply counts: an empty text still has a value and means connected,
    // while nullopt means the board could not be read. The text itself is dropped, and
    // RequestBoard asks for the parsed entries afterwards.
    client.StartRoutine(client.CRGetPlayerLeaderboardData(
        [callback = std::move(callback)](std::optional<std::string> text) { callback(text.has_value()); }));
}

void SetShown(engine::RectTransform* rect, bool shown) {
    if (rect) rect->Owner().SetActive(shown);
}

}  // namespace

// The in-class initialisers run first, then the built-in layout is read over them through Read,
// with its field names and limits.
LeaderboardViewLayout::LeaderboardViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void LeaderboardViewLayout::Read(engine::AssetReader& reader) {
    // A new field has to be named twice: in this list, or it is reported as unknown, and in a read
    // call below, or its value is ignored.
    records::ReportUnknownFields(
        reader, {"referenceResolution", "backgroundColor", "title", "closeButton", "unavailablePanel",
                 "unavailableMessage", "usernamePanel", "usernamePrompt", "usernameField",
                 "usernameFieldText", "usernamePlaceholder", "confirmButton", "usernameError", "boardPanel",
                 "localUsername", "listViewport", "rowSpacing"});
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "title", title);
    detail::ReadElement(reader, "closeButton", closeButton);
    detail::ReadElement(reader, "unavailablePanel", unavailablePanel);
    detail::ReadElement(reader, "unavailableMessage", unavailableMessage);
    detail::ReadElement(reader, "usernamePanel", usernamePanel);
    detail::ReadElement(reader, "usernamePrompt", usernamePrompt);
    detail::ReadElement(reader, "usernameField", usernameField);
    detail::ReadElement(reader, "usernameFieldText", usernameFieldText);
    detail::ReadElement(reader, "usernamePlaceholder", usernamePlaceholder);
    detail::ReadElement(reader, "confirmButton", confirmButton);
    detail::ReadElement(reader, "usernameError", usernameError);
    detail::ReadElement(reader, "boardPanel", boardPanel);
    detail::ReadElement(reader, "localUsername", localUsername);
    detail::ReadElement(reader, "listViewport", listViewport);
    records::ReadFloat(reader, "rowSpacing", rowSpacing, 0, 1000);
}

void LeaderboardViewController::RegisterTemplate() {
    // GetLeaderboardItemController creates rows from this template by name, so it has to exist
    // before the first board is drawn. The check keeps an earlier registration in place.
    if (!engine::Templates::Has(LeaderboardItemController::TemplateName))
        LeaderboardItemController::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto layout = engine::Resources::LoadOrDefault<LeaderboardViewLayout>(
            LeaderboardViewLayout::AssetName, "Leaderboard view");
        auto* view = AddFadingView<LeaderboardViewController>(root, ViewType::LEADERBOARD_VIEW,
                                                              layout->referenceResolution);
        AddBackdrop(root, layout->backgroundColor, layout->title);

        engine::Image* unavailable = AddImage(root, "ServicesUnavailablePanel", layout->unavailablePanel);
        AddText(unavailable->Owner(), "Message", layout->unavailableMessage);
        view->servicesUnavailablePanelTrans = &unavailable->GetRectTransform();

        engine::Image* usernamePanel = AddImage(root, "SetUsernamePanel", layout->usernamePanel);
        engine::GameObject& namePanel = usernamePanel->Owner();
        view->setUsernamePanelTrans = &usernamePanel->GetRectTransform();
        AddText(namePanel, "Prompt", layout->usernamePrompt);
        engine::Image* box = AddImage(namePanel, "UsernameInputField", layout->usernameField);
        view->usernameInputField = box->Owner().AddComponent<engine::InputField>();
        // The field is handed its parts explicitly: the box as its graphic, one text for the typed
        // name and one for the placeholder. Both texts are children of the box and move with it.
        view->usernameInputField->targetGraphic = box;
        view->usernameInputField->textComponent = AddText(box->Owner(), "Text", layout->usernameFieldText);
        view->usernameInputField->placeholder =
            AddText(box->Owner(), "Placeholder", layout->usernamePlaceholder);
        view->confirmButton = AddButton(namePanel, "ConfirmButton", layout->confirmButton);
        view->usernameErrorText = AddText(namePanel, "UsernameError", layout->usernameError);

        engine::Image* boardPanel = AddImage(root, "LeaderboardPanel", layout->boardPanel);
        engine::GameObject& board = boardPanel->Owner();
        view->leaderboardPanelTrans = &boardPanel->GetRectTransform();
        view->localUsernameText = AddText(board, "LocalUsername", layout->localUsername);
        // The viewport's clear image is what a drag over the rows lands on.
        ImageLayout viewportLayout;
        viewportLayout.rect = layout->listViewport;
        viewportLayout.color = {0, 0, 0, 0};
        engine::Image* viewport = AddImage(board, "Viewport", viewportLayout);
        RectLayout contentLayout;
        // Stretched along the viewport's top edge with the pivot on it, so added rows extend the
        // list downwards and the first one stays at the top. Width 0 means the viewport's width;
        // the height comes from the fitter. With the default spacing of 10, three rows need their
        // own heights plus 20.
        contentLayout.anchorMin = {0, 1};
        contentLayout.anchorMax = {1, 1};
        contentLayout.pivot = {0.5f, 1};
        contentLayout.sizeDelta = {0, 0};
        view->contentTrans = AddElement(viewport->Owner(), "Content", contentLayout);
        auto* column = view->contentTrans->Owner().AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = layout->rowSpacing;
        column->childAlignment = engine::TextAnchor::UpperCenter;
        auto* fitter = view->contentTrans->Owner().AddComponent<engine::ContentSizeFitter>();
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* scroll = viewport->Owner().AddComponent<engine::ScrollRect>();
        scroll->content = view->contentTrans;
        scroll->horizontal = false;

        view->closeButton = AddButton(root, "CloseButton", layout->closeButton);
        // The pointer is copied into the listeners because the local variable is gone when the
        // buttons are pressed.
        view->confirmButton->onClick.AddListener([view] { view->OnClickConfirmButton(); });
        view->closeButton->onClick.AddListener([view] { view->OnClickCloseButton(); });
    });
}

void LeaderboardViewController::OnShow() {
    // Has to come before ThisShowing is called below: it sets the number that the new ticket
    // takes, and it outdates answers still owed to an earlier showing.
    BeginShowing();
    StartRoutine(CRFadeInCanvasGroup(canvasGroup, FadeInSeconds, 0));
    // Hides all three panels, so the one left from the last showing is not seen while the service
    // is being asked. The fade started above runs on meanwhile.
    ShowPanel(Panel::None);
    LeaderboardManager* leaderboard = Leaderboard();
    if (!leaderboard) {
        engine::Debug::LogError("Leaderboard view: there is no leaderboard client");
        ShowPanel(Panel::ServicesUnavailable);
        return;
    }
    // Without a name nothing is asked of the service yet; that waits for the confirm click.
    if (!leaderboard->IsSetUsername()) {
        ShowPanel(Panel::SetUsername);
        HideError();
        SetLocalUsername("");
        return;
    }
    // The rank is not known yet, so the label reads like "#. Anna". Once the player's row is drawn
    // it becomes, say, "#3. Anna"; if no entry matches, it stays as it is.
    SetLocalUsername("#. " + PlayerDataHandler::GetUserName());
    CheckConnected(*leaderboard, [this, asked = ThisShowing()](bool isConnected) {
        // This test has to precede any use of the view. IsCurrent looks at the object reference
        // first and reads the view's counter only if the object still exists.
        if (!asked.IsCurrent()) return;
        // Fetched again because the client known when the question was asked may be gone by the
        // time the answer comes.
        LeaderboardManager* client = Leaderboard();
        if (!isConnected || !client) {
            ShowPanel(Panel::ServicesUnavailable);
            return;
        }
        ShowPanel(Panel::Leaderboard);
        RequestBoard(*client);
    });
}

void LeaderboardViewController::OnClose() {
    // Closing counts as a new showing too, so an answer that arrives afterwards finds its ticket
    // outdated and cannot open a panel.
    BeginShowing();
    // Clearing each row's own flag is what returns it to the pool. Hiding just the view would
    // leave the flags set, and the next board would create new rows below the old ones.
    for (LeaderboardItemController* row : listLeaderboardItemController) row->Owner().SetActive(false);
    if (canvasGroup) canvasGroup->alpha = 0;
    Owner().SetActive(false);
}

void LeaderboardViewController::OnClickConfirmButton() {
    PlayButtonClip();
    LeaderboardManager* leaderboard = Leaderboard();
    // The first confirm's answers are still on their way; a second chain would race it.
    if (leaderboard && leaderboard->IsWaitingForReply()) return;
    // Removes the message of the previous attempt before this one is judged. It comes after the
    // waiting check, so an ignored click leaves the panel untouched.
    HideError();
    if (!usernameInputField) return;
    // The name is taken as it was when confirmed; typing on while the service answers changes nothing.
    std::string typed = usernameInputField->text;
    // The name rule is checked locally first, so an unacceptable name gets its message without a
    // request, even when there is no client.
    if (!LeaderboardManager::IsAcceptableUsername(typed)) {
        ShowError(LeaderboardManager::InvalidUsernameMessage);
        return;
    }
    if (!leaderboard) {
        ShowPanel(Panel::ServicesUnavailable);
        return;
    }
    CheckConnected(*leaderboard, [this, asked = ThisShowing(), typed](bool isConnected) {
        if (!asked.IsCurrent()) return;
        LeaderboardManager* client = Leaderboard();
        if (!isConnected || !client) {
            ShowPanel(Panel::ServicesUnavailable);
            return;
        }
        // From here on the trimmed name is used throughout: shown in the field, looked up on the
        // board and saved. SetTextWithoutNotify changes the field without raising its change
        // event.
        std::string name = LeaderboardManager::TrimUsername(typed);
        usernameInputField->SetTextWithoutNotify(name);
        // Passes on the ticket of the confirm click instead of taking a new one, so the whole
        // chain belongs to the showing in which the player pressed the button.
        client->CheckUsernameExists(name, [this, asked, name](UsernameStatus status) {
            if (!asked.IsCurrent()) return;
            LeaderboardManager* client = Leaderboard();
            if (status == UsernameStatus::Unavailable || !client) {
                ShowPanel(Panel::ServicesUnavailable);
                return;
            }
            // The user-name panel stays open here, so the player can type another name and confirm
            // again.
            if (status == UsernameStatus::Exists) {
                ShowError(UsernameTakenMessage);
                return;
            }
            HideError();
            ShowPanel(Panel::Leaderboard);
            // Saved before the label reads the name back and before the board is requested,
            // because the rows are compared with the stored name.
            PlayerDataHandler::UpdateUserName(name);
            // A new name has no known rank, so "N/A. Anna" stands until a row with that name is
            // drawn.
            SetLocalUsername("N/A. " + PlayerDataHandler::GetUserName());
            // Not awaited: a failed post leaves the name saved here.
            client->SetPlayerLeaderboardData();
            RequestBoard(*client);
        });
    });
}

// Does not hide this view itself; the change to the home view is left to the view manager.
void LeaderboardViewController::OnClickCloseButton() {
    PlayButtonClip();
    if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::HOME_VIEW);
}

// Searches from the front, so after a close the rows are reused in the order they were created,
// which is also their order in the column. A returned row counts as free until it is activated:
// two calls without that in between give the same one.
LeaderboardItemController* LeaderboardViewController::GetLeaderboardItemController() {
    // A row's own flag, not its place in the hierarchy: with the board hidden every row would
    // look free and the same row would be handed out again and again.
    for (LeaderboardItemController* row : listLeaderboardItemController)
        if (!row->Owner().ActiveSelf()) return row;
    if (!contentTrans) return nullptr;
    // Created inactive so that a new row looks the same to the caller as a pooled one.
    engine::GameObject* object = engine::Templates::Instantiate(
        leaderboardItemTemplate, &contentTrans->Owner(), engine::Templates::Activation::Inactive);
    auto* row = object ? object->GetComponent<LeaderboardItemController>() : nullptr;
    if (!row) {
        engine::Debug::LogError("Leaderboard view: template '" + leaderboardItemTemplate + "' holds no row");
        // An object without the row component is of no use to the pool and would otherwise stay
        // behind in the list.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    listLeaderboardItemController.push_back(row);
    return row;
}

// The list is taken by value so that it lives in the coroutine's frame. A reference could outlive
// the caller's vector at the first wait.
engine::Routine LeaderboardViewController::CRCreateLeaderboardItems(
    std::vector<LeaderboardParams> listPlayerData) {
    const std::string userName = PlayerDataHandler::GetUserName();
    for (std::size_t i = 0; i < listPlayerData.size(); i++) {
        LeaderboardItemController* row = GetLeaderboardItemController();
        // Without a row the drawing ends here; going on would fail and log again for each
        // remaining entry.
        if (!row) co_return;
        // Marks the row as taken before the next pass asks the pool for one.
        row->Owner().SetActive(true);
        // The rank is the position in the list, index 0 being rank 1, so the entries have to
        // arrive already sorted.
        const int rank = static_cast<int>(i) + 1;
        const LeaderboardParams& entry = listPlayerData[i];
        row->OnSetup(rank, entry);
        if (entry.Username() == userName)
            // A char, not "#": GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
            SetLocalUsername('#' + std::to_string(rank) + ". " + entry.Username());
        // Waits after each row, so with 20 entries the last appears about 19 × 0.05 = 0.95 s after
        // the first.
        co_await engine::WaitForSeconds(RowIntervalSeconds);
    }
}

void LeaderboardViewController::RequestBoard(LeaderboardManager& leaderboard) {
    // The ticket is taken when the board is requested. The callers have just checked their own, so
    // it carries the same number.
    leaderboard.GetPlayerLeaderboardData([this, asked = ThisShowing()](std::vector<LeaderboardParams> board) {
        if (!asked.IsCurrent()) return;
        StartRoutine(CRCreateLeaderboardItems(std::move(board)));
    });
}

void LeaderboardViewController::BeginShowing() {
    // The number only rises, so a ticket from an earlier showing cannot match again. It works even
    // without a client, when there are no pending replies to drop.
    showing++;
    if (LeaderboardManager* leaderboard = Leaderboard()) leaderboard->DropPendingReplies();
}

// Each panel is compared with the one wanted, so showing one hides the other two, and None hides
// all three.
void LeaderboardViewController::ShowPanel(Panel panel) {
    SetShown(servicesUnavailablePanelTrans, panel == Panel::ServicesUnavailable);
    SetShown(setUsernamePanelTrans, panel == Panel::SetUsername);
    SetShown(leaderboardPanelTrans, panel == Panel::Leaderboard);
}

void LeaderboardViewController::ShowError(const std::string& message) {
    if (!usernameErrorText) return;
    usernameErrorText->text = message;
    usernameErrorText->Owner().SetActive(true);
}

void LeaderboardViewController::HideError() {
    if (usernameErrorText) usernameErrorText->Owner().SetActive(false);
}

void LeaderboardViewController::SetLocalUsername(const std::string& text) {
    if (localUsernameText) localUsernameText->text = text;
}

}  // namespace Varnholt
