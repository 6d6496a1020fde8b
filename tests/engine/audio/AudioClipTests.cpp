/*
 * Checks that sound clips load by resource name, that the game's shipped sounds have a sensible
 * length, and that damaged WAV files are handled. All tests share a fixture that resets the
 * runtime and picks the silent backend, so no sound device is needed. For the damage cases, small
 * WAV files are built byte by byte, written to a temporary resources folder and loaded through the
 * same call the game's clips use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/Resources.h"

using namespace engine;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Audio::UseSilentBackend();
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(AudioClipTest, LoadsByResourceNameOnce) {
    auto clip = AudioClip::Load("Sounds/button.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "button");
    EXPECT_EQ(clip->ResourceName(), "Sounds/button.wav");
    EXPECT_NEAR(clip->Length(), 0.08f, 1e-3f);
    // Comparing the pointers shows that the second load returns the same clip object rather than
    // reading another. The name without extension is held only to the same file path.
    EXPECT_EQ(AudioClip::Load("Sounds/button.wav"), clip);
    auto withoutExtension = AudioClip::Load("Sounds/button");
    ASSERT_NE(withoutExtension, nullptr);
    EXPECT_EQ(withoutExtension->FilePath(), clip->FilePath());
}

TEST_F(AudioClipTest, MissingClipIsReportedAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/trumpet.wav"), nullptr);
    EXPECT_TRUE(log.Contains("Sounds/trumpet.wav", LogLevel::Error));
    EXPECT_EQ(AudioClip::Load("../../etc/passwd"), nullptr);
}

// Every clip the game plays ships in resources/ and reads as a sound of some length.
class ShippedClipTest : public AudioClipTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedClipTest, LoadsWithLength) {
    LogCapture log;
    // The parameter is the bare file name, which must also equal the clip's Name(), so a new entry
    // in the list needs a file spelt exactly alike, including case.
    auto clip = AudioClip::Load("Sounds/" + GetParam() + ".wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), GetParam());
    EXPECT_GT(clip->Length(), 0.02f);
    EXPECT_LE(clip->Length(), 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ShippedClipTest,
    ::testing::Values("button", "warning", "fighterInit", "fighterTakeDamage", "fighterExploded",
                      "hangunAttack", "rifleAttack", "shotgunAttack", "machinegunAttack", "rocketAttack",
                      "gatlinggunAttack", "flamethrowerAttack", "tankVehicleAttack", "droneVehicleAttack",
                      "rocketVehicleAttack", "nuclearVehicleAttack", "rocketBulletExplode", "healingSkill",
                      "slammingStrike", "lightningStrike", "collectCash", "levelCompleted", "levelFailed",
                      "rewarded", "tick", "unlock", "meleeAttack", "meleeHit", "forestMusic", "desertMusic",
                      "cemeteryMusic", "snowyMusic", "springMusic"),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Files written into a private resources folder: good, cut off and broken.
struct FileCase {
    std::string label;
    std::vector<std::uint8_t> bytes;
    // When false, the load must give null and log an error, and length is not looked at.
    bool loads;
    float length;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.label;
}

// Writes the low byte first, as RIFF requires, whatever the byte order of the machine: 16000 is
// 0x3E80 and becomes 80 3E 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Copies exactly four characters without the terminator, so a tag must have at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// 8 kHz mono 16-bit: 16000 bytes a second. `declared` bytes are announced, `present` written.
std::vector<std::uint8_t> Wave(std::uint32_t declared, std::uint32_t present, bool withFormat = true,
                               bool extraChunk = false) {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // 36 is the 4 bytes of "WAVE", 24 for the format chunk with its header and 8 for the data
    // chunk header.
    Put32(out, 36 + declared);
    PutTag(out, "WAVE");
    if (extraChunk) {
        PutTag(out, "LIST");
        // The pad byte is not counted in the size. A reader has to skip 4 bytes here; skipping 3
        // would leave it one byte short of the next tag.
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    if (withFormat) {
        PutTag(out, "fmt ");
        Put32(out, 16);
        // Format fields in their fixed order: PCM, one channel, sample rate, bytes a second (8000
        // x 2), bytes per frame, bits per sample.
        Put16(out, 1);
        Put16(out, 1);
        Put32(out, 8000);
        Put32(out, 16000);
        Put16(out, 2);
        Put16(out, 16);
    }
    PutTag(out, "data");
    Put32(out, declared);
    // Appends zero samples. Fewer than declared gives a file that ends early, while its header
    // still promises the full size.
    out.resize(out.size() + present, 0);
    return out;
}

class ClipFileTest : public AudioClipTest, public ::testing::WithParamInterface<FileCase> {
protected:
    void SetUp() override {
        // An override replaces the base version, so it is called by hand, first here and last in
        // TearDown.
        AudioClipTest::SetUp();
        savedRoot = Resources::Root();
        // The process id and the case label keep test processes running side by side out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("varnholt_audio_" + std::to_string(getpid()) + "_" + GetParam().label);
        std::filesystem::create_directories(folder / "Sounds");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the root is switched.
        std::ofstream(folder / "Sounds" / "clip.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(GetParam().bytes.data()),
                   static_cast<std::streamsize>(GetParam().bytes.size()));
        Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it does not point at a missing
        // folder and later tests find the shipped sounds again.
        Resources::SetRoot(savedRoot);
        std::filesystem::remove_all(folder);
        AudioClipTest::TearDown();
    }

    std::string savedRoot;
    std::filesystem::path folder;
};

TEST_P(ClipFileTest, LoadsOrReportsTheDamage) {
    const FileCase& c = GetParam();
    LogCapture log;
    auto clip = AudioClip::Load("Sounds/clip.wav");
    if (!c.loads) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_TRUE(log.Contains("clip.wav", LogLevel::Error));
        return;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), c.length, 1e-4f);
    // This covers the cut-off file as well: playing what is there is not reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Lengths are the bytes present divided by 16000 a second: CutOffPlaysWhatItHas has 4000 of its
// 16000 bytes, so 0.25 s. NotRiff is 12 bytes long, the same as the bare header in HeaderOnly, so
// its size alone does not set it apart.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipFileTest,
    ::testing::Values(
        FileCase{"Whole", Wave(16000, 16000), true, 1.0f},
        FileCase{"OtherChunkFirst", Wave(8000, 8000, true, true), true, 0.5f},
        FileCase{"CutOffPlaysWhatItHas", Wave(16000, 4000), true, 0.25f}, FileCase{"Empty", {}, false, 0.0f},
        FileCase{"NotRiff", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, false, 0.0f},
        FileCase{"NoFormatChunk", Wave(100, 100, false), false, 0.0f},
        FileCase{"HeaderOnly", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0.0f}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.label; });

}  // namespace
