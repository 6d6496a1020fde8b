/*
 * Creates the game's views from their templates, keeps them in numbered slots and shows one at a
 * time. The first manager to wake becomes the shared instance, survives scene changes and
 * registers itself with BattleViews as the one who shows views; later copies destroy themselves. A
 * slot's number is its ViewType value, and next to each view pointer stands a reference to its
 * object, so a view whose object is gone reads as nullptr. Templates have to be registered before
 * Awake builds from them.
 */
#include "interface/views/ViewManager.h"

#include <memory>
#include <string_view>

#include "engine/Debug.h"
#include "engine/EventSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "foundation/RecordFields.h"
#include "interface/views/DailyRewardViewController.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/LeaderboardViewController.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ReviveViewController.h"
#include "platform/login/ILoginUtils.h"

namespace Varnholt {
namespace {

// The designers' values for the UI event system (resources/UI/EventSystem.json).
struct EventSystemSettings {
    static constexpr std::string_view ClassName = "EventSystemSettings";
    static constexpr const char* AssetName = "UI/EventSystem";

    int pixelDragThreshold = 10;  // pixels [Limit: 0..1000]
    void Read(engine::AssetReader& reader) {
        records::ReportUnknownFields(reader, {"pixelDragThreshold"});
        records::ReadInt(reader, "pixelDragThreshold", pixelDragThreshold, 0, 1000);
    }
};

void RegisterEventSystemTemplate() {
    engine::Templates::Register(ViewManager::EventSystemTemplateName, [](engine::GameObject& root) {
        // Loaded when the event system is created, not at registration, so registering the
        // template alone reads no settings.
        auto settings = engine::Resources::LoadOrDefault<EventSystemSettings>(EventSystemSettings::AssetName,
                                                                              "ViewManager");
        root.AddComponent<engine::EventSystem>()->pixelDragThreshold = settings->pixelDragThreshold;
    });
}

// Maps a view type to its array index, or to -1 when it lies outside 0 to ViewCount - 1; ViewCount
// itself already gives -1. Callers must test for a negative result before indexing.
int Slot(ViewType viewType) {
    int value = static_cast<int>(viewType);
    return value >= 0 && value < ViewManager::ViewCount ? value : -1;
}

// Gives nullptr for an empty slot and also for a view of another class, so the typed getters
// cannot return a wrongly cast pointer.
template <class View>
View* As(BaseViewController* view) {
    return dynamic_cast<View*>(view);
}

}  // namespace

ViewManager::ViewManager()
    : homeViewTemplate(Varnholt::HomeViewController::TemplateName),
      leaderboardViewTemplate(Varnholt::LeaderboardViewController::TemplateName),
      dailyRewardViewTemplate(Varnholt::DailyRewardViewController::TemplateName),
      loadingViewTemplate(Varnholt::LoadingViewController::TemplateName),
      ingameViewTemplate(Varnholt::IngameViewController::TemplateName),
      reviveViewTemplate(Varnholt::ReviveViewController::TemplateName),
      endGameViewTemplate(Varnholt::EndGameViewController::TemplateName),
      fighterViewTemplate(Varnholt::FighterViewController::TemplateName) {}

// Awake relies on this clearing too: once the old manager's object is gone, a new one finds no
// instance and can take over.
ViewManager* ViewManager::Instance() {
    // The object can only vanish under a test's engine reset; never hand out a dangling pointer.
    if (instance && !instanceObject) instance = nullptr;
    return instance;
}

void ViewManager::RegisterTemplates() {
    struct Entry {
        const char* name;
        void (*registerTemplate)();
    };
    // Each template name goes with the function that registers it. A view added to BuildViews
    // needs an entry here as well, or there may be no template to instantiate for its slot.
    const Entry entries[] = {
        {Varnholt::HomeViewController::TemplateName, &Varnholt::HomeViewController::RegisterTemplate},
        {Varnholt::LeaderboardViewController::TemplateName,
         &Varnholt::LeaderboardViewController::RegisterTemplate},
        {Varnholt::DailyRewardViewController::TemplateName,
         &Varnholt::DailyRewardViewController::RegisterTemplate},
        {Varnholt::LoadingViewController::TemplateName, &Varnholt::LoadingViewController::RegisterTemplate},
        {Varnholt::IngameViewController::TemplateName, &Varnholt::IngameViewController::RegisterTemplate},
        {Varnholt::ReviveViewController::TemplateName, &Varnholt::ReviveViewController::RegisterTemplate},
        {Varnholt::EndGameViewController::TemplateName, &Varnholt::EndGameViewController::RegisterTemplate},
        {Varnholt::FighterViewController::TemplateName, &Varnholt::FighterViewController::RegisterTemplate},
        {EventSystemTemplateName, &RegisterEventSystemTemplate},
    };
    // Names already registered are skipped, so calling this again is harmless and a template put
    // in earlier under the same name stays in use.
    for (const Entry& entry : entries)
        if (!engine::Templates::Has(entry.name)) entry.registerTemplate();
}

engine::GameObject* ViewManager::PlaceInScene() {
    // Must come before the component is added, because Awake instantiates these templates.
    RegisterTemplates();
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    object->AddComponent<ViewManager>();
    return object;
}

void ViewManager::Awake() {
    // A copy that came with a later scene: it must not start the SDK again nor build views.
    if (Instance() && instance != this) {
        engine::Destroy(&Owner());
        return;
    }
    // Pointer and object reference are set together; Instance() needs the second to notice that
    // the first has gone stale.
    instance = this;
    instanceObject = engine::ObjectRef(&Owner());
    Owner().MarkDontDestroyOnLoad();
    BattleViews::SetViewShower(this);

    // The SDK is started before the access token is asked for below. Without a login utility both
    // steps are skipped and the views are still built.
    if (ILoginUtils* login = GetArchitecture().GetUtility<ILoginUtils>())
        login->InitSDK();
    else
        engine::Debug::LogError(
            "ViewManager: no login utility is registered; the platform SDK is not started");
    // Asked only for its side effect: the login utility records the account id.
    if (ILoginUtils* login = GetArchitecture().GetUtility<ILoginUtils>()) login->GetAccessToken();

    // A manager that already has children builds nothing, which avoids a second set of views; its
    // slots are then filled through the Set methods.
    if (GetTransform().ChildCount() > 0) return;
    BuildViews();
}

void ViewManager::BuildViews() {
    // The order must match the values of ViewType, since Slot turns a type straight into an index,
    // and also the fixed numbers in the getters and setters below.
    const std::string* templates[ViewCount] = {
        &homeViewTemplate,   &leaderboardViewTemplate, &dailyRewardViewTemplate, &loadingViewTemplate,
        &ingameViewTemplate, &reviveViewTemplate,      &endGameViewTemplate,     &fighterViewTemplate,
    };
    for (int slot = 0; slot < ViewCount; slot++) {
        const std::string& name = *templates[slot];
        engine::GameObject* object = engine::Templates::Instantiate(name, &Owner());
        if (!object) continue;  // the engine has reported the missing template
        object->SetName(name);
        auto* view = object->GetComponent<BaseViewController>();
        if (!view) {
            engine::Debug::LogError("ViewManager: template '" + name + "' holds no view");
            // Without a controller nothing could close this object later, so it is switched off
            // now and its slot is left unfilled.
            object->SetActive(false);
            continue;
        }
        Store(slot, view);
        // Brings the view into its closed state before anything is shown; ReviveViewController,
        // for one, deactivates its object here.
        view->OnClose();
    }
    // A child of the manager like the views, so it lasts across scene changes with them.
    if (engine::GameObject* events = engine::Templates::Instantiate(eventSystemTemplate, &Owner()))
        events->SetName(eventSystemTemplate);
}

void ViewManager::OnShowView(ViewType viewType) {
    // Closing comes before the type is checked, so an out-of-range type closes the current view
    // and opens none. Showing the current type again closes and reopens it. The object reference
    // is tested as well because the controller pointer alone does not tell whether the view still
    // exists.
    if (currentViewController && currentViewObject) currentViewController->OnClose();
    int slot = Slot(viewType);
    if (slot < 0) return;
    BaseViewController* view = Live(slot);
    if (!view) {
        engine::Debug::LogError("ViewManager: there is no view of type " + std::to_string(slot) + " to show");
        return;
    }
    // Activated before OnShow, since routines started there may depend on it: the revive button's
    // pulse ends at once on an inactive object.
    view->Owner().SetActive(true);
    view->OnShow();
    // Recorded only after OnShow returns, so IsShowing called from inside OnShow still compares
    // with the earlier type.
    activeViewType = viewType;
    currentViewController = view;
    currentViewObject = engine::ObjectRef(&view->Owner());
}

BaseViewController* ViewManager::View(ViewType viewType) const {
    int slot = Slot(viewType);
    return slot < 0 ? nullptr : Live(slot);
}

// The type alone is not enough: activeViewType keeps its value after the view is closed, so the
// object must be active too.
bool ViewManager::IsShowing(ViewType viewType) const {
    if (activeViewType != viewType) return false;
    BaseViewController* view = View(viewType);
    return view && view->Owner().ActiveInHierarchy();
}

// Expects a slot already checked against the range; it does no check of its own.
BaseViewController* ViewManager::Live(int slot) const {
    return viewObjects[slot] ? views[slot] : nullptr;
}

// A null view empties the slot. The view held before is neither closed nor destroyed.
void ViewManager::Store(int slot, BaseViewController* view) {
    views[slot] = view;
    viewObjects[slot] = view ? engine::ObjectRef(&view->Owner()) : engine::ObjectRef();
}

Varnholt::HomeViewController* ViewManager::HomeViewController() const {
    // The class name needs its namespace here, because inside ViewManager the method of the same
    // name hides it.
    return As<Varnholt::HomeViewController>(Live(0));
}
Varnholt::LeaderboardViewController* ViewManager::LeaderboardViewController() const {
    return As<Varnholt::LeaderboardViewController>(Live(1));
}
Varnholt::DailyRewardViewController* ViewManager::DailyRewardViewController() const {
    return As<Varnholt::DailyRewardViewController>(Live(2));
}
Varnholt::LoadingViewController* ViewManager::LoadingViewController() const {
    return As<Varnholt::LoadingViewController>(Live(3));
}
Varnholt::IngameViewController* ViewManager::IngameViewController() const {
    return As<Varnholt::IngameViewController>(Live(4));
}
Varnholt::ReviveViewController* ViewManager::ReviveViewController() const {
    return As<Varnholt::ReviveViewController>(Live(5));
}
Varnholt::EndGameViewController* ViewManager::EndGameViewController() const {
    return As<Varnholt::EndGameViewController>(Live(6));
}
Varnholt::FighterViewController* ViewManager::FighterViewController() const {
    return As<Varnholt::FighterViewController>(Live(7));
}

void ViewManager::SetHomeViewController(Varnholt::HomeViewController* view) {
    Store(0, view);
}
void ViewManager::SetLeaderboardViewController(Varnholt::LeaderboardViewController* view) {
    Store(1, view);
}
void ViewManager::SetDailyRewardViewController(Varnholt::DailyRewardViewController* view) {
    Store(2, view);
}
void ViewManager::SetLoadingViewController(Varnholt::LoadingViewController* view) {
    Store(3, view);
}
void ViewManager::SetIngameViewController(Varnholt::IngameViewController* view) {
    Store(4, view);
}
void ViewManager::SetReviveViewController(Varnholt::ReviveViewController* view) {
    Store(5, view);
}
void ViewManager::SetEndGameViewController(Varnholt::EndGameViewController* view) {
    Store(6, view);
}
void ViewManager::SetFighterViewController(Varnholt::FighterViewController* view) {
    Store(7, view);
}

void ViewManager::OnDestroy() {
    // A rejected copy ends here too, and must not clear the instance that is still in use.
    if (instance != this) return;
    // Unregisters only itself, so another shower set in the meantime stays in place.
    if (&BattleViews::ViewShower() == this) BattleViews::SetViewShower(nullptr);
    ResetForTests();
}

void ViewManager::ResetForTests() {
    // Has to run before `instance` is cleared, as the comparison needs it. The manager's object is
    // not destroyed, only forgotten.
    if (instance && &BattleViews::ViewShower() == instance) BattleViews::SetViewShower(nullptr);
    instance = nullptr;
    instanceObject = {};
}

}  // namespace Varnholt
