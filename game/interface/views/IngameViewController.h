#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleViews.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"
#include "interface/views/BaseViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Varnholt {

class FighterSlotController;
class IngameManager;
class MapItemController;
class SkillButtonController;

// The battle screen. Every frame it turns the player's press, drag and release into the level
// flow's deploy and skill calls; the level flow in turn tells it about maps, deploys, destroyed
// enemies, cash drops and the loss of every fighter. It installs itself as the battle's in-game
// view when it is created.
//
// Input is taken only while the level is playing, the camera rig stands still and the game is not
// paused. When that gate closes in the middle of a drag the drag is dropped: the markers hide and
// the selection clears, as they do on every release and whenever the view is shown, so a stale
// selection can never deploy later past a cooldown or the blocked bar.
class IngameViewController : public BaseViewController, public IIngameView {
public:
    static constexpr const char* TemplateName = "IngameView";
    static constexpr const char* SlotTemplateName = "IngameView/FighterSlot";
    static constexpr const char* MapItemTemplateName = "IngameView/MapItem";
    static constexpr const char* LevelTextPrefix = "等级: ";
    static constexpr float CountdownSeconds = 5.0f;
    static constexpr float WarningFadeSeconds = 0.5f;
    static constexpr float CashTargetOffset = 50.0f;  // canvas units left of the cash icon
    // The deploy bar: slots of FighterSlotController::Size with these gaps, up to the widest bar.
    static constexpr float SlotSpacing = 20.0f;
    static constexpr float SlotBarPadding = 25.0f;  // each side
    static constexpr float SlotBarMaxWidth = 1200.0f;

    static void RegisterTemplate();
    // The width of a bar of `slots` slots: 220 for one, 1170 for six, 1200 from seven on.
    static float SlotBarWidth(int slots);

    // --- Set by the template.
    engine::Text* levelText = nullptr;
    engine::Text* cashText = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Text* deployedFighterText = nullptr;
    engine::Image* countdownSlider = nullptr;
    engine::ScrollRect* slotScrollRect = nullptr;
    engine::CanvasGroup* warningPanel = nullptr;
    engine::RectTransform* ingameViewTrans = nullptr;
    engine::RectTransform* cashImageTrans = nullptr;
    engine::RectTransform* mapItemTrans = nullptr;
    engine::RectTransform* blockedPanelTrans = nullptr;
    engine::RectTransform* tutorialPanelTrans = nullptr;
    SkillButtonController* healingSkillButton = nullptr;
    SkillButtonController* slammingSkillButton = nullptr;
    SkillButtonController* lightningSkillButton = nullptr;
    std::string slotTemplate = SlotTemplateName;
    std::string mapItemTemplate = MapItemTemplateName;
    engine::Button* pauseButton = nullptr;
    engine::CanvasGroup* pausePanel = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* quitButton = nullptr;

    IngameViewController();

    // --- What the level flow asks of the screen.
    void CreateMapItem(int enemyAmount, bool firstItem, bool lastItem) override;
    void UpdateDesroyedEnemy(int currentMap, int activeEnemies) override;
    // Starts the warning and the countdown, unless one is already running.
    void HandleAllPlayerFighterDestroyed() override;
    void UpdateDeployedFighter(int current, int total) override;
    void SetupSkillButton(float healingSkillCooldown, float slammingSkillCooldown,
                          float lightningSkillCooldown) override;
    // A "+N" label flies from the enemy to the coin counter. With the view closed the coins are
    // counted at once instead, since a label there could never fly.
    void CreateCashEffect(int amount, glm::vec3 worldPos) override;

    void OnShow() override;
    void OnClose() override;

    // --- Button handlers; each plays the click first.
    void OnClickPauseButton();
    void OnClickResumeButton();
    void OnClickQuitButton();
    void OnClickCloseTutorialButton();

    // --- Read by tests and the headless bot.
    const std::vector<FighterSlotController*>& ListActiveSlot() const { return listActiveSlot; }
    const std::vector<MapItemController*>& ListActiveMapItem() const { return listActiveMapItem; }
    SkillButtonController* SkillButton(Varnholt::SkillType skillType) const;
    FighterSlotController* SelectedSlot() const { return selectedSlot; }
    SkillButtonController* SelectedSkill() const { return selectedSkill; }
    bool IsGamePaused() const { return isGamePaused; }
    bool IsCountdownRunning() const { return countdownRunning; }
    // Where a finger presses to hit this widget: the centre of its rectangle in screen pixels,
    // when the widget is shown and nothing covers that point (a slot scrolled out of the bar's
    // view, a bar under the blocked panel). Works for slots, skill buttons and buttons alike.
    static bool TouchPoint(const engine::Component* widget, glm::vec2& point);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PlacedCashLabel {
        engine::ObjectRef label;
        engine::ObjectRef pool;  // the battle's pool it came from
    };

    void PauseGame();
    void ResumeGame();
    void QuitGame();
    void HandlePointer(IngameManager& flow);
    // Drops the current drag: no selection, no marker, the bar scrolls again.
    void CancelSelection();
    void StopScrollView();
    void EnableScrollView();
    // Labels of a battle that is gone would otherwise stay under this view for ever.
    void DestroyOrphanedCashLabels();
    FighterSlotController* GetFighterSlotController();
    MapItemController* GetMapItemController();
    FighterSlotController* FindFighterSlot(engine::GameObject* hit) const;
    SkillButtonController* FindSkillButton(engine::GameObject* hit) const;
    engine::Routine CRCountdown();
    engine::Routine CRFlashWarningPanel();

    std::vector<FighterSlotController*> listFighterSlotController;
    std::vector<FighterSlotController*> listActiveSlot;
    std::vector<MapItemController*> listMapItemController;
    std::vector<MapItemController*> listActiveMapItem;
    std::vector<PlacedCashLabel> placedCashLabels;
    engine::PointerEventData eventData;
    std::vector<engine::RaycastResult> raycastResults;
    SkillButtonController* selectedSkill = nullptr;
    FighterSlotController* selectedSlot = nullptr;
    bool isGamePaused = false;
    bool countdownRunning = false;
    engine::RoutineId flashRoutine;
};

}  // namespace Varnholt
