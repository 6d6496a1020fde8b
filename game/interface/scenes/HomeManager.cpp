/*
 * Brings up the home scene behind a login gate and then runs its endless display of shots. Start
 * hands over to CRStartUp, which saves or mends the player record, waits for the login and, once
 * it passes, shows the view and starts the handgun and rocket loops. The rocket loop activates a
 * fireball and starts its flight; the flight puts the fireball back and hides it. A flight reads
 * its starting point from the object, so it has to end before the same side launches again.
 */
#include "interface/scenes/HomeManager.h"

#include <memory>

#include "battle/IngameManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/Task.h"
#include "foundation/PlayerData.h"
#include "foundation/PlayerDataHandler.h"
#include "interface/views/ViewManager.h"
#include "platform/gift/ITapGiftUtils.h"
#include "platform/login/ILoginUtils.h"

namespace Varnholt {
namespace {

// A task that succeeded with true; a failed or missing one counts as false.
bool Passed(const std::shared_ptr<engine::Task<bool>>& task) {
    return task && task->IsSucceeded() && task->Result();
}

}  // namespace

PlayerData HomeManager::FirstRunRecord() {
    return PlayerDataHandler::FirstRunRecord();
}

// The weights add up to 1: t = 0 gives from, t = 1 gives to, and t = 0.5 takes a quarter of each
// end and half of middle. The curve is pulled towards middle without reaching it.
glm::vec3 HomeManager::CalculateQuadraticBezierPoint(float t, glm::vec3 from, glm::vec3 middle,
                                                     glm::vec3 to) {
    float u = 1 - t;
    return u * u * from + 2 * u * t * middle + t * t * to;
}

void HomeManager::Start() {
    StartRoutine(CRStartUp());
}

engine::Routine HomeManager::CRStartUp() {
    // Written before the login gate, so a player who fails it on the first start keeps a record. A
    // record made while a starting fighter's asset was broken gets that fighter once it loads again.
    if (!PlayerDataHandler::HasData())
        PlayerDataHandler::SaveData(FirstRunRecord());
    else
        PlayerDataHandler::GrantMissingStartingFighters();
    // Progress the store did not take during the last battle gets another chance on each visit.
    PlayerDataHandler::SaveUnsaved();
    engine::Application::targetFrameRate = TargetFrameRate;

    bool signedIn = false;
    if (ILoginUtils* login = GetArchitecture().GetUtility<ILoginUtils>()) {
        std::shared_ptr<engine::Task<bool>> check = login->CheckLoginStateAndUserData();
        // Named first: this compiler destroys a capturing temporary inside co_await twice.
        auto checked = engine::Await(check);
        co_await checked;
        signedIn = Passed(check);
        // A failed check is not final: it leads to one login attempt, whose result then decides.
        // The utility is looked up again instead of keeping its pointer across the wait.
        if (!signedIn) {
            if (ILoginUtils* again = GetArchitecture().GetUtility<ILoginUtils>()) {
                std::shared_ptr<engine::Task<bool>> loginTask = again->Login();
                auto loggedIn = engine::Await(loginTask);
                co_await loggedIn;
                signedIn = Passed(loginTask);
            }
        }
    } else {
        engine::Debug::LogError("HomeManager: no login utility is registered");
    }
    if (!signedIn) {
        engine::Debug::Log(LoginFailedLog);
        // Quit does not end this routine; the co_return after it keeps the home view and the loops
        // from starting.
        engine::Application::Quit();
        co_return;
    }
    engine::Debug::Log(LoginPassedLog);

    if (ITapGiftUtils* gift = GetArchitecture().GetUtility<ITapGiftUtils>())
        StartRoutine(gift->SyncServerTimeOnly());
    else
        engine::Debug::LogError(
            "HomeManager: no gift-code utility is registered; the server clock is not synced");

    if (ViewManager* views = ViewManager::Instance())
        views->OnShowView(ViewType::HOME_VIEW);
    else
        engine::Debug::LogError("HomeManager: there is no view manager to show the home view");

    ShowCurrentEnvironment();
    if (enemyFlamwthrowerMuzzle) enemyFlamwthrowerMuzzle->Play();
    if (playerFlamwthrowerMuzzle) playerFlamwthrowerMuzzle->Play();
    StartRoutine(CRPlayHandgunMuzzleEffects());
    StartRoutine(CRPlayRocketMuzzleEffects());
    // After the rocket loop has launched the first player fireball, so that flight runs hidden.
    if (playerFireBallEffect) playerFireBallEffect->Owner().SetActive(false);
    // Stays hidden until the rocket loop activates it for the enemy's first shot.
    if (enemyFireBallEffect) enemyFireBallEffect->Owner().SetActive(false);
    startUpFinished = true;
}

void HomeManager::ShowCurrentEnvironment() {
    std::string_view current = EnvironmentTypeName(IngameManager::EnvironmentType);
    for (const engine::ObjectRef& object : environmentObjects)
        if (object) object->SetActive(object->Name() == current);
}

// HandgunCycleSeconds is the pause after the enemy's shot, not the whole period; a full round
// lasts both waits together.
engine::Routine HomeManager::CRPlayHandgunMuzzleEffects() {
    while (true) {
        if (playerHandgunMuzzle) playerHandgunMuzzle->Play();
        co_await engine::WaitForSeconds(HandgunPlayerToEnemySeconds);
        if (enemyHandgunMuzzle) enemyHandgunMuzzle->Play();
        co_await engine::WaitForSeconds(HandgunCycleSeconds);
    }
}

// The flights are started and not awaited, so their length does not shift the rhythm of the shots.
// One round lasts the sum of the two waits.
engine::Routine HomeManager::CRPlayRocketMuzzleEffects() {
    while (true) {
        if (playerRocketMuzzle) playerRocketMuzzle->Play();
        // Needed in every round, because the previous flight ended by deactivating this object.
        if (playerFireBallEffect) playerFireBallEffect->Owner().SetActive(true);
        StartRoutine(CRMovePlayerFireball());
        co_await engine::WaitForSeconds(RocketPlayerToEnemySeconds);
        if (enemyRocketMuzzle) enemyRocketMuzzle->Play();
        if (enemyFireBallEffect) enemyFireBallEffect->Owner().SetActive(true);
        StartRoutine(CRMoveEnemyFireball());
        co_await engine::WaitForSeconds(RocketCycleSeconds);
    }
}

engine::Routine HomeManager::CRMovePlayerFireball() {
    return CRMoveFireball(playerFireBallEffect);
}

engine::Routine HomeManager::CRMoveEnemyFireball() {
    return CRMoveFireball(enemyFireBallEffect);
}

// References to both objects are taken before the first wait, so that after each wait the routine
// can tell whether they still exist before it touches the raw pointers.
engine::Routine HomeManager::CRMoveFireball(engine::ParticleSystem* fireball) {
    if (!fireball) co_return;
    engine::ObjectRef fireballObject(&fireball->Owner());
    engine::Transform& transform = fireball->Owner().GetTransform();

    engine::ParticleSystem* explosion = nullptr;
    engine::ObjectRef explosionObject;
    // The last child is taken as the explosion, so the order of the children matters. It is hidden
    // during the flight; if it has no particle system it is still hidden, but nothing is played.
    if (transform.ChildCount() > 0) {
        engine::GameObject& last = transform.GetChild(transform.ChildCount() - 1)->Owner();
        explosion = last.GetComponent<engine::ParticleSystem>();
        explosionObject = engine::ObjectRef(&last);
        last.SetActive(false);
    }

    const glm::vec3 from = transform.localPosition;
    // Keeps x and lands at height 0, in the space of the fireball's parent.
    const glm::vec3 to(from.x, 0.0f, FireballTargetZ);
    // The control point is the midpoint raised by FireballArcHeight, and the curve rises half of
    // that above the straight line. From height 2 with an arc height of 4, middle lies at 5 and
    // the path passes halfway at 0.25 * 2 + 0.5 * 5 = 3, where the line is at 1.
    const glm::vec3 middle = from + (to - from) * 0.5f + glm::vec3(0.0f, FireballArcHeight, 0.0f);
    std::vector<glm::vec3> path;
    path.reserve(FireballPathSteps + 1);
    path.push_back(from);
    // Starts at 1 because from is already in the path; the last step has t = 1 and ends on the
    // target. The cast keeps the division from being done in integers, which would give 0 for
    // every step but the last.
    for (int j = 1; j <= FireballPathSteps; j++)
        path.push_back(
            CalculateQuadraticBezierPoint(static_cast<float>(j) / FireballPathSteps, from, middle, to));

    // Moves one point per frame, so the flight takes FireballPathSteps + 1 frames and its duration
    // follows the frame rate.
    for (const glm::vec3& point : path) {
        if (!fireballObject) co_return;
        transform.localPosition = point;
        co_await engine::NextFrame();
    }
    if (!fireballObject) co_return;
    // Only the particles stop here. The explosion is a child of the fireball, so the fireball
    // object stays active until the explosion has faded.
    fireball->Stop();
    if (explosion && explosionObject) {
        explosionObject->SetActive(true);
        explosion->Play();
    }
    co_await engine::WaitForSeconds(ExplosionSeconds);
    if (explosion && explosionObject) explosion->Stop();
    co_await engine::WaitForSeconds(ExplosionFadeSeconds);
    if (explosionObject) explosionObject->SetActive(false);
    if (!fireballObject) co_return;
    // The next flight takes its start from localPosition; without this reset it would begin at the
    // target.
    transform.localPosition = from;
    fireballObject->SetActive(false);
}

}  // namespace Varnholt
