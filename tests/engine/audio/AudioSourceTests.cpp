/*
 * Checks how an AudioSource plays, pauses, mutes and stops its own clip and its one-shots. Most
 * tests use the silent backend, which records each play, pause, volume and stop as an AudioCall
 * and lets sounds run out as the loop is stepped; the tests then read that record. The later
 * fixtures open SDL_mixer on the dummy driver, where nothing is recorded and Mix_Playing is asked
 * instead. They skip when no device opens, and cover the fallback to silence and a clip that
 * cannot be decoded.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Audio::UseSilentBackend();
        button = AudioClip::Load("Sounds/button.wav");           // 0.08 s
        fanfare = AudioClip::Load("Sounds/levelCompleted.wav");  // 1.2 s
        music = AudioClip::Load("Sounds/forestMusic.wav");       // 4 s
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // clips without checking them.
        ASSERT_TRUE(button && fanfare && music);
        source = GameObject::Create("SoundManager")->AddComponent<AudioSource>();
    }
    void TearDown() override { Runtime::Reset(); }

    // Filters the record by action and keeps its order, so front() is the oldest call and back()
    // the newest. The result is a copy: call it again after further actions.
    std::vector<AudioCall> Calls(AudioAction action) const {
        std::vector<AudioCall> calls;
        for (const AudioCall& call : Audio::Recorded())
            if (call.action == action) calls.push_back(call);
        return calls;
    }

    // Shared pointers to const: a test can hand the same clip to several sources or one-shots, and
    // none can alter it.
    std::shared_ptr<const AudioClip> button, fanfare, music;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapOnTheirOwnChannels) {
    source->PlayOneShot(button);
    source->PlayOneShot(button);
    std::vector<AudioCall> plays = Calls(AudioAction::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "button");
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_NE(plays[0].channel, plays[1].channel);
    // One-shots are not the source's own clip.
    EXPECT_FALSE(source->IsPlaying());

    // Once they have ended their channels are free again.
    Runtime::StepFrames(3, 0.05f);
    source->PlayOneShot(button);
    EXPECT_EQ(Calls(AudioAction::Play).back().channel, plays[0].channel);
}

TEST_F(AudioSourceTest, OwnClipPlaysToItsEnd) {
    source->clip = fanfare;
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    AudioCall play = Calls(AudioAction::Play).at(0);
    EXPECT_EQ(play.clip, "levelCompleted");
    EXPECT_FALSE(play.oneShot);
    // 1.0 s of 1.2 s, still playing. Three more frames reach 1.3 s, past the end, where the source
    // stops by itself and its time returns to 0.
    Runtime::StepFrames(10, 0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 1.0f, 1e-3f);
    Runtime::StepFrames(3, 0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    source->clip = music;
    source->loop = true;
    source->Play();
    EXPECT_TRUE(Calls(AudioAction::Play).at(0).loop);
    // 6 s into a 4 s clip is one full round and 2 s of the next.
    Runtime::StepFrames(60, 0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 2.0f, 0.05f);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source->clip = music;
    source->Play();
    Runtime::StepFrames(11, 0.1f);
    source->Play();
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    EXPECT_EQ(Calls(AudioAction::Play).size(), 2u);
    // The restart takes over the channel it already had, so the old playback does not go on
    // beneath the new one.
    EXPECT_EQ(Calls(AudioAction::Play)[0].channel, Calls(AudioAction::Play)[1].channel);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseContinues) {
    source->clip = music;
    source->loop = true;
    source->Play();
    Runtime::StepFrames(11, 0.1f);
    float held = source->PlaybackTime();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Calls(AudioAction::Pause).size(), 1u);
    // 2 s pass while paused and must not count. After UnPause, 5 frames add 0.5 s to the held 1.1
    // s.
    Runtime::StepFrames(20, 0.1f);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), held);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Calls(AudioAction::UnPause).size(), 1u);
    Runtime::StepFrames(5, 0.1f);
    EXPECT_NEAR(source->PlaybackTime(), held + 0.5f, 1e-3f);
    // Unpausing what is not paused changes nothing.
    source->UnPause();
    EXPECT_EQ(Calls(AudioAction::UnPause).size(), 1u);
}

TEST_F(AudioSourceTest, PauseAlsoHoldsOneShots) {
    source->PlayOneShot(fanfare);
    source->Pause();
    // 3 s is far longer than the 1.2 s fanfare, so it would have run out here had the pause not
    // held it.
    Runtime::StepFrames(30, 0.1f);
    ASSERT_EQ(Calls(AudioAction::Pause).size(), 1u);
    EXPECT_TRUE(Calls(AudioAction::Pause)[0].oneShot);
    EXPECT_TRUE(Calls(AudioAction::Stop).empty());
    source->UnPause();
    // 1.3 s is just enough for the whole fanfare, which had not advanced before it was paused.
    Runtime::StepFrames(13, 0.1f);
    source->PlayOneShot(button);
    // The paused fanfare ran out only after it was unpaused, so its channel came back for reuse.
    EXPECT_EQ(Calls(AudioAction::Play).back().channel, Calls(AudioAction::Play).front().channel);
}

TEST_F(AudioSourceTest, MuteSilencesEverySoundOfTheSource) {
    source->clip = music;
    source->loop = true;
    source->Play();
    source->SetMute(true);
    ASSERT_EQ(Calls(AudioAction::Volume).size(), 1u);
    EXPECT_FLOAT_EQ(Calls(AudioAction::Volume)[0].volume, 0.0f);
    // A one-shot begun while muted starts at volume 0 but still takes a channel, so unmuting can
    // bring it up.
    source->PlayOneShot(button);
    EXPECT_FLOAT_EQ(Calls(AudioAction::Play).back().volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // muted sound still runs
    source->SetMute(false);
    std::vector<AudioCall> volumes = Calls(AudioAction::Volume);
    // One volume call came from muting the music. Unmuting adds one per sounding channel, the
    // source's own clip first and the one-shot after it.
    ASSERT_EQ(volumes.size(), 3u);  // the music and the one-shot
    EXPECT_FLOAT_EQ(volumes[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(volumes[2].volume, 1.0f);
    EXPECT_TRUE(volumes[2].oneShot);
}

struct VolumeCase {
    std::string label;
    float set;
    // The volume after clamping to 0..1. A value of 1 also means that no volume call is expected,
    // since a source starts at 1.
    float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.label;
}

class AudioVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumeIsClampedAndReachesTheChannel) {
    source->clip = music;
    source->Play();
    source->SetVolume(GetParam().set);
    EXPECT_FLOAT_EQ(source->Volume(), GetParam().expected);
    std::vector<AudioCall> volumes = Calls(AudioAction::Volume);
    // AboveOne asks for 3, which is clamped to 1 and equals the starting volume, so the channel is
    // left alone. The exact comparison works because the table holds the literal 1.0f.
    if (GetParam().expected == 1.0f) {
        EXPECT_TRUE(volumes.empty());  // nothing changed
    } else {
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_FLOAT_EQ(volumes[0].volume, GetParam().expected);
        EXPECT_EQ(volumes[0].clip, "forestMusic");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioVolumeTest,
                         ::testing::Values(VolumeCase{"Half", 0.5f, 0.5f}, VolumeCase{"Zero", 0.0f, 0.0f},
                                           VolumeCase{"AboveOne", 3.0f, 1.0f},
                                           VolumeCase{"Negative", -1.0f, 0.0f},
                                           VolumeCase{"NotANumber", std::nanf(""), 0.0f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.label; });

TEST_F(AudioSourceTest, OneShotVolumeScalesWithTheSource) {
    source->SetVolume(0.5f);
    source->PlayOneShot(button, 0.5f);
    // The channel gets source volume times shot volume, 0.5 x 0.5. The shot keeps its own 0.5, so
    // raising the source to 1 gives 0.5 and not 1.
    EXPECT_FLOAT_EQ(Calls(AudioAction::Play).back().volume, 0.25f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(Calls(AudioAction::Volume).back().volume, 0.5f);
}

TEST_F(AudioSourceTest, StopEndsOwnClipAndOneShots) {
    source->clip = music;
    source->loop = true;
    source->Play();
    source->PlayOneShot(fanfare);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // One stop for the music and one for the fanfare, as each has its own channel.
    EXPECT_EQ(Calls(AudioAction::Stop).size(), 2u);
    // Stopping again has nothing to stop.
    source->Stop();
    EXPECT_EQ(Calls(AudioAction::Stop).size(), 2u);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhenTheGameIsPaused) {
    source->clip = music;
    source->Play();
    // With the time scale at 0 the game stands still, but 10 frames of 0.1 s still move the sound
    // on by 1 s.
    Time::SetTimeScale(0.0f);
    Runtime::StepFrames(10, 0.1f);
    EXPECT_NEAR(source->PlaybackTime(), 1.0f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivation) {
    GameObject* object = GameObject::Create("Music");
    // Inactive while the clip is assigned, so that activation already finds something to play. No
    // flag is set: starting on activation is the default.
    object->SetActive(false);
    auto* awake = object->AddComponent<AudioSource>();
    awake->clip = music;
    awake->loop = true;
    // Empties the record so that the counts below cover just this activation and deactivation.
    Audio::ClearRecorded();
    object->SetActive(true);
    EXPECT_TRUE(awake->IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(awake->IsPlaying());
    EXPECT_EQ(Calls(AudioAction::Play).size(), 1u);
    EXPECT_EQ(Calls(AudioAction::Stop).size(), 1u);

    LogCapture log;
    awake->Play();  // an inactive source stays quiet
    EXPECT_FALSE(awake->IsPlaying());
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));
}

TEST_F(AudioSourceTest, NothingToPlayIsAWarning) {
    LogCapture log;
    source->Play();
    // Two ways of having nothing to play, a source without a clip and a null one-shot. Each logs
    // one warning and neither reaches the backend.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioSourceTest, DestroyedSourceStopsAndFreesItsChannels) {
    source->clip = music;
    source->loop = true;
    source->Play();
    Destroy(&source->Owner());
    // The step lets the destruction take effect, and the looping music would never free its
    // channel by itself. The source pointer must not be used after this.
    Runtime::Step(0.02f);
    EXPECT_EQ(Calls(AudioAction::Stop).size(), 1u);
    auto* next = GameObject::Create("Other")->AddComponent<AudioSource>();
    next->PlayOneShot(button);
    // Channel 0 is handed out again, which shows that the destroyed source gave it back.
    EXPECT_EQ(Calls(AudioAction::Play).back().channel, 0);
}

TEST_F(AudioSourceTest, ResetReturnsToASilentEmptyState) {
    source->PlayOneShot(button);
    Runtime::Reset();
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_TRUE(Audio::Recorded().empty());
}

// The device path, with SDL's dummy driver so nothing is heard and nothing waits.
class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is opened, so it must be set before a test calls
        // UseMixerBackend. The final 1 overwrites a value from the caller's environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Runtime::Reset();
    }
    void TearDown() override {
        Runtime::Reset();
        // Set again because one test names a driver that does not exist, and the variable belongs
        // to the whole process.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(MixerBackendTest, PlaysAndStopsOnTheDevice) {
    if (!Audio::UseMixerBackend()) GTEST_SKIP() << "no sound device here";
    EXPECT_FALSE(Audio::IsSilent());
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Sounds/forestMusic.wav");
    ASSERT_NE(source->clip, nullptr);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    source->PlayOneShot(AudioClip::Load("Sounds/button.wav"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The device backend keeps no record, so tests on it cannot use AudioCall entries.
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(MixerBackendTest, UnavailableDeviceFallsBackToSilent) {
    // Replaces the dummy driver from SetUp with a name SDL does not know, so that opening the
    // device fails.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    EXPECT_FALSE(Audio::UseMixerBackend());
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_TRUE(log.Contains("silent", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one line says what failed and what happens instead";
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::Load("Sounds/button.wav"));
    // The play shows up in the record, so after the failure the silent backend is in full use and
    // callers need no special case.
    EXPECT_EQ(Audio::Recorded().size(), 1u);
}

TEST_F(MixerBackendTest, EveryOverlappingShotGetsAChannelOfItsOwn) {
    if (!Audio::UseMixerBackend()) GTEST_SKIP() << "no sound device here";
    auto* source = GameObject::Create("Guns")->AddComponent<AudioSource>();
    auto shot = AudioClip::Load("Sounds/hangunAttack.wav");
    ASSERT_NE(shot, nullptr);
    for (int i = 0; i < 100; i++) source->PlayOneShot(shot);
    // Passing -1 counts the playing channels. SDL_mixer starts with 8, so the backend has to
    // allocate more as shots pile up; otherwise some would be dropped or cut off.
    EXPECT_EQ(Mix_Playing(-1), 100);
    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A WAV file whose header reads well but whose samples are in a format nobody decodes.
class UndecodableClipTest : public MixerBackendTest {
protected:
    void SetUp() override {
        MixerBackendTest::SetUp();
        savedRoot = Resources::Root();
        folder =
            std::filesystem::temp_directory_path() / ("varnholt_undecodable_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "Sounds");
        std::ofstream out(folder / "Sounds" / "odd.wav", std::ios::binary);
        // Writes the lowest bytes of the value, low byte first: put(16, 4) gives 10 00 00 00 and
        // put(1, 2) gives 01 00.
        auto put = [&out](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; i++) out.put(static_cast<char>(value >> (8 * i)));
        };
        out << "RIFF";
        put(36 + 1600, 4);
        out << "WAVEfmt ";
        put(16, 4);
        // The one field that spoils the file. The rest describes ordinary 8 kHz mono 16-bit sound,
        // so the header can be read and a length worked out.
        put(0x7777, 2);  // format code
        put(1, 2);
        put(8000, 4);
        put(16000, 4);
        put(2, 2);
        put(16, 2);
        out << "data";
        put(1600, 4);
        for (int i = 0; i < 1600; i++) out.put(0);
        // Closing writes out what is still buffered, so the file is whole before the root points
        // to its folder.
        out.close();
        Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: root first, then the folder it pointed to, then the
        // base fixture.
        Resources::SetRoot(savedRoot);
        std::filesystem::remove_all(folder);
        MixerBackendTest::TearDown();
    }

    std::string savedRoot;
    std::filesystem::path folder;
};

TEST_F(UndecodableClipTest, LoadedWhileSilentItIsReportedOnceAndNeverSounds) {
    // Loaded before the device is opened, since the silent backend accepts the file on its header
    // alone. The decoding failure therefore appears later, at the first play.
    auto clip = AudioClip::Load("Sounds/odd.wav");
    ASSERT_NE(clip, nullptr) << "the silent output does not decode";
    if (!Audio::UseMixerBackend()) GTEST_SKIP() << "no sound device here";
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    LogCapture log;
    // Five one-shots and one Play all fail, but a single error is logged, so a clip fired many
    // times a second does not flood the log.
    for (int i = 0; i < 5; i++) source->PlayOneShot(clip);
    source->clip = clip;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("odd.wav", LogLevel::Error));
}

TEST_F(UndecodableClipTest, LoadedWithTheDeviceOpenItGivesNoClip) {
    if (!Audio::UseMixerBackend()) GTEST_SKIP() << "no sound device here";
    LogCapture log;
    // Here the device is open first, so decoding is tried during the load itself and the caller
    // gets null at once.
    EXPECT_EQ(AudioClip::Load("Sounds/odd.wav"), nullptr);
    EXPECT_TRUE(log.Contains("odd.wav", LogLevel::Error));
}

}  // namespace
