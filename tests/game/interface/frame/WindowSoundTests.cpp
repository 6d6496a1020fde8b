#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_mixer.h>
#include <unistd.h>

#include "FrameTestSupport.h"
#include "GameWindow.h"
#include "battle/BattleScene.h"
#include "engine/Audio.h"
#include "engine/Renderer.h"
#include "engine/Window.h"
#include "foundation/PlayerData.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "interface/scenes/HomeManager.h"
#include "interface/views/HomeViewController.h"

namespace Varnholt::FrameTest {
namespace {

bool HomeShown() {
    ViewManager* views = ViewManager::Instance();
    return engine::SceneManager::ActiveSceneName() == GameWindow::FirstScene && views &&
           views->HomeViewController() && views->HomeViewController()->Owner().ActiveInHierarchy();
}

bool BattleShown() {
    ViewManager* views = ViewManager::Instance();
    return engine::SceneManager::ActiveSceneName() == BattleScene::SceneName && views &&
           views->ActiveViewType() == ViewType::INGAME_VIEW;
}

// Loudness of a stretch of 16-bit samples.
struct Level {
    int peak = 0;
    double rmsDb = -200;  // dB below full scale
};

// The windowed program with SDL's disk audio driver, which writes what the device plays into a
// raw file at about the pace a real device would take it.
class WindowSoundTest : public FrameTestBase {
protected:
    void SetUp() override {
        FrameTestBase::SetUp();
        folder = std::filesystem::temp_directory_path() / ("varnholt-sound-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        capture = folder / "device.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        // The stand-in SDK answers a login from its own thread in wall time, while the test steps
        // frames far faster; a login that answers at once keeps the home screen from timing out.
        InstallCountingLogin();
        PlayerData record = HomeManager::FirstRunRecord();
        record.WatchedTutorial = 1;  // straight into the battle
        PlayerDataHandler::SaveData(record);
        // The home scene syncs the server clock; the request goes to a local port where nothing listens.
        engine::Settings::Set("gift_code_service_url", "http://127.0.0.1:" + std::to_string(RefusingPort()));
    }

    // From the home screen, as the program starts, into the battle by its play button.
    void PlayIntoTheBattle() {
        GameWindow::StartPlaying(GameWindow::FirstScene);
        ASSERT_TRUE(engine::Runtime::StepUntil(HomeShown, 1200, frame));
        ViewManager::Instance()->HomeViewController()->OnClickPlayButton();
        ASSERT_TRUE(engine::Runtime::StepUntil(BattleShown, 1200, frame));
    }
    void TearDown() override {
        GameWindow::StopPlaying();
        renderer.reset();
        window.reset();
        FrameTestBase::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(folder);
    }

    // A window as the program opens it; false where no OpenGL context can be made.
    bool OpenWindow() {
        window = engine::Window::Open({GameWindow::Width, GameWindow::Height, "Varnholt"});
        if (window) renderer = engine::Renderer::CreateForWindow(*window);
        return renderer != nullptr;
    }

    std::uintmax_t Written() const {
        std::error_code error;
        std::uintmax_t size = std::filesystem::file_size(capture, error);
        return error ? 0 : size;
    }

    // Steps frames until the device has written `seconds` more sound, or the frame limit passes.
    bool StepUntilWritten(double seconds) {
        std::uintmax_t target = Written() + static_cast<std::uintmax_t>(seconds * bytesPerSecond);
        return engine::Runtime::StepUntil([&] { return Written() >= target; }, 20000, frame);
    }

    Level Measure(std::uintmax_t from, std::uintmax_t to) const {
        std::ifstream in(capture, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from & ~std::uintmax_t{1}));
        std::vector<std::int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        samples.resize(static_cast<std::size_t>(in.gcount()) / 2);
        Level level;
        double sum = 0;
        for (std::int16_t s : samples) {
            level.peak = std::max(level.peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
        }
        if (!samples.empty() && sum > 0)
            level.rmsDb = 10 * std::log10(sum / samples.size() / (32768.0 * 32768.0));
        return level;
    }

    std::filesystem::path folder, capture;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    double bytesPerSecond = 0;
};

TEST_F(WindowSoundTest, ABattleIsHeardUntilSoundAndMusicAreTurnedOff) {
    if (!OpenWindow()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    PlayIntoTheBattle();
    if (engine::Audio::IsSilent()) GTEST_SKIP() << "SDL has no disk audio driver here";
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    bytesPerSecond = rate * channels * 2.0;
    // Sound mixed before a change may still be in the device's buffers, and a melee swing that
    // started just before it rings on for a fifth of a second.
    const auto latency = static_cast<std::uintmax_t>(0.3 * bytesPerSecond);

    // The music fades in over half a second of play; the first fighters fire.
    engine::Runtime::StepFrames(60, frame);
    std::uintmax_t start = Written();
    ASSERT_TRUE(StepUntilWritten(0.5));
    Level playing = Measure(start, Written());
    EXPECT_GT(playing.peak, 1000);
    EXPECT_GT(playing.rmsDb, -40);
    std::cout << "battle with sound and music: peak " << playing.peak << ", rms " << playing.rmsDb
              << " dBFS\n";

    SoundManager* sound = ServicesManager::Instance()->SoundManager();
    sound->ToggleSound();
    sound->ToggleMusic();
    EXPECT_TRUE(PlayerDataHandler::IsSoundOff());
    EXPECT_TRUE(PlayerDataHandler::IsMusicOff());
    std::uintmax_t off = Written() + latency;
    ASSERT_TRUE(StepUntilWritten(0.5));
    Level muted = Measure(off, Written());
    EXPECT_EQ(muted.peak, 0) << "rms " << muted.rmsDb << " dBFS";

    // The music was muted, not stopped: turned on again it is heard where it has got to.
    sound->ToggleMusic();
    EXPECT_FALSE(PlayerDataHandler::IsMusicOff());
    std::uintmax_t on = Written() + latency;
    ASSERT_TRUE(StepUntilWritten(0.4));
    Level music = Measure(on, Written());
    EXPECT_GT(music.peak, 500);
    std::cout << "music alone: peak " << music.peak << ", rms " << music.rmsDb << " dBFS\n";
}

TEST_F(WindowSoundTest, WithoutASoundDeviceTheGameGoesOnSilentAfterOneWarning) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::LogCapture log;
    PlayIntoTheBattle();
    EXPECT_TRUE(engine::Audio::IsSilent());
    engine::Runtime::StepFrames(60, frame);
    int soundWarnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("Sound device") != std::string::npos)
            soundWarnings++;
    EXPECT_EQ(soundWarnings, 1);
    bool musicStarted = std::any_of(
        engine::Audio::Recorded().begin(), engine::Audio::Recorded().end(),
        [](const engine::AudioCall& call) { return call.action == engine::AudioAction::Play && call.loop; });
    EXPECT_TRUE(musicStarted) << "the battle plays its music into the silent output";
}

}  // namespace
}  // namespace Varnholt::FrameTest
