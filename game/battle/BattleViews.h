#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "foundation/Enums.h"

namespace Varnholt {

// What the level flow asks of the battle screen. The in-game view implements it; until then (and
// in tests) a recording stand-in takes the calls.
class IIngameView {
public:
    virtual ~IIngameView() = default;
    // One progress item per map, in map order.
    virtual void CreateMapItem(int enemyAmount, bool firstItem, bool lastItem) = 0;
    virtual void SetupSkillButton(float healingSkillCooldown, float slammingSkillCooldown,
                                  float lightningSkillCooldown) = 0;
    virtual void UpdateDeployedFighter(int current, int total) = 0;
    // After every enemy death: the active enemies left on the current map.
    virtual void UpdateDesroyedEnemy(int currentMap, int activeEnemies) = 0;
    // Starts the warning and the countdown that ends in IngameManager::HandleCountdownFinished.
    virtual void HandleAllPlayerFighterDestroyed() = 0;
    virtual void CreateCashEffect(int amount, glm::vec3 worldPos) = 0;
};

// Shows one view at a time, closing the current one (the view manager).
class IViewShower {
public:
    virtual ~IViewShower() = default;
    virtual void OnShowView(ViewType viewType) = 0;
};

// Posts the saved user name with the saved level; the reply is not looked at.
class ILeaderboardPoster {
public:
    virtual ~ILeaderboardPoster() = default;
    virtual void SetPlayerLeaderboardData() = 0;
};

// What the rest of the game may ask of the running level, without including the battle: a revive
// paid for by a rewarded video, or the end when the video was not watched.
class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;
    virtual void SetContinueGame() = 0;
    virtual void GameOver() = 0;
};

// The running level (the in-game manager), or null when no battle runs.
ILevelFlow* CurrentLevelFlow();

// Remembers every call, in order, so tests and headless runs can see what the screens were told.
class RecordingBattleViews : public IIngameView, public IViewShower, public ILeaderboardPoster {
public:
    struct MapItem {
        int enemyAmount = 0;
        bool firstItem = false;
        bool lastItem = false;
    };
    struct SkillButtons {
        float healing = 0, slamming = 0, lightning = 0;
    };
    struct Count {
        int first = 0, second = 0;  // current/total, or map/active enemies
    };
    struct CashEffect {
        int amount = 0;
        glm::vec3 worldPos{0.0f};
    };

    void CreateMapItem(int enemyAmount, bool firstItem, bool lastItem) override {
        mapItems.push_back({enemyAmount, firstItem, lastItem});
    }
    void SetupSkillButton(float healing, float slamming, float lightning) override {
        skillButtons.push_back({healing, slamming, lightning});
    }
    void UpdateDeployedFighter(int current, int total) override {
        deployedFighter.push_back({current, total});
    }
    void UpdateDesroyedEnemy(int currentMap, int activeEnemies) override {
        destroyedEnemy.push_back({currentMap, activeEnemies});
    }
    void HandleAllPlayerFighterDestroyed() override { allPlayerFighterDestroyed++; }
    void CreateCashEffect(int amount, glm::vec3 worldPos) override {
        cashEffects.push_back({amount, worldPos});
    }
    void OnShowView(ViewType viewType) override { shownViews.push_back(viewType); }
    void SetPlayerLeaderboardData() override { leaderboardPosts++; }

    void Clear() { *this = RecordingBattleViews(); }

    std::vector<MapItem> mapItems;
    std::vector<SkillButtons> skillButtons;
    std::vector<Count> deployedFighter;
    std::vector<Count> destroyedEnemy;
    int allPlayerFighterDestroyed = 0;
    std::vector<CashEffect> cashEffects;
    std::vector<ViewType> shownViews;
    int leaderboardPosts = 0;
};

// Where the battle finds its screens. Each seam falls back to the shared recording stand-in, so the
// battle runs with no interface at all. The real views install themselves and clear the seam when
// they go away.
class BattleViews {
public:
    static IIngameView& IngameView() { return ingameView ? *ingameView : StandIn(); }
    static IViewShower& ViewShower() { return viewShower ? *viewShower : StandIn(); }
    static ILeaderboardPoster& Leaderboard() { return leaderboard ? *leaderboard : StandIn(); }

    static void SetIngameView(IIngameView* view) { ingameView = view; }
    static void SetViewShower(IViewShower* shower) { viewShower = shower; }
    static void SetLeaderboard(ILeaderboardPoster* poster) { leaderboard = poster; }

    static RecordingBattleViews& StandIn() {
        static RecordingBattleViews standIn;
        return standIn;
    }

    // Back to the stand-in, with its record cleared.
    static void ResetForTests() {
        ingameView = nullptr;
        viewShower = nullptr;
        leaderboard = nullptr;
        StandIn().Clear();
    }

private:
    static inline IIngameView* ingameView = nullptr;
    static inline IViewShower* viewShower = nullptr;
    static inline ILeaderboardPoster* leaderboard = nullptr;
};

}  // namespace Varnholt
