// Frame times of the real window: the game opens its 1280x720 window, plays a late record's level
// from the loading view into the battle, and the bot deploys fighters as a player would. Every
// frame is stepped at a fixed 1/60 s, so two runs draw the same frames, and paced at 60 per second
// like the game's own loop; each frame's work is timed whole (game work, drawing, the buffer swap). Run it
// through bench/window_frames.sh, which gives it a display. Prints the level-start frames and the battle's
// frame-time spread:
//
//   level_start_worst_ms 41.2 (frame 3 of 12)
//   battle frames 1800: p50_ms 9.8 p99_ms 14.9 worst_ms 21.0 mean_ms 10.1
//   battle cpu a frame: process_ms 60.3 game_thread_ms 6.1
//
// Flags: --level L (default 60), --seconds S of battle after play starts (default 30).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "BenchPercentile.h"
#include "GameWindow.h"
#include "autoplay/AutoplayBot.h"
#include "battle/BattleScene.h"
#include "battle/IngameManager.h"
#include "battle/world/CameraParentController.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Window.h"
#include "foundation/PlayerData.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/scenes/HomeManager.h"
#include "interface/scenes/LoadingManager.h"

using namespace Varnholt;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Frame = 1.0f / 60.0f;
constexpr int SetUpFrameLimit = 1200;  // loading bar and scene load

double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// CPU spent in the frames so far: the whole process (the GL's own threads included) and the
// game's thread. Unlike wall time these hardly move when other programs load the machine.
struct CpuSpent {
    double process = 0;
    double game = 0;
};
CpuSpent spent;

// One frame, timed, then the rest of its 1/60 s slept away as the game's window loop does.
double TimedStep() {
    const Clock::time_point start = Clock::now();
    const double process = CpuMs(CLOCK_PROCESS_CPUTIME_ID), game = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    engine::Runtime::Step(Frame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    // The GL's threads may still be drawing this frame after the swap returns; measured up to
    // the next frame's start, their work lands in the frame that asked for it.
    spent.process += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process;
    spent.game += CpuMs(CLOCK_THREAD_CPUTIME_ID) - game;
    return ms;
}

// A player well into the game: every fighter unlocked and upgraded a few times.
PlayerData LateRecord(int level) {
    PlayerData record = HomeManager::FirstRunRecord();
    record.CurrentLevel = level;
    record.WatchedTutorial = 1;
    record.ListUnlockedFighter.clear();
    for (int kind = 0; kind < FighterIDCount; kind++)
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(static_cast<FighterID>(kind)))
            record.ListUnlockedFighter.emplace_back(asset.fighterName, static_cast<FighterID>(kind), 5);
    return record;
}

int Run(int level, double battleSeconds) {
    std::unique_ptr<engine::Window> window =
        engine::Window::Open({GameWindow::Width, GameWindow::Height, "Varnholt frame bench"});
    if (!window) return 1;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateForWindow(*window);
    if (!renderer) return 1;
    engine::Application::isHeadless = false;
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::Random::InitState(1);

    const std::filesystem::path store = std::filesystem::path(engine::Application::TemporaryCachePath()) /
                                        ("varnholt-frames-" + std::to_string(::getpid()) + ".sqlite3");
    engine::PlayerPrefs::Open(store.string());
    PlayerDataHandler::SaveData(LateRecord(level));

    GameWindow::RegisterScenes();
    LoadingManager::SetTargetScene(BattleScene::SceneName);
    engine::SceneManager::LoadScene(LoadingManager::SceneName);

    // Through the loading view to the frame that loads the battle scene.
    int frames = 0;
    while (engine::SceneManager::ActiveSceneName() != BattleScene::SceneName && frames < SetUpFrameLimit) {
        TimedStep();
        frames++;
    }
    // The level starts: frames until play is on and the camera has come to the first map. The
    // first of them is the frame after the scene's load; the load's own frame was the last above.
    std::vector<double> start;
    IngameManager* flow = IngameManager::Instance();
    while (flow && start.size() < SetUpFrameLimit &&
           !(flow->IngameState() == IngameState::Ingame_Playing && !flow->CameraParentController()->IsMoving))
        start.push_back(TimedStep());
    if (!flow || start.size() >= SetUpFrameLimit) {
        std::fprintf(stderr, "window_frames: the battle did not start\n");
        engine::PlayerPrefs::Close();
        return 1;
    }
    engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    std::vector<double> battle;
    spent = {};
    const int battleFrames = static_cast<int>(battleSeconds / Frame);
    for (int i = 0; i < battleFrames && !flow->HasEnded(); i++) battle.push_back(TimedStep());

    auto worst = std::max_element(start.begin(), start.end());
    double mean = 0;
    for (double ms : battle) mean += ms;
    mean /= battle.empty() ? 1.0 : static_cast<double>(battle.size());
    std::printf("level %d, %dx%d\n", level, GameWindow::Width, GameWindow::Height);
    std::printf("level_start_worst_ms %.1f (frame %d of %zu) first_frame_ms %.1f\n", *worst,
                static_cast<int>(worst - start.begin()) + 1, start.size(), start.front());
    std::printf("battle frames %zu: p50_ms %.2f p99_ms %.2f worst_ms %.2f mean_ms %.2f\n", battle.size(),
                Percentile(battle, 0.5), Percentile(battle, 0.99), Percentile(battle, 1.0), mean);
    const double frameCount = battle.empty() ? 1.0 : static_cast<double>(battle.size());
    std::printf("battle cpu a frame: process_ms %.2f game_thread_ms %.2f\n", spent.process / frameCount,
                spent.game / frameCount);
    engine::Runtime::Reset();
    engine::PlayerPrefs::Close();
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(store.string() + suffix, ignored);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int level = 60;
    double seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        char* end = nullptr;
        if (flag == "--level") {
            level = static_cast<int>(std::strtol(argv[i + 1], &end, 10));
            if (*end || level < 1) return std::fprintf(stderr, "--level needs a level >= 1\n"), 2;
        } else if (flag == "--seconds") {
            seconds = std::strtod(argv[i + 1], &end);
            if (*end || !(seconds > 0)) return std::fprintf(stderr, "--seconds needs a number > 0\n"), 2;
        } else {
            return std::fprintf(stderr, "usage: %s [--level L] [--seconds S]\n", argv[0]), 2;
        }
    }
    return Run(level, seconds);
}
