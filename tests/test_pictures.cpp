// Tests of the numbered pictures F12 writes: a name that exists in any form is skipped, no link is followed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/pictures/screen_image.h"
#include "platform/screen/screen_state.h"
#include "tests/support/program_runs.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// A file shorter than four bytes gives a shorter string and so counts as no PNG.
bool isPng(const std::string& path) { return readFile(path).substr(0, 4) == "\x89PNG"; }

// Names 001 to 004 are each taken in another way (a link to nowhere, a folder, a file, a link to
// that file), so the first free one is 005, and 006 once that is written.
TEST(Pictures, NamesThatExistInAnyFormAreSkippedAndNoLinkIsFollowed) {
    TempDir dir, elsewhere;
    std::string stem = dir.file("KESTRANO");
    std::string noLink;
    // An existence check that follows links would call this name free, as its target does not
    // exist.
    bool links = makeSymlink(elsewhere.file("target.png"), stem + "-001.png", noLink);  // points nowhere
    if (!links) writeFile(stem + "-001.png", "in the link's place");
    fs::create_directory(stem + "-002.png");
    writeFile(stem + "-003.png", "keep");
    // Writing through this link would overwrite the "keep" in 003.
    if (links) makeSymlink(dir.file("KESTRANO-003.png"), stem + "-004.png", noLink);
    if (!links) writeFile(stem + "-004.png", "in the link's place");
    RgbImage image = imageOfSurface(IndexedSurface{});

    EXPECT_EQ(writeNumberedPngFile(stem, image), stem + "-005.png");

    EXPECT_TRUE(isPng(stem + "-005.png"));
    EXPECT_FALSE(fs::exists(elsewhere.file("target.png"))) << "the picture went where the link points";
    if (links) {
        EXPECT_TRUE(fs::is_symlink(stem + "-001.png"));
    }
    EXPECT_EQ(readFile(stem + "-003.png"), "keep");
    EXPECT_EQ(writeNumberedPngFile(stem, image), stem + "-006.png");
    // Skipping only at the end lets the checks above run even without links.
    if (!links) GTEST_SKIP() << "plain files stood in the links' places: " << noLink;
}

TEST(Pictures, ANewPictureIsNeverWrittenThroughALink) {
    TempDir dir, elsewhere;
    std::string noLink;
    if (!makeSymlink(elsewhere.file("target.png"), dir.file("shot.png"), noLink)) GTEST_SKIP() << noLink;
    // Cleared first, so that the EEXIST below cannot be left over from an earlier call.
    errno = 0;
    EXPECT_FALSE(writeNewPngFile(dir.file("shot.png"), imageOfSurface(IndexedSurface{})));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(fs::is_empty(elsewhere.path));
}

// A picture of noise, far larger as a PNG than the tiny mount.
RgbImage noisePicture() {
    RgbImage image{640, 480, std::vector<std::uint8_t>(640 * 480 * 3)};
    std::uint32_t seed = 12345;
    // The top byte is taken because the low bits of such a generator repeat after short periods,
    // which would let the picture compress; the fixed seed gives the same 921600 bytes in each
    // run.
    for (std::uint8_t& byte : image.rgb) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    return image;
}

TEST(Pictures, AFullFolderGivesNoNameAndLeavesNothing) {
    ScratchMount full;
    if (!full.mountTmpfs("size=8k")) GTEST_SKIP() << full.refusal;
    StderrCapture stderrCapture;
    // The 8 KiB mount fills up partway through the picture, so the name was free but the write
    // fails.
    EXPECT_EQ(writeNumberedPngFile(full.file("KESTRANO"), noisePicture()), "");
    EXPECT_EQ(stderrCapture.taken(), "") << "libpng's word is kept for the caller's one line";
    EXPECT_NE(pngProblem(), "") << "what libpng said of the failed write";
    EXPECT_TRUE(fs::is_empty(full.dir.path)) << "a half-written picture was left behind";
}

}  // namespace
