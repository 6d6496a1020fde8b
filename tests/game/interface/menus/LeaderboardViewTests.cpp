/*
 * Drives the leaderboard view with taps, stepped frames and a local HTTP server, then checks the
 * panels, rows, error text and saved name that result. Without a saved name the view asks for one
 * and sends nothing; a confirmed name leads to a service check, a name check, and then a post and
 * a board read. With a saved name, showing the view starts the service check and the board read
 * follows its answer. The usual order is saved name and server answers, CreateGame, Show, then
 * waiting until the chain of requests has ended. The row widget's colours are checked alone,
 * without the server.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MenuBoardServer.h"
#include "MenuTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "interface/views/LeaderboardViewController.h"
#include "interface/widgets/LeaderboardItemController.h"

namespace Varnholt::MenuTest {
namespace {

// Seven players; "me" is third once sorted.
constexpr const char* sevenPlayers = "ann|12|0||1/5/2024|0\r\nbob|30\nme|20\ncy|5\ndee|8\n\neve|3\nfay|1\n";

class LeaderboardViewTest : public MenuTestBase {
protected:
    void SetUp() override {
        // The base has to run first: it resets the engine settings, so an address or code set
        // before it would be lost.
        MenuTestBase::SetUp();
        UseService(server.Url());
        engine::Settings::Set("leaderboard_private_code", writeCode);
        engine::Settings::Set("leaderboard_public_code", readCode);
    }
    static void UseService(const std::string& url) { engine::Settings::Set("leaderboard_service_url", url); }

    // Sets the view pointer that Confirm, Panels, Error and ShownRows read, so it comes before any
    // of them. It does not wait for answers, which lets a test look at the state between request
    // and reply.
    LeaderboardViewController* Show() {
        views->OnShowView(ViewType::LEADERBOARD_VIEW);
        view = views->LeaderboardViewController();
        return view;
    }
    // Every answer in, then long enough for a board of any test's size to be drawn.
    void Settle() {
        // An answer can start the next request in the frames that SettleHttp runs afterwards, so
        // one wait could return with a new request pending. A failed ASSERT leaves just this
        // helper, not the calling test, which carries on to its own checks.
        ASSERT_TRUE(SettleHttp());
        ASSERT_TRUE(SettleHttp()) << "a chained request";
        ASSERT_TRUE(SettleHttp()) << "a chained request";
        // Rows appear one after another, not in one frame. Sixty frames are one second of game
        // time, while seven rows need six steps of 0.06 s after the first, about 0.36 s.
        engine::Runtime::StepFrames(60, frame);
    }
    // The name as a paste would leave it in the field (typing cannot enter line breaks).
    void Confirm(const std::string& name) {
        view->usernameInputField->text = name;
        Tap(ConfirmButton());
    }
    engine::Button* ConfirmButton() const {
        return view->setUsernamePanelTrans->Owner()
            .FindChild("ConfirmButton")
            ->GetComponent<engine::Button>();
    }

    // Goes by visibility in the hierarchy, so rows that are kept in the list under a closed view
    // do not count. An entry joins both texts, as in "#1. bob 等级: 30".
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        for (LeaderboardItemController* row : view->listLeaderboardItemController)
            if (row->Owner().ActiveInHierarchy())
                rows.push_back(row->usernameText->text + " " + row->levelText->text);
        return rows;
    }
    static bool Shown(engine::RectTransform* rect) { return rect->Owner().ActiveInHierarchy(); }
    // Adds one word with a trailing space per visible panel, in a fixed order. Comparing the whole
    // string, such as "board ", therefore also proves that the other two panels are hidden.
    std::string Panels() const {
        std::string shown;
        if (Shown(view->servicesUnavailablePanelTrans)) shown += "unavailable ";
        if (Shown(view->setUsernamePanelTrans)) shown += "username ";
        if (Shown(view->leaderboardPanelTrans)) shown += "board ";
        return shown;
    }
    // Text left in a hidden label counts as no error.
    std::string Error() const {
        return view->usernameErrorText->Owner().ActiveInHierarchy() ? view->usernameErrorText->text : "";
    }

    // Outlives TearDown, which shuts the HTTP client down before the fixture's members are
    // destroyed.
    MenuBoardServer server;
    LeaderboardViewController* view = nullptr;
};

TEST_F(LeaderboardViewTest, ASavedNameSeesTheBoardOneRowAtATime) {
    PlayerDataHandler::UpdateUserName("me");
    server.SetBoard(sevenPlayers);
    CreateGame();
    Show();
    EXPECT_EQ(Panels(), "") << "all hidden until the service answers";
    EXPECT_EQ(view->localUsernameText->text, "#. me");
    // A single SettleHttp instead of Settle, to stop between the two requests: the first answer
    // brings up the panel, the second brings the rows.
    ASSERT_TRUE(SettleHttp());
    EXPECT_EQ(Panels(), "board ");
    ASSERT_TRUE(SettleHttp());
    EXPECT_EQ(ShownRows().size(), 1u) << "the first row comes with the board";
    // A step of 0.06 s must add exactly one row, so this loop fails both when rows come in a batch
    // and when they come too slowly.
    for (std::size_t rows = 2; rows <= 7; rows++) {
        engine::Runtime::Step(0.06f);
        EXPECT_EQ(ShownRows().size(), rows);
    }
    // Half a second more shows that nothing is added after the seventh row. The order is by level,
    // not by the order in the text: "me" with 20 comes second, behind bob with 30.
    engine::Runtime::StepFrames(30, frame);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"#1. bob 等级: 30", "#2. me 等级: 20",
                                                     "#3. ann 等级: 12", "#4. dee 等级: 8", "#5. cy 等级: 5",
                                                     "#6. eve 等级: 3", "#7. fay 等级: 1"}));
    EXPECT_EQ(view->localUsernameText->text, "#2. me");

    // The list is in rank order, so index 0 holds rank 1. A rank for which RankColor returns no
    // value must keep the template's own colour.
    for (std::size_t i = 0; i < 7; i++) {
        LeaderboardItemController* row = view->listLeaderboardItemController[i];
        glm::vec4 expected = LeaderboardItemController::RankColor(static_cast<int>(i) + 1)
                                 .value_or(row->usernameTemplateColor);
        EXPECT_EQ(row->usernameText->color, expected) << "rank " << i + 1;
        EXPECT_EQ(row->levelText->color, expected) << "rank " << i + 1;
    }
}

TEST_F(LeaderboardViewTest, ShowingAgainReusesTheRows) {
    PlayerDataHandler::UpdateUserName("zed");
    server.SetBoard(sevenPlayers);
    CreateGame();
    Show();
    Settle();
    // A copy of the row pointers. Comparing it after the second showing tests for the same
    // objects, not merely equal texts.
    std::vector<LeaderboardItemController*> rows = view->listLeaderboardItemController;
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(view->localUsernameText->text, "#. zed") << "not on the board";

    views->OnShowView(ViewType::HOME_VIEW);
    // The rows still exist at this point; they are hidden because the view above them is closed.
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(view->canvasGroup->alpha, 0.0f);
    Show();
    Settle();
    EXPECT_EQ(view->listLeaderboardItemController, rows);
    EXPECT_EQ(ShownRows().size(), 7u);
    EXPECT_EQ(ShownRows().front(), "#1. bob 等级: 30");
}

struct RankCase {
    int rank;
    glm::vec4 color;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter in messages,
// in place of a dump of its bytes.
void PrintTo(const RankCase& value, std::ostream* out) {
    *out << "rank " << value.rank;
}

class RankColourTest : public MenuTestBase, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankColourTest, BothTextsTakeTheRanksColour) {
    // This test does not call CreateGame, so it registers the row template itself before creating
    // a row from it.
    LeaderboardItemController::RegisterTemplate();
    auto* row = engine::Templates::Instantiate(LeaderboardItemController::TemplateName)
                    ->GetComponent<LeaderboardItemController>();
    // A row that once had rank 1 and now has another keeps nothing of the red.
    row->OnSetup(1, LeaderboardParams("ann", 12));
    row->OnSetup(GetParam().rank, LeaderboardParams("bob", 30));
    // A char, not "#": GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
    EXPECT_EQ(row->usernameText->text, '#' + std::to_string(GetParam().rank) + ". bob");
    EXPECT_EQ(row->levelText->text, "等级: 30");
    EXPECT_EQ(row->usernameText->color, GetParam().color);
    EXPECT_EQ(row->levelText->color, GetParam().color);
    EXPECT_EQ(row->GetTransform().localScale, glm::vec3(1.0f));
}

// The shipped row's texts are white.
INSTANTIATE_TEST_SUITE_P(LeaderboardItem, RankColourTest,
                         ::testing::Values(RankCase{1, {1, 0, 0, 1}},
                                           RankCase{2, {1, 235.0f / 255, 4.0f / 255, 1}},
                                           RankCase{3, {0, 0, 1, 1}}, RankCase{4, {0, 1, 0, 1}},
                                           RankCase{5, {1, 0, 1, 1}}, RankCase{6, {1, 1, 1, 1}}),
                         [](const auto& info) { return "Rank" + std::to_string(info.param.rank); });

// The reads are answered in the order the view makes them. With {200, 500} and no saved name, the
// service check succeeds and the name check that follows it fails.
struct UnavailableCase {
    const char* name;
    bool nameSaved;                   // shown with a saved name, else the typed name "Kai" is confirmed
    bool refused;                     // nobody listens at the service's port
    std::vector<int> scriptedStatus;  // answers of the reads, in order
};

void PrintTo(const UnavailableCase& value, std::ostream* out) {
    *out << value.name;
}

class UnavailableTest : public LeaderboardViewTest, public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(UnavailableTest, AFailedReadShowsTheUnavailablePanel) {
    const UnavailableCase& c = GetParam();
    if (c.nameSaved) PlayerDataHandler::UpdateUserName("me");
    // Replaces the address that SetUp stored, and does so before CreateGame starts the services.
    if (c.refused) UseService("http://127.0.0.1:" + std::to_string(RefusingPort()));
    for (int status : c.scriptedStatus) server.Script(status, status < 400 ? "ann|12\n" : "oops");
    CreateGame();
    Show();
    // Without a saved name nothing has been requested yet; the scripted answers are used up by the
    // reads that this confirm starts.
    if (!c.nameSaved) {
        Settle();
        Confirm("Kai");
    }
    Settle();
    EXPECT_EQ(Panels(), "unavailable ");
    EXPECT_TRUE(view->listLeaderboardItemController.empty());
    // A typed name may be saved only after the checks succeed, so a failure at either check must
    // leave no name stored and nothing posted.
    EXPECT_EQ(PlayerDataHandler::GetUserName(), c.nameSaved ? "me" : "") << "no name saved";
    EXPECT_TRUE(server.Posts().empty());
}

INSTANTIATE_TEST_SUITE_P(LeaderboardView, UnavailableTest,
                         ::testing::Values(UnavailableCase{"ShowingWithServerError", true, false, {500}},
                                           UnavailableCase{"ShowingWithNobodyListening", true, true, {}},
                                           UnavailableCase{"ConfirmWithServerError", false, false, {503}},
                                           UnavailableCase{
                                               "ConfirmWhenTheNameCheckFails", false, false, {200, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string typed;
    std::string saved;  // empty: refused by the name rule
};

void PrintTo(const NameCase& value, std::ostream* out) {
    *out << value.name;
}

class NameRuleTest : public LeaderboardViewTest, public ::testing::WithParamInterface<NameCase> {};

// One body serves both outcomes, told apart by whether the case has a saved name. The board's one
// entry, "zed", matches none of the typed names, so a refusal here comes from the name rule and
// not from a name already taken.
TEST_P(NameRuleTest, OnlyAcceptableNamesReachTheService) {
    const NameCase& c = GetParam();
    server.SetBoard("zed|4\n");
    CreateGame();
    Show();
    EXPECT_EQ(Panels(), "username ");
    EXPECT_EQ(view->localUsernameText->text, "");
    Confirm(c.typed);
    Settle();
    if (c.saved.empty()) {
        EXPECT_EQ(Error(), "Please Choose A Different Username !");
        EXPECT_EQ(Panels(), "username ");
        // The count starts with the server, so zero also proves that showing the view without a
        // saved name made no read.
        EXPECT_EQ(server.Reads(), 0) << "nothing asked of the service";
        EXPECT_EQ(PlayerDataHandler::GetUserName(), "");
        return;
    }
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(Panels(), "board ");
    EXPECT_EQ(PlayerDataHandler::GetUserName(), c.saved);
    EXPECT_EQ(view->usernameInputField->text, c.saved) << "the trimmed name is written back";
    // The server records a post but does not add it to its board, so the new name is not found
    // there and "N/A" stands in place of a rank.
    EXPECT_EQ(view->localUsernameText->text, "N/A. " + c.saved);
    // Posts are kept as they came in the address, still escaped, so the expected name must be
    // escaped too; the space in "a_b.c d" depends on this.
    EXPECT_EQ(server.Posts(), std::vector<std::string>{LeaderboardManager::EscapeUrl(c.saved) + "/" +
                                                       std::to_string(PlayerDataHandler::GetCurrentLevel())});
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"#1. zed 等级: 4"});
}

// The bar separates fields and line breaks separate entries in the board text, so a name holding
// either could not be read back whole. Spaces are treated by position: a trailing one is trimmed,
// a leading one makes the name invalid.
INSTANTIATE_TEST_SUITE_P(
    LeaderboardView, NameRuleTest,
    ::testing::Values(NameCase{"TwoLetters", "Ab", "Ab"}, NameCase{"OneLetter", "A", ""},
                      NameCase{"LeadingSpace", " Ab", ""}, NameCase{"LeadingDigit", "1ab", ""},
                      NameCase{"AccentedLetter", "Renée", ""},
                      NameCase{"TrailingSpaceIsTrimmed", "Ann ", "Ann"},
                      NameCase{"InnerMarks", "a_b.c d", "a_b.c d"}, NameCase{"VerticalBar", "A|b", ""},
                      NameCase{"LineFeed", "ab\ncd", ""}, NameCase{"CarriageReturn", "ab\r", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardViewTest, ATakenNameIsRefusedAndThePlayerTriesAgain) {
    server.SetBoard("ann|12\nBob|3\n");
    CreateGame();
    Show();
    // Typed through the field, as a player would.
    Tap(view->usernameInputField);
    engine::Input::InjectText("ann");
    // Gives the field a frame to take in the typed text before the button is pressed.
    engine::Runtime::Step(frame);
    Tap(ConfirmButton());
    Settle();
    EXPECT_EQ(Error(), "The Username Already Exists !");
    EXPECT_EQ(Panels(), "username ");
    EXPECT_EQ(PlayerDataHandler::GetUserName(), "");

    // Also shows that a refusal leaves the panel usable: the second try works in the same showing.
    Confirm("Ann");  // letter case makes it another name
    Settle();
    EXPECT_EQ(PlayerDataHandler::GetUserName(), "Ann");
    EXPECT_EQ(Panels(), "board ");
}

TEST_F(LeaderboardViewTest, TheFirstPlayerCanRegisterOnAnEmptyBoard) {
    server.SetBoard("");
    CreateGame();
    Show();
    Confirm("Kai");
    Settle();
    EXPECT_EQ(PlayerDataHandler::GetUserName(), "Kai");
    EXPECT_EQ(server.Posts().size(), 1u);
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(view->localUsernameText->text, "N/A. Kai") << "an empty board leaves the own text";
}

// Runs frames, waiting on the wall clock between them (bounded), until the server has seen
// `reads` board reads: a chained read goes out only once the frame loop has the earlier answer.
bool ServerSaw(MenuBoardServer& server, int reads) {
    // SettleHttp would not do here, since a held read stays pending until its time limit. Callers
    // assert the result, so a request that never arrives fails the test after ten seconds instead
    // of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Reads() < reads) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Game time moves one frame per loop whatever the real wait was, so it may run faster than
        // the wall clock.
        engine::Runtime::Step(frame);
    }
    return true;
}

TEST_F(LeaderboardViewTest, AConfirmWhileACheckIsPendingIsIgnored) {
    server.SetBoard("zed|4\n");
    CreateGame();
    Show();
    // Showing without a saved name makes no read, so the first one held is the service check
    // started by the confirm below.
    server.Hold();
    Confirm("Kai");
    ASSERT_TRUE(ServerSaw(server, 1));
    // This also overwrites the field while "Kai" is being checked. The saved name must be the one
    // taken at the first confirm, not what the field holds when the answers arrive.
    Confirm("Lee");
    Tap(ConfirmButton());
    EXPECT_EQ(engine::Http::PendingCount(), 1) << "no second check went out";
    server.Release();
    Settle();
    EXPECT_EQ(PlayerDataHandler::GetUserName(), "Kai") << "the name that was checked";
    EXPECT_EQ(server.Posts(), std::vector<std::string>{"Kai/1"});
    EXPECT_EQ(server.Reads(), 3) << "service check, name check, board";
    EXPECT_EQ(ShownRows().size(), 1u);
}

TEST_F(LeaderboardViewTest, AnswersForAnEarlierShowingAreDropped) {
    PlayerDataHandler::UpdateUserName("me");
    server.SetBoard(sevenPlayers);
    CreateGame();
    // Set before Show, because with a saved name the view sends its service check at once.
    server.Hold();
    Show();
    ASSERT_TRUE(ServerSaw(server, 1));
    Show();  // closes and shows again: a second check goes out
    ASSERT_TRUE(ServerSaw(server, 2));
    // Lets both service checks be answered. If the first were still acted on, a second board read
    // would follow, giving four reads instead of three.
    server.Release();
    Settle();
    EXPECT_EQ(server.Reads(), 3) << "two service checks, one board";
    EXPECT_EQ(view->listLeaderboardItemController.size(), 7u) << "the board was drawn once";
    EXPECT_EQ(ShownRows().size(), 7u);
}

TEST_F(LeaderboardViewTest, AnAnswerAfterClosingChangesNothing) {
    PlayerDataHandler::UpdateUserName("me");
    server.SetBoard(sevenPlayers);
    CreateGame();
    server.Hold(2);  // the service check is answered, the board is kept on its way
    Show();
    // Stepping frames inside ServerSaw is what delivers the first answer and so sends the board
    // read; once it returns true, that read is waiting at the server.
    ASSERT_TRUE(ServerSaw(server, 2));
    views->OnShowView(ViewType::HOME_VIEW);
    server.Release();
    Settle();
    // Rows created from the late board would show up in this list even though the view is hidden.
    EXPECT_TRUE(view->listLeaderboardItemController.empty());
    EXPECT_FALSE(view->Owner().ActiveSelf());
}

TEST_F(LeaderboardViewTest, CloseButtonReturnsHome) {
    CreateGame();
    Show();
    // Goes through the real button, so its wiring to the view manager is tested along with the
    // change of view.
    Tap(view->Owner().FindChild("CloseButton")->GetComponent<engine::Button>());
    EXPECT_EQ(views->ActiveViewType(), ViewType::HOME_VIEW);
    EXPECT_FALSE(view->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Varnholt::MenuTest
