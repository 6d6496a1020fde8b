/*
 * Builds share requests through the chained calls and reads them back from the static list that
 * Share() adds to. That list outlives the sheet objects, so it is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Debug.h"
#include "engine/ShareSheet.h"

namespace {

namespace fs = std::filesystem;

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ShareSheet::ResetForTests();
        folder = fs::temp_directory_path() / ("varnholt-share-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        engine::ShareSheet::ResetForTests();
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(ShareSheetTest, RecordsFileSubjectAndText) {
    fs::path picture = folder / "Screenshot.png";
    // The temporary stream closes at the end of this statement, so the file is on disk with its
    // content before AddFile is given its path.
    std::ofstream(picture) << "png";
    engine::ShareSheet().AddFile(picture.string()).SetSubject("Share With").SetText("Beat me").Share();

    auto shared = engine::ShareSheet::Shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].files, std::vector<std::string>{picture.string()});
    EXPECT_EQ(shared[0].subject, "Share With");
    EXPECT_EQ(shared[0].text, "Beat me");
}

TEST_F(ShareSheetTest, AMissingFileIsLeftOutWithAnErrorNamingIt) {
    std::string missing = (folder / "gone.png").string();
    engine::LogCapture log;
    engine::ShareSheet().AddFile(missing).SetSubject("Share With").SetText("Beat me").Share();

    auto shared = engine::ShareSheet::Shared();
    ASSERT_EQ(shared.size(), 1u);
    // The request still goes through with its text; just the missing file is dropped from it.
    EXPECT_TRUE(shared[0].files.empty());
    EXPECT_EQ(shared[0].text, "Beat me");
    EXPECT_TRUE(log.Contains(missing, engine::LogLevel::Error));
}

}  // namespace
