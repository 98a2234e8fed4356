// Replays the recorded key scripts of tests/replays through kestrano-script and compares trace and pictures.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <filesystem>
#include <optional>
#include <set>

#include "platform/headless/script.h"
#include "platform/pictures/screen_image.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> replays() {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KESTRANO_SOURCE_DIR) / "tests/replays")) {
        // A folder without keys.txt is passed over, so it neither runs nor fails.
        if (fs::exists(entry.path() / "keys.txt")) found.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting makes the runs and their failure messages
    // come in the same order on each machine.
    std::sort(found.begin(), found.end());
    return found;
}

// The picture names of the SHOTs of a key script, as NAME.png.
std::set<std::string> shotPicturesOf(const fs::path& keys) {
    ScriptReader reader = scriptReaderOf(readFile(keys.string()));
    // As a set, two SHOTs of one name count as one picture, just as they share one file.
    std::set<std::string> names;
    ScriptStep step;
    // The loop also ends when a word cannot be read, so the reader's error has to be looked at
    // afterwards; otherwise a broken script would pass for a short one.
    while (readScriptStep(reader, step)) {
        if (!step.shotName.empty()) names.insert(step.shotName + ".png");
    }
    EXPECT_TRUE(reader.error.empty()) << keys << ": " << reader.error;
    return names;
}

// The names of the PNG pictures in a folder.
std::set<std::string> picturesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The filter keeps out trace.txt, which lies beside the recorded pictures.
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    return names;
}

// Every SHOT has its recorded picture, and every recorded picture its SHOT.
void expectSameShotsAsRecorded(const std::set<std::string>& shots, const std::set<std::string>& recorded,
                               const std::string& replay) {
    for (const std::string& name : shots) {
        EXPECT_TRUE(recorded.count(name)) << replay << ": the SHOT " << name << " has no recorded picture";
    }
    for (const std::string& name : recorded) {
        EXPECT_TRUE(shots.count(name)) << replay << ": the recorded picture " << name << " has no SHOT";
    }
}

// Compares each recorded picture with the one the run took.
void expectSamePictures(const fs::path& expected, const std::set<std::string>& names, const std::string& shots,
                        const std::string& replay) {
    for (const std::string& name : names) {
        std::optional<RgbImage> want = readPngFile((expected / name).string());
        std::optional<RgbImage> got = readPngFile(shots + "/" + name);
        // Both pictures must be there before they are dereferenced. A failure here ends the
        // comparison of this replay only; the test goes on with the next.
        ASSERT_TRUE(want.has_value()) << replay << ": " << name << " cannot be read";
        ASSERT_TRUE(got.has_value()) << replay << ": the run took no " << name;
        // Width and height are compared beside the bytes, since pictures of 640x400 and 400x640
        // have equally many.
        EXPECT_EQ(got->width, want->width) << replay << ": " << name;
        EXPECT_EQ(got->height, want->height) << replay << ": " << name;
        EXPECT_TRUE(got->rgb == want->rgb) << replay << ": " << name << " differs from the recorded picture";
    }
}

TEST(Replays, EachRecordedScriptGivesItsTraceAndPictures) {
    std::vector<fs::path> all = replays();
    // Without this an empty or misplaced folder would let the test pass with nothing compared.
    ASSERT_FALSE(all.empty());
    for (const fs::path& replay : all) {
        // New folders for each replay, so no level, picture or trace of one run can be taken for
        // that of the next.
        TempDir run, shots;
        for (const fs::directory_entry& entry : fs::directory_iterator(replay)) {
            // The run gets copies of the level files and plays in its own folder, which leaves the
            // recorded ones as they are.
            if (entry.path().extension() == ".KSL")
                fs::copy_file(entry.path(), run.file(entry.path().filename().string()));
        }
        std::string name = replay.filename().string();
        // The trace is written among the pictures; this does no harm because the pictures are then
        // looked up by their recorded names.
        runTool("--dir " + run.path + " --shots " + shots.path + " --trace " + shots.file("trace.txt") + " " +
                (replay / "keys.txt").string());
        EXPECT_EQ(readFile(shots.file("trace.txt")), readFile((replay / "expected/trace.txt").string())) << name;
        std::set<std::string> recorded = picturesIn(replay / "expected");
        // The names are matched first, from the script and the recorded folder alone; the pictures
        // of the run are opened only in the next step.
        expectSameShotsAsRecorded(shotPicturesOf(replay / "keys.txt"), recorded, name);
        expectSamePictures(replay / "expected", recorded, shots.path, name);
    }
}

TEST(Replays, ShotsAndRecordedPicturesAreComparedBothWays) {
    // The macro passes only if its statement gives exactly one non-fatal failure with this text.
    // So a.png, present on both sides, must stay silent while b.png is told.
    EXPECT_NONFATAL_FAILURE(expectSameShotsAsRecorded({"a.png", "b.png"}, {"a.png"}, "r"),
                            "the SHOT b.png has no recorded picture");
    EXPECT_NONFATAL_FAILURE(expectSameShotsAsRecorded({"a.png"}, {"a.png", "c.png"}, "r"),
                            "the recorded picture c.png has no SHOT");
}

}  // namespace
