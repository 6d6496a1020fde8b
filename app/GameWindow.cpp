/*
 * Runs the game either in a real-time window or off screen for a set of pictures. Both ways make a
 * renderer first and register the scenes before any is loaded, and both return 0 or 1 as the
 * result of the run. The windowed way measures real time between frames and sleeps to hold the
 * frame rate, while the screenshot way hands the stepping to ScreenshotTour and works on a
 * temporary store that it deletes at the end.
 */
#include "GameWindow.h"

#include "ScreenshotTour.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <SDL.h>
#include <unistd.h>

#include "battle/BattleScene.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Window.h"
#include "foundation/PlayerData.h"
#include "foundation/PlayerDataHandler.h"
#include "interface/scenes/FighterScene.h"
#include "interface/scenes/HomeManager.h"
#include "interface/scenes/HomeScene.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {

// SQLite may keep side files next to the database, so they are removed with it. A file that does
// not exist is no error, and other failures are ignored.
void RemoveStore(const std::filesystem::path& store) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(store.string() + suffix, ignored);
}

// Shrinks the window to the screen it opened on when that screen is too small for it.
void FitToScreen(engine::Window& window) {
    // Off screen there is no screen to fit: SDL's made-up display would only shrink the picture.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return;
    SDL_Window* handle = window.Handle();
    const int display = SDL_GetWindowDisplayIndex(handle);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    // The frame a window manager draws round the window takes room as well (none without one).
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(handle, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    // The window size excludes the frame, so the frame is taken off first. With 1280 x 720 usable
    // and a title bar of 30, the room is 1280 x 690 and the window becomes 1226 x 690.
    const GameWindow::Size size = GameWindow::FitWindow(usable.w - left - right, usable.h - top - bottom);
    if (size == GameWindow::Size{window.Width(), window.Height()}) return;
    SDL_SetWindowSize(handle, size.width, size.height);
    SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

}  // namespace

// An empty Size is the full design, 1280 x 720, through its member defaults.
GameWindow::Size GameWindow::FitWindow(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    if (screenWidth >= Width && screenHeight >= Height) return {};
    // Whichever side is shorter for the shape decides; the other follows, rounded down.
    const long long byWidth = static_cast<long long>(screenWidth) * Height;
    const long long byHeight = static_cast<long long>(screenHeight) * Width;
    Size size;
    // Compares screenWidth / Width with screenHeight / Height, multiplied out to stay in whole
    // numbers. For 1024 x 768 that is 737280 against 983040, so the width decides and the height
    // is 737280 / 1280 = 576.
    if (byWidth <= byHeight) {
        size.width = screenWidth;
        size.height = static_cast<int>(byWidth / Width);
    } else {
        size.height = screenHeight;
        size.width = static_cast<int>(byHeight / Height);
    }
    // On a very narrow area the division can round down to 0: a width of 1 gives 720 / 1280 = 0.
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    return size;
}

void GameWindow::RegisterScenes() {
    BattleScene::Register();
    LoadingManager::RegisterScene();
    HomeScene::Register();
    FighterScene::Register();
}

// The renderer is declared after the window it draws to, so it is destroyed before it. The early
// returns come before StartPlaying, so they have no sound device to close.
int GameWindow::RunWindowed() {
    std::unique_ptr<engine::Window> window = engine::Window::Open({Width, Height, "Varnholt"});
    if (!window) return 1;
    FitToScreen(*window);
    if (std::optional<std::string> icon = engine::Resources::FilePath(WindowIcon)) window->SetIcon(*icon);
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateForWindow(*window);
    if (!renderer) return 1;
    StartPlaying(FirstScene);

    using Clock = std::chrono::steady_clock;
    // Taken after the start-up work, so the first frame's delta does not include it.
    Clock::time_point previous = Clock::now();
    while (!engine::Application::IsQuitRequested()) {
        Clock::time_point frameStart = Clock::now();
        float delta = std::chrono::duration<float>(frameStart - previous).count();
        previous = frameStart;
        engine::Runtime::Step(delta);
        // The rate is read again every frame, so a change by the game applies at once. The
        // deadline counts from the frame's start: at 60 a step of 5 ms leaves about 11.7 ms of
        // sleep, and a step past the deadline does not sleep.
        int rate = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate
                                                            : DefaultFrameRate;
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(1.0 / rate)));
    }
    StopPlaying();
    return 0;
}

// The scenes have to be registered before LoadScene asks for one by name.
void GameWindow::StartPlaying(const std::string& firstScene) {
    engine::Application::isHeadless = false;
    engine::Audio::UseMixerBackend();
    RegisterScenes();
    engine::SceneManager::LoadScene(firstScene);
}

void GameWindow::StopPlaying() {
    engine::Audio::UseSilentBackend();
}

int GameWindow::WriteScreenshots(const std::string& directory) {
    if (directory.empty()) {
        engine::Debug::LogError("Screenshots: no folder was given");
        return 1;
    }
    std::error_code error;
    std::filesystem::path folder(directory);
    // The return value is no use here, as it is false for a folder that already exists; the error
    // code and the folder test decide.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        engine::Debug::LogError("Screenshots: the folder '" + directory + "' cannot be made");
        return 1;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(Width, Height);
    if (!renderer) return 1;

    // A record of this run's own: the player's saved game stays untouched. A player who has seen
    // the tutorial goes straight into the battle, and one ad ticket brings up the revive offer.
    const std::filesystem::path store = std::filesystem::path(engine::Application::TemporaryCachePath()) /
                                        ("varnholt-screenshots-" + std::to_string(::getpid()) + ".sqlite3");
    // Process ids come round again, so a killed run may have left a store of this name; its record
    // must not leak into this one.
    RemoveStore(store);
    engine::PlayerPrefs::Open(store.string());
    PlayerData record = HomeManager::FirstRunRecord();
    record.WatchedTutorial = 1;
    record.CurrentADs = 1;
    PlayerDataHandler::SaveData(record);
    // The result is held back so that the store is closed and then deleted after a failed walk
    // too.
    const int result = CaptureScreens(*renderer, folder);
    engine::PlayerPrefs::Close();
    RemoveStore(store);
    return result;
}

int GameWindow::CaptureScreens(engine::Renderer& renderer, const std::filesystem::path& folder) {
    RegisterScenes();
    return ScreenshotTour::Run(renderer, folder);
}

}  // namespace Varnholt
