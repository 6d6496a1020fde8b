/*
 * Drives the sound service through fades, pauses, saved settings and coin changes, and judges the
 * result by the calls that the silent audio backend records. HeardMusic folds the calls that are
 * not one-shots into a state, a volume and a play count, while OneShots picks out the effects that
 * were started. The fixture builds the service object with its two sources and steps the engine by
 * hand, so every expected value follows from a frame count. Settings that a test needs from the
 * start must be saved before CreateServices, because they are read during the first frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"

using namespace Varnholt;

namespace {

constexpr float Frame = 0.02f;

enum class Music { Silent, Playing, Paused };

void PrintTo(Music music, std::ostream* out) {
    *out << (music == Music::Silent ? "Silent" : music == Music::Playing ? "Playing" : "Paused");
}

// What the music channel sounds like, read from the silent backend's record.
struct MusicHeard {
    Music state = Music::Silent;
    float volume = 0;
    int plays = 0;
};

// Replays the whole record from the start, so the last call that changes the state wins and the
// result is what would be heard now. With no music calls recorded it stays Silent, at volume 0
// with 0 plays.
MusicHeard HeardMusic() {
    MusicHeard heard;
    for (const engine::AudioCall& call : engine::Audio::Recorded()) {
        if (call.oneShot) continue;
        switch (call.action) {
            case engine::AudioAction::Play:
                heard.plays++;
                // A Play leaves the channel playing just as an UnPause does, but only Play raises
                // the count, so a test can tell a resumed track from a restarted one.
                [[fallthrough]];
            case engine::AudioAction::UnPause:
                heard.state = Music::Playing;
                break;
            case engine::AudioAction::Pause:
                heard.state = Music::Paused;
                break;
            case engine::AudioAction::Stop:
                heard.state = Music::Silent;
                break;
            case engine::AudioAction::Volume:
                // A volume change leaves the state alone; only the assignment after the switch
                // takes effect.
                break;
        }
        // Taken from each music call, whatever its action, so the result holds the volume of the
        // newest one.
        heard.volume = call.volume;
    }
    return heard;
}

// Effects started while muted are included too, with volume 0, so tests check the volume as well
// as the number of entries.
std::vector<engine::AudioCall> OneShots() {
    std::vector<engine::AudioCall> plays;
    for (const engine::AudioCall& call : engine::Audio::Recorded())
        if (call.oneShot && call.action == engine::AudioAction::Play) plays.push_back(call);
    return plays;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::PlayerPrefs::ResetForTests();
        PlayerDataHandler::ResetForTests();
        ServicesManager::ResetForTests();
        music = engine::AudioClip::Load("Sounds/forestMusic");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the clip
        // without checking it again.
        ASSERT_NE(music, nullptr);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        PlayerDataHandler::ResetForTests();
        ServicesManager::ResetForTests();
    }

    // Writes the inverse of its arguments: a setting that is off is stored as 0, one that is on as
    // 1. The other fields keep the defaults of a new PlayerData.
    static void SaveSettings(bool soundOff, bool musicOff) {
        PlayerData data;
        data.SoundState = soundOff ? 0 : 1;
        data.MusicState = musicOff ? 0 : 1;
        PlayerDataHandler::SaveData(data);
    }

    // The service object as the scene builds it: two sources, the sound and coin services and the
    // locator. Stepping two frames lets the saved settings reach the sources.
    void CreateServices(int framesAfter = 2) {
        engine::GameObject* object = engine::GameObject::Create("ServicesManager");
        soundSource = object->AddComponent<engine::AudioSource>();
        musicSource = object->AddComponent<engine::AudioSource>();
        // With both sources silent on waking, the record holds only what the tests ask the service
        // to play.
        soundSource->playOnAwake = false;
        musicSource->playOnAwake = false;
        sound = object->AddComponent<SoundManager>();
        sound->Configure(soundSource, musicSource, SoundClips::LoadFromResources());
        coins = object->AddComponent<CoinManager>();
        // Added last, when the two services it is given already exist on the object.
        object->AddComponent<ServicesManager>()->SetServices({.soundManager = sound, .coinManager = coins});
        // One frame is not enough for the saved settings to mute the sources; the settings test
        // passes 1 to look at the state just before that.
        engine::Runtime::StepFrames(framesAfter, Frame);
    }

    std::shared_ptr<const engine::AudioClip> music;
    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    SoundManager* sound = nullptr;
    CoinManager* coins = nullptr;
};

// ---- Music fades: a script of calls by frame, and what is heard at chosen frames ----

enum class Call { Play, Stop, Pause, Resume };

// One scripted call. Commands for the same frame run in the order they are listed, and seconds is
// the fade time, where 0 means at once.
struct Command {
    int frame;
    Call call;
    float seconds;
};

struct Heard {
    int frame;  // checked after that frame's calls, before it is stepped
    Music state;
    float volume;  // negative: not checked
};

struct FadeCase {
    const char* name;
    std::vector<Command> commands;
    std::vector<Heard> checks;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicFadeTest : public SoundManagerTest, public ::testing::WithParamInterface<FadeCase> {};

// Frames last 0.02 s, so a 0.5 s fade takes 25 of them; each fade's first step comes inside the
// call that starts it.
TEST_P(MusicFadeTest, FadesEndWhereTheNewestCallAsks) {
    CreateServices();
    const FadeCase& script = GetParam();
    // The script ends at the frame of the last check, so checks must not be empty and must end
    // with the latest frame. Commands after that frame would never run.
    int last = script.checks.back().frame;
    for (int frame = 0; frame <= last; frame++) {
        for (const Command& command : script.commands) {
            if (command.frame != frame) continue;
            switch (command.call) {
                case Call::Play:
                    sound->PlayMusic(music, command.seconds);
                    break;
                case Call::Stop:
                    sound->StopMusic(command.seconds);
                    break;
                case Call::Pause:
                    sound->PauseMusic(command.seconds);
                    break;
                case Call::Resume:
                    sound->ResumeMusic(command.seconds);
                    break;
            }
        }
        // Commands for this frame have already run, so a check sees the first fade step that the
        // call itself makes.
        for (const Heard& check : script.checks) {
            if (check.frame != frame) continue;
            MusicHeard heard = HeardMusic();
            EXPECT_EQ(heard.state, check.state) << "frame " << frame;
            if (check.volume >= 0) {
                // A fade over the full half volume moves 0.5 / 25 = 0.02 per frame, so this
                // tolerance is tight enough to notice such a fade being one frame early or late.
                EXPECT_NEAR(heard.volume, check.volume, 0.005f) << "frame " << frame;
            }
        }
        engine::Runtime::Step(Frame);
    }
}

// By frame 12 a fade in has made 13 steps, hence 13 * 0.02 = 0.26. An overtaking call starts from
// the volume reached so far: a pause at frame 5 has made 6 steps by the time the resume arrives at
// frame 10, leaving 0.38, and the resume's first step adds (0.5 - 0.38) / 25 to give 0.3848.
// Likewise a pause at frame 10 of a fade in starts from 0.22 and gives 0.22 * 24 / 25 = 0.2112. A
// new Play starts again from silence, hence 0.02.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicFadeTest,
    ::testing::Values(
        FadeCase{"FadeInRisesToHalfVolume",
                 {{0, Call::Play, 0.5f}},
                 {{0, Music::Playing, 0.02f}, {12, Music::Playing, 0.26f}, {30, Music::Playing, 0.5f}}},
        FadeCase{"FadeInOfZeroIsAtHalfVolumeAtOnce", {{0, Call::Play, 0}}, {{0, Music::Playing, 0.5f}}},
        FadeCase{"StopFadesOutThenStops",
                 {{0, Call::Play, 0}, {5, Call::Stop, 0.5f}},
                 {{5, Music::Playing, 0.48f}, {17, Music::Playing, 0.24f}, {35, Music::Silent, 0}}},
        FadeCase{"StopOfZeroStopsAtOnce", {{0, Call::Play, 0}, {3, Call::Stop, 0}}, {{3, Music::Silent, 0}}},
        FadeCase{"PauseHoldsAndResumeRisesFromSilence",
                 {{0, Call::Play, 0}, {5, Call::Pause, 0.5f}, {40, Call::Resume, 0.5f}},
                 {{17, Music::Playing, 0.24f},
                  {35, Music::Paused, -1},
                  {40, Music::Playing, 0.02f},
                  {52, Music::Playing, 0.26f},
                  {70, Music::Playing, 0.5f}}},
        FadeCase{"ResumeOvertakingAPauseKeepsPlayingFromItsVolume",
                 {{0, Call::Play, 0}, {5, Call::Pause, 0.5f}, {10, Call::Resume, 0.5f}},
                 {{9, Music::Playing, 0.4f}, {10, Music::Playing, 0.3848f}, {60, Music::Playing, 0.5f}}},
        FadeCase{"PauseOvertakingAFadeInEndsPaused",
                 {{0, Call::Play, 0.5f}, {10, Call::Pause, 0.5f}},
                 {{10, Music::Playing, 0.2112f}, {30, Music::Playing, 0.0352f}, {50, Music::Paused, -1}}},
        FadeCase{"PlayOvertakingAStopKeepsTheNewTrack",
                 {{0, Call::Play, 0}, {5, Call::Stop, 0.5f}, {10, Call::Play, 0.5f}},
                 {{10, Music::Playing, 0.02f}, {60, Music::Playing, 0.5f}}},
        FadeCase{"ResumeOfZeroAfterPauseOfZero",
                 {{0, Call::Play, 0}, {2, Call::Pause, 0}, {4, Call::Resume, 0}},
                 {{2, Music::Paused, -1}, {4, Music::Playing, 0.5f}}},
        FadeCase{"StopWhilePausedEndsSilent",
                 {{0, Call::Play, 0}, {2, Call::Pause, 0}, {5, Call::Stop, 0.5f}},
                 {{5, Music::Paused, -1}, {40, Music::Silent, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, PauseAndResumeContinueTheTrackWhereItWas) {
    CreateServices();
    sound->PlayMusic(music, 0);
    engine::Runtime::StepFrames(10, Frame);
    sound->PauseMusic(0);
    float pausedAt = musicSource->PlaybackTime();
    // Ten frames of 0.02 s have played.
    EXPECT_NEAR(pausedAt, 0.2f, 0.001f);
    engine::Runtime::StepFrames(20, Frame);
    // Twenty frames passed while paused, yet the position has not moved; a track that ran on
    // silently would be at 0.6 s.
    EXPECT_FLOAT_EQ(musicSource->PlaybackTime(), pausedAt);
    sound->ResumeMusic(0);
    engine::Runtime::StepFrames(5, Frame);
    EXPECT_NEAR(musicSource->PlaybackTime(), pausedAt + 0.1f, 0.001f);
    // Still one play, so the resume continued the track instead of starting it again.
    EXPECT_EQ(HeardMusic().plays, 1);
}

// ---- The saved settings ----

struct SettingsCase {
    const char* name;
    bool soundOff;
    bool musicOff;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundSettingsTest : public SoundManagerTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SoundSettingsTest, SavedSettingsMuteTheSourcesAFrameAfterStart) {
    SaveSettings(GetParam().soundOff, GetParam().musicOff);
    // One frame only, so the checks below see the sources before the saved settings reach them.
    // The next step applies the settings.
    CreateServices(1);
    EXPECT_FALSE(soundSource->IsMuted());
    EXPECT_FALSE(musicSource->IsMuted());
    engine::Runtime::Step(Frame);
    EXPECT_EQ(soundSource->IsMuted(), GetParam().soundOff);
    EXPECT_EQ(musicSource->IsMuted(), GetParam().musicOff);

    sound->PlaySound(sound->Button());
    std::vector<engine::AudioCall> shots = OneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "button");
    // A muted effect is still recorded as played, so the mute shows up only in the volume.
    EXPECT_FLOAT_EQ(shots[0].volume, GetParam().soundOff ? 0.0f : 1.0f);

    // With the music off PlayMusic does nothing at all: no clip, no playback, no fade.
    sound->PlayMusic(music, 0.5f);
    // The 0.5 s fade needs 25 frames, so after 30 the volume has settled at its final value.
    engine::Runtime::StepFrames(30, Frame);
    MusicHeard heard = HeardMusic();
    if (GetParam().musicOff) {
        EXPECT_EQ(heard.plays, 0);
        EXPECT_EQ(musicSource->clip, nullptr);
    } else {
        EXPECT_EQ(heard.plays, 1);
        EXPECT_FLOAT_EQ(heard.volume, SoundManager::MusicVolume);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SoundSettingsTest,
                         ::testing::Values(SettingsCase{"BothOn", false, false},
                                           SettingsCase{"SoundOff", true, false},
                                           SettingsCase{"MusicOff", false, true},
                                           SettingsCase{"BothOff", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, ToggleSoundFlipsTheSavedSettingAndTheEffectsMute) {
    CreateServices();
    // The data was reset and nothing saved, so the sound starts on and the first toggle turns it
    // off. The shots below are therefore one muted Tick, then an audible Tick and an audible
    // Unlock.
    sound->ToggleSound();
    EXPECT_TRUE(PlayerDataHandler::IsSoundOff());
    sound->PlaySound(sound->Tick());
    sound->ToggleSound();
    EXPECT_FALSE(PlayerDataHandler::IsSoundOff());
    sound->PlaySound(sound->Tick());
    sound->PlaySound(sound->Unlock());  // overlapping one-shots

    std::vector<engine::AudioCall> shots = OneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(shots[1].volume, 1.0f);
    EXPECT_EQ(shots[2].clip, "unlock");
    // Both were started with no frame between them. Different channels mean that the second does
    // not cut off the first.
    EXPECT_NE(shots[1].channel, shots[2].channel);
    EXPECT_FALSE(musicSource->IsMuted());
}

TEST_F(SoundManagerTest, ToggleMusicMutesAndUnmutesButStartsNoMusic) {
    CreateServices();
    sound->PlayMusic(music, 0);
    sound->ToggleMusic();
    EXPECT_TRUE(PlayerDataHandler::IsMusicOff());
    // Muting does not stop the track: it keeps playing at volume 0, which is why the next toggle
    // can bring it back without a new play.
    EXPECT_EQ(HeardMusic().state, Music::Playing);
    EXPECT_FLOAT_EQ(HeardMusic().volume, 0.0f);
    sound->ToggleMusic();
    EXPECT_FALSE(PlayerDataHandler::IsMusicOff());
    EXPECT_FLOAT_EQ(HeardMusic().volume, SoundManager::MusicVolume);
    EXPECT_FALSE(soundSource->IsMuted());

    // Turned on while nothing plays, it stays quiet until the next PlayMusic.
    sound->StopMusic(0);
    // Off and on again, so the setting ends where it was and only a wrongly started track could
    // change what is heard.
    sound->ToggleMusic();
    sound->ToggleMusic();
    engine::Runtime::StepFrames(5, Frame);
    EXPECT_EQ(HeardMusic().state, Music::Silent);
    // The single play is the one from the start of the test.
    EXPECT_EQ(HeardMusic().plays, 1);
}

TEST_F(SoundManagerTest, EveryClipOfTheRosterLoads) {
    SoundClips clips = SoundClips::LoadFromResources();
    // The list is written out by hand, so a clip added to SoundClips is checked only once it is
    // added here too.
    for (const SoundClips::Clip* clip : {&clips.button,
                                         &clips.warning,
                                         &clips.fighterInit,
                                         &clips.fighterTakeDamage,
                                         &clips.fighterExploded,
                                         &clips.hangunAttack,
                                         &clips.rifleAttack,
                                         &clips.shotgunAttack,
                                         &clips.machinegunAttack,
                                         &clips.rocketAttack,
                                         &clips.gatlinggunAttack,
                                         &clips.flamethrowerAttack,
                                         &clips.tankVehicleAttack,
                                         &clips.droneVehicleAttack,
                                         &clips.rocketVehicleAttack,
                                         &clips.nuclearVehicleAttack,
                                         &clips.rocketBulletExplode,
                                         &clips.healingSkill,
                                         &clips.slammingStrike,
                                         &clips.lightningStrike,
                                         &clips.collectCash,
                                         &clips.levelCompleted,
                                         &clips.levelFailed,
                                         &clips.rewarded,
                                         &clips.tick,
                                         &clips.unlock})
        EXPECT_NE(*clip, nullptr);
}

// ---- Through the locator ----

TEST_F(SoundManagerTest, RisingCoinCountPlaysTheRewardedClip) {
    CreateServices();
    ASSERT_EQ(ServicesManager::Instance()->SoundManager(), sound);
    // A falling count must stay silent. Twenty frames give a late sound time to show up before the
    // record is found empty.
    coins->RemoveTotalCoins(10, 0);
    engine::Runtime::StepFrames(20, Frame);
    EXPECT_TRUE(OneShots().empty());
    coins->AddTotalCoins(50, 0);
    engine::Runtime::Step(Frame);  // a count's sound comes after its wait, at the earliest next frame
    std::vector<engine::AudioCall> shots = OneShots();
    // Exactly one effect for the whole rise of 50, not one per coin.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "rewarded");
}

}  // namespace
