#pragma once

#include <array>
#include <string>

#include "battle/BattleViews.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/Enums.h"

namespace Varnholt {

class BaseViewController;
class HomeViewController;
class LeaderboardViewController;
class DailyRewardViewController;
class LoadingViewController;
class IngameViewController;
class ReviveViewController;
class EndGameViewController;
class FighterViewController;

// Owns the eight views and shows one at a time. The first manager is kept across scene loads;
// at its creation it starts the platform SDK, asks for the account's access token and builds the
// views (inactive) and the UI event system from their templates as its children. A copy that comes
// with a later scene destroys itself before doing anything else.
//
// It is also the battle's view shower: the level flow's OnShowView reaches this manager.
class ViewManager : public engine::Behaviour, public CoreController, public IViewShower {
public:
    static constexpr const char* ObjectName = "ViewManager";
    static constexpr const char* EventSystemTemplateName = "EventSystem";
    static constexpr int ViewCount = 8;

    // --- Scene fields: the templates, in the order the views are built.
    std::string homeViewTemplate;
    std::string leaderboardViewTemplate;
    std::string dailyRewardViewTemplate;
    std::string loadingViewTemplate;
    std::string ingameViewTemplate;
    std::string reviveViewTemplate;
    std::string endGameViewTemplate;
    std::string fighterViewTemplate;
    std::string eventSystemTemplate = EventSystemTemplateName;

    ViewManager();

    // The surviving manager; nullptr before the first one is created.
    static ViewManager* Instance();

    // Registers the game's view and event-system templates that nobody registered yet.
    static void RegisterTemplates();
    // The manager object a scene holds (with no children), its templates registered first. In any
    // scene but the first it destroys itself at once.
    static engine::GameObject* PlaceInScene();

    // Closes the current view, then activates and shows the view of this type; the current type
    // closes and shows again. A value that names no view only closes the current one.
    void OnShowView(ViewType viewType) override;

    // The live views; nullptr until built, or when a template gave a view of another class.
    Varnholt::HomeViewController* HomeViewController() const;
    Varnholt::LeaderboardViewController* LeaderboardViewController() const;
    Varnholt::DailyRewardViewController* DailyRewardViewController() const;
    Varnholt::LoadingViewController* LoadingViewController() const;
    Varnholt::IngameViewController* IngameViewController() const;
    Varnholt::ReviveViewController* ReviveViewController() const;
    Varnholt::EndGameViewController* EndGameViewController() const;
    Varnholt::FighterViewController* FighterViewController() const;
    void SetHomeViewController(Varnholt::HomeViewController* view);
    void SetLeaderboardViewController(Varnholt::LeaderboardViewController* view);
    void SetDailyRewardViewController(Varnholt::DailyRewardViewController* view);
    void SetLoadingViewController(Varnholt::LoadingViewController* view);
    void SetIngameViewController(Varnholt::IngameViewController* view);
    void SetReviveViewController(Varnholt::ReviveViewController* view);
    void SetEndGameViewController(Varnholt::EndGameViewController* view);
    void SetFighterViewController(Varnholt::FighterViewController* view);
    // The view of a type, whatever its class; nullptr for a value that names no view.
    BaseViewController* View(ViewType viewType) const;

    // The type of the view shown last; HOME_VIEW before any show.
    ViewType ActiveViewType() const { return activeViewType; }
    void SetActiveViewType(ViewType value) { activeViewType = value; }
    // True while the view of this type is the one shown last and its object is active.
    bool IsShowing(ViewType viewType) const;

    void Awake() override;
    void OnDestroy() override;

    // Forgets the instance; the engine's own reset destroys the object.
    static void ResetForTests();

private:
    void BuildViews();
    BaseViewController* Live(int slot) const;
    void Store(int slot, BaseViewController* view);

    std::array<BaseViewController*, ViewCount> views{};
    std::array<engine::ObjectRef, ViewCount> viewObjects;
    ViewType activeViewType = ViewType::HOME_VIEW;
    BaseViewController* currentViewController = nullptr;
    engine::ObjectRef currentViewObject;

    static inline ViewManager* instance = nullptr;
    static inline engine::ObjectRef instanceObject;
};

}  // namespace Varnholt
