// Tests of KESTRANO.HIG: the score grammar, the bytes of an update, the qualification, odd files and the screen.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kit/number_text.h"
#include "kit/program_error.h"
#include "scores/high_score_file.h"
#include "scores/high_score_screen.h"
#include "tests/support/game_test_support.h"
#include "tests/support/score_test_support.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder made the current one, with the headless clock at a fixed time.
struct ScoreFolder {
    // Must stay above the next member: members are built in order, so the folder exists before it
    // is entered, and they are destroyed in reverse, so it is left before it goes.
    TempDir dir;
    InFolder inside{dir.path};
    // Insertions take the date from the caller but the time from this clock, which is why the
    // expected records below end in 12:34:56.
    explicit ScoreFolder(const std::string& clock = "2001-03-07 12:34:56") {
        HeadlessSetup setup;
        setup.clock = clock;
        headlessStart(setup);
    }
    std::string bytes() const { return readFile(dir.file("KESTRANO.HIG")); }
    void write(const std::string& bytes) const { writeFile(dir.file("KESTRANO.HIG"), bytes); }
};

// A record has 10 bytes of score, 23 of name, 10 of date and 8 of time, together 51; these 77 zero
// bytes fill it up to 128.
const std::string ZEROS_77(77, '\0');
const std::string EMPTY_RECORD(128, '\0');

// Reading stops at the first character that does not fit, and what was read so far counts; with no
// digit read the value is 0.
TEST(ScoreValue, ReadsSignDigitsPointFractionExponentAsFarAsTheyGo) {
    struct Case { std::string field; double value; };
    // Only blanks may lead, so a tab gives 0. An exponent without digits is dropped (" 1E" is 1)
    // and a second one ends the number (" 1e3e4" is 1000). The words for infinity and the
    // hexadecimal form would be accepted by strtod, so a reader built on it alone would fail here.
    // The zero bytes in " 7" need the explicit length 4, as a plain literal would end at the first
    // of them.
    const Case cases[] = {
        {" 1130     ", 1130},     {" 0        ", 0},       {std::string(10, '\0'), 0}, {"", 0},
        {"          ", 0},        {"-5", -5},              {"+7", 7},                  {" 1E3", 1000},
        {" 1e3", 1000},           {" 1E+2", 100},          {" 25E-1", 2.5},            {" 1E30", 1e30},
        {" 2.5", 2.5},            {" .5", 0.5},            {" 5.", 5},                 {"   12 34", 12},
        {" 12abc", 12},           {" 1E", 1},              {" 1E+", 1},                {" 1e3e4", 1000},
        {" 0x10", 0},             {" inf", 0},             {" INF", 0},                {" nan", 0},
        {" infinity", 0},         {"abc", 0},              {" -", 0},                  {" .", 0},
        {" +.e1", 0},             {"\t5", 0},              {std::string(" 7\0\0", 4), 7},
        {" 99999999999", 99999999999.0},                   {"\x80\xFF 12", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(scoreValue(c.field), c.value) << '"' << c.field << '"';
}

TEST(HighScoreFile, FirstResultEverFillsFortyRecords) {
    ScoreFolder folder;
    insertHighScore(150, "Noname", todayText());
    std::string bytes = folder.bytes();
    // 40 records of 128 bytes: the whole table is written even for a single result.
    ASSERT_EQ(bytes.size(), 5120u);
    std::string first = std::string(" 150      ") + "Noname" + std::string(17, ' ') + "07.03.2001" + "12:34:56" + ZEROS_77;
    EXPECT_EQ(recordOf(bytes, 1), first);
    // Unused places hold zero bytes, not blanks.
    for (int n = 2; n <= 40; ++n) EXPECT_EQ(recordOf(bytes, n), EMPTY_RECORD) << "place " << n;
}

TEST(HighScoreFile, ANewResultGoesBelowAllEqualScores) {
    ScoreFolder folder;
    std::string old = tableOfScores({" 500", " 300", " 300"});
    folder.write(old);
    // The search passes every score that is not lower: 500, 300 and 300 stay, and the new 300
    // takes place 4. Whoever reached a score first keeps the better place.
    insertHighScore(300, "New", "07.03.2001");
    std::string bytes = folder.bytes();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(recordOf(bytes, n), recordOf(old, n)) << "place " << n;
    EXPECT_EQ(recordOf(bytes, 4), scoreRecord(" 300", "New", "07.03.2001", "12:34:56"));
    EXPECT_EQ(recordOf(bytes, 5), EMPTY_RECORD);
}

TEST(HighScoreFile, ANewBestMovesEveryPlaceDownAndDropsPlace40) {
    ScoreFolder folder;
    std::string old = fullTable();
    folder.write(old);
    insertHighScore(5000, "Top", "07.03.2001");
    std::string bytes = folder.bytes();
    ASSERT_EQ(bytes.size(), 5120u);
    EXPECT_EQ(recordOf(bytes, 1), scoreRecord(" 5000", "Top", "07.03.2001", "12:34:56"));
    for (int n = 1; n <= 39; ++n) EXPECT_EQ(recordOf(bytes, n + 1), recordOf(old, n)) << "old place " << n;
    // Looks through the whole file, not just the last place, so a copy of the dropped record left
    // anywhere would be found.
    EXPECT_EQ(bytes.find(recordOf(old, 40)), std::string::npos) << "the former place 40 is gone";
}

TEST(HighScoreFile, FieldsFollowOneAnotherWithoutSeparators) {
    ScoreFolder folder;
    const std::string name23 = "ABCDEFGHIJKLMNOPQRSTUVW";
    insertHighScore(1234567, name23, "07.03.2001");
    // " 1234567" has 8 characters and gets two blanks to fill its 10; the name fills all 23, so
    // the date starts right behind it.
    EXPECT_EQ(folder.bytes().substr(0, 51), " 1234567  " + name23 + "07.03.2001" + "12:34:56");
    // The score loses its last digits: the 12 characters of " 12345678901" become " 123456789",
    // which then reads as a smaller number.
    EXPECT_EQ(recordOfEntry({" 12345678901", name23 + "XYZ", "07.03.2001", "12:34:56"}).substr(0, 51),
              " 123456789" + name23 + "07.03.2001" + "12:34:56")
        << "longer texts are cut to their fields";
}

TEST(HighScoreFile, TodayTextTurnsThePlatformDateAround) {
    ScoreFolder folder("1999-12-31 23:59:59");
    EXPECT_EQ(todayText(), "31.12.1999");
}

TEST(Qualification, OnlyAResultAbovePlace40Qualifies) {
    // Each case names the file's content, the money of the game and the expected answer.
    struct Case { const char* what; std::string bytes; float money; bool qualifies; };
    // The result must be strictly higher than place 40. In the short file 39 * 128 = 4992 bytes
    // leave place 40 out; it counts as 0, so 1 is enough, while 0 never qualifies, not even for an
    // empty file.
    const Case cases[] = {
        {"empty file, 0", "", 0, false},
        {"empty file, 1", "", 1, true},
        {"full table, 0", fullTable(), 0, false},
        {"place 40 holds 100, equal", fullTable(), 100, false},
        {"place 40 holds 100, one more", fullTable(), 101, true},
        {"place 40 holds 100, less", fullTable(), 99, false},
        {"short file, place 40 missing", fullTable().substr(0, 39 * 128), 1, true},
        {"place 40 reads \" 0x10\" as 0", tableOfScores(std::vector<std::string>(40, " 0x10")), 1, true},
        {"place 40 reads \" inf\" as 0", tableOfScores(std::vector<std::string>(40, " inf")), 1, true},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so no file is carried over from the case before.
        ScoreFolder folder;
        folder.write(c.bytes);
        EXPECT_EQ(qualifiesForHighScore(c.money), c.qualifies) << c.what;
        EXPECT_EQ(folder.bytes(), c.bytes) << c.what << ": the test writes nothing";
    }
}

TEST(Qualification, AMissingFileIsCreatedEmpty) {
    ScoreFolder folder;
    // Asking is what creates the file, and it stays at 0 bytes; the 40 records come only with an
    // insertion. The last check asks again, now with the empty file present.
    EXPECT_FALSE(qualifiesForHighScore(0));
    ASSERT_TRUE(fs::is_regular_file(folder.dir.file("KESTRANO.HIG")));
    EXPECT_EQ(fs::file_size(folder.dir.file("KESTRANO.HIG")), 0u);
    EXPECT_TRUE(qualifiesForHighScore(1));
}

// ---- Odd files: shown as they stand, compared by the grammar, written whole --

// The file expected after a result at `place` (0: none): the old places with
// zero bytes from 51 on, the new record at its place, place 40 dropped, the
// bytes past 5120 as they were.
std::string expectedAfter(const std::string& old, int place, const std::string& record) {
    // A second, simple model of the update, held in memory, against which the real file is
    // compared byte by byte.
    std::vector<std::string> records;
    for (int n = 1; n <= 40; ++n) {
        std::string r = recordOf(old, n);
        // Whatever an odd file had behind the 51 field bytes is not kept. The fill needs recordOf
        // to give a full record even for places beyond the end of a short file.
        std::fill(r.begin() + 51, r.end(), '\0');
        records.push_back(r);
    }
    // The list grows to 41 records and the loop below takes the first 40. For place 40 the record
    // goes to index 39 and pushes the old one to index 40, out of the file.
    if (place > 0) records.insert(records.begin() + (place - 1), record);
    std::string bytes;
    for (int n = 0; n < 40; ++n) bytes += records[n];
    // A file of 6000 bytes keeps its last 880, and one of 5119 grows to 5120.
    return old.size() > 5120 ? bytes + old.substr(5120) : bytes;
}

// Bytes that are neither digits, signs, points nor blanks: control codes and
// the upper half, with zero bytes among them.
std::string junk(size_t length) {
    std::string bytes;
    // A fixed start value gives the same bytes in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits, which is well defined.
    std::uint32_t x = 12345;
    for (size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes the upper half of the state, since the low bits of such a generator repeat after a
        // short period. The 160 values stand for 32 control codes and 128 upper codes.
        int b = (x >> 16) % 160;
        // 31 stays 31, 32 becomes 128 and 159 becomes 255, so no blank or digit can arise and a
        // score field made of junk reads as 0.
        bytes += static_cast<char>(b < 32 ? b : b + 96);  // 0-31, 128-255
    }
    return bytes;
}

// The score must beat place 40 of its file, because the test also expects it to qualify.
struct OddFile {
    const char* what;
    std::string bytes;
    float score;  // the result inserted
    int place;    // where it must land; 0: nowhere
};

std::vector<OddFile> oddFiles() {
    // The zero bytes are added as separate strings, because a literal turned into a string would
    // end at the first one.
    std::string names = scoreRecord(" 900", std::string("\x80\x81\xB0\xDB") + std::string(2, '\0') + "\xE1\xFF x");
    std::string dates = scoreRecord(" 800", "Zero", std::string(10, '\0'), std::string("\xFE\x01") + "::::::");
    // 5120 + 880 = 6000 bytes, with a tail that no record covers.
    std::string tailed = fullTable() + junk(880);
    // A result lands above the first place with a lower score, even when the table is not in
    // order: with " inf" read as 0 above 20, a 10 goes to place 1. If " 0x10" were read as 16, the
    // 10 would land on place 3, not 2. The case with 1e9f needs the comparison in double:
    // 999999999 is lower than 1000000000, but as a float it would round to the same value and the
    // result would go below it.
    return {
        {"empty", "", 50, 1},
        {"one byte", "7", 50, 1},
        {"5119 bytes", fullTable().substr(0, 5119), 150, 40},
        {"6000 bytes, the tail kept", tailed, 150, 40},
        {"junk throughout", junk(5120), 50, 1},
        {"a good first place, junk after it", fullTable().substr(0, 60) + junk(5060), 3000, 2},
        {"\" 0x10\" reads 0", tableOfScores({" 1E3", " 0x10", " 5"}), 10, 2},
        {"\" inf\" reads 0", tableOfScores({" inf", " 20"}), 10, 1},
        {"\" nan\" reads 0", tableOfScores({" 500", " nan"}), 10, 2},
        {"\"-5\" and \"abc\"", tableOfScores({" 1E30", "-5", "abc"}), 1, 2},
        {"\" 99999999999\" cut to ten", tableOfScores({" 999999999", " 1E30"}), 1e9f, 1},
        {"names with upper-half and zero bytes", names + dates, 850, 2},
    };
}

// True when the cells from pixel (x, y) show the glyphs of `bytes`, lit or black.
bool cellsShow(int x, int y, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast a byte from 128 on could become a negative index into the font where
        // char is signed.
        unsigned char code = static_cast<unsigned char>(bytes[i]);
        for (int r = 0; r < 8; ++r) {
            for (int k = 0; k < 8; ++k) {
                // Compares lit against black only, so the check holds for any text colour. Each
                // character takes 8 pixels: the third one of a text at 192 starts at 208.
                bool lit = pixelAt(x + 8 * static_cast<int>(i) + k, y + r) != 0;
                // Bit 7 of a font row is its leftmost pixel.
                if (lit != (((FONT_8X8[code][r] >> (7 - k)) & 1) != 0)) return false;
            }
        }
    }
    return true;
}

// True when place n of the screen shows the record as it stands.
bool placeShows(int n, const std::string& record) {
    // Rows are 8 pixels high: place 1 is at 144 and place 40 at 456.
    int y = 136 + 8 * n;
    std::string score = record.substr(0, 10);
    // Only blanks are cut, not zero bytes. For a field of nothing but blanks the search gives
    // npos, and npos + 1 wraps to 0, so the whole text is erased.
    score.erase(score.find_last_not_of(' ') + 1);
    // Scores are aligned on the right at pixel 172: " 12340" has 6 characters and starts at 8 *
    // 16.5 - 8 = 124, " 150" starts at 140. Ten zero bytes count as ten characters and start at
    // 92.
    int scoreX = static_cast<int>(8 * (22.5 - score.size()) - 8);
    return cellsShow(scoreX, y, score) && cellsShow(192, y, record.substr(10, 23)) &&
           cellsShow(396, y, record.substr(33, 10)) && cellsShow(496, y, record.substr(43, 8));
}

TEST(OddScoreFiles, ShownAsTheyStandAndUpdatedWhole) {
    // Each file is used twice: first the whole program only shows it, then the score functions
    // update a fresh copy in another folder.
    for (const OddFile& odd : oddFiles()) {
        TempDir dir;
        writeFile(dir.file("KESTRANO.HIG"), odd.bytes);
        // UP from the first menu item wraps to the last, and the second UP reaches HIGHSCORES.
        RunResult view = runScript("UP UP ENTER", dir.path);
        EXPECT_EQ(view.status, 0) << odd.what;
        for (int n = 1; n <= 40; ++n) EXPECT_TRUE(placeShows(n, recordOf(odd.bytes, n))) << odd.what << ", place " << n;
        EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), odd.bytes) << odd.what << ": a view writes nothing";

        ScoreFolder folder;
        folder.write(odd.bytes);
        EXPECT_TRUE(qualifiesForHighScore(odd.score)) << odd.what;
        insertHighScore(odd.score, "Tester", "07.03.2001");
        // Formats the score with numberText, so the expected record has the leading blank of a
        // positive number.
        std::string record = scoreRecord(numberText(odd.score), "Tester", "07.03.2001", "12:34:56");
        EXPECT_EQ(folder.bytes(), expectedAfter(odd.bytes, odd.place, record)) << odd.what;
    }
}

#if !defined(_WIN32)
// The address space this process uses now, in bytes.
std::uint64_t addressSpaceInUse() {
    std::uint64_t pages = 0;
    // The first number in statm is the total size of the process in pages, hence the factor below.
    std::istringstream(readFile("/proc/self/statm")) >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Inserts a result in a child process that cannot take `room` bytes more
// memory than it holds already; true when the update succeeded there.
bool insertsWithLittleMemory(float score, std::uint64_t room) {
    // The limit would last for the rest of the process, so it is set in a child and the test
    // program itself keeps its memory.
    pid_t child = ::fork();
    if (child == 0) {
        // The limit counts the whole address space, including what the child got from its parent,
        // so the room is added to the present use.
        rlimit limit{addressSpaceInUse() + room, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        // An exception must not leave this block, or the child would go on running the tests. Both
        // ways out use _exit, which skips the exit handlers and destructors and so leaves the
        // parent's scratch folder alone.
        try {
            insertHighScore(score, "Huge", "07.03.2001");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as a failure too, since its exit code would mean nothing.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

TEST(OddScoreFiles, AHugeFileIsUpdatedWithoutBeingHeldInMemory) {
#if defined(_WIN32)
    GTEST_SKIP() << "the memory bound is set with setrlimit in a forked child";
#else
    constexpr std::uint64_t HUGE_SIZE = 96u << 20;  // far more than the update may take
    ScoreFolder folder;
    folder.write(fullTable());
    // Extends the table with zero bytes without having to build them in memory; the four bytes
    // appended next bring the file to exactly the full size.
    fs::resize_file(folder.dir.file("KESTRANO.HIG"), HUGE_SIZE - 4);
    // The stream is a temporary, closed at the end of this statement, so the tail is in the file
    // before the child starts.
    std::ofstream(folder.dir.file("KESTRANO.HIG"), std::ios::binary | std::ios::app) << "TAIL";

    // 16 MiB of room against a file of 96 MiB: an update that loads the file as a whole cannot
    // succeed.
    EXPECT_TRUE(insertsWithLittleMemory(5000, 16u << 20));
    EXPECT_EQ(fs::file_size(folder.dir.file("KESTRANO.HIG")), HUGE_SIZE) << "the tail is kept";
    std::ifstream in(folder.dir.file("KESTRANO.HIG"), std::ios::binary);
    // 256 bytes are two records: the new first place and the old one, now second.
    std::string head(256, '\0'), end(4, '\0');
    in.read(head.data(), 256);
    in.seekg(-4, std::ios::end);
    in.read(end.data(), 4);
    EXPECT_EQ(head, scoreRecord(" 5000", "Huge", "07.03.2001", "12:34:56") + recordOf(fullTable(), 1));
    EXPECT_EQ(end, "TAIL");
#endif
}

// ---- The screen --------------------------------------------------------------

// The clock's seconds of day when a run reaches the menu: the check screen pauses two seconds.
double menuSecondsOfDay(const std::string& clock) {
    // Cuts the fields at fixed positions of "YYYY-MM-DD hh:mm:ss". For 08:30:00 the result is
    // 30600 + 2 = 30602.
    int h = std::stoi(clock.substr(11, 2)), m = std::stoi(clock.substr(14, 2)), s = std::stoi(clock.substr(17, 2));
    return h * 3600.0 + m * 60 + s + 2;
}

TEST(HighScoreScreen, HeadingLabelsFrameColumnsAndPlaces) {
    TempDir dir;
    // Only two records are written, so every place from the third on lies beyond the end of the
    // file and must still be listed.
    writeFile(dir.file("KESTRANO.HIG"), scoreRecord(" 12340", "Ann", "07.03.2001", "12:00:00") +
                                            scoreRecord(" 150", "Bob", "08.03.2001", "13:14:15"));
    HeadlessSetup setup;
    setup.clock = "2001-03-09 08:30:00";
    runScript("UP UP ENTER", dir.path, setup);
    EXPECT_EQ(pixelAt(13, 13), 11) << "the banner stays";
    EXPECT_EQ(screenText(280, 112, 10), "HIGHSCORES");
    EXPECT_TRUE(colouredAt(280, 112, 10, 15, 13, 5));
    struct Heading { int x; const char* text; };
    for (const Heading& h : {Heading{112, "POINTS"}, Heading{264, "NAME"}, Heading{420, "DATE"}, Heading{512, "TIME"}}) {
        EXPECT_EQ(screenText(h.x, 128, static_cast<int>(std::strlen(h.text))), h.text);
        EXPECT_TRUE(colouredAt(h.x, 128, static_cast<int>(std::strlen(h.text)), 15, 7, 8)) << h.text;
    }
    EXPECT_EQ(screenText(56, 144, 3), " 1.");
    EXPECT_EQ(screenText(56, 152, 3), " 2.");
    // Place numbers start at the same x and grow to the right, unlike the scores; place 10 is at
    // 136 + 8 * 10 = 216.
    EXPECT_EQ(screenText(56, 216, 4), " 10.");
    EXPECT_EQ(screenText(56, 456, 4), " 40.");
    EXPECT_EQ(screenText(124, 144, 6), " 12340") << "scores end in column 21.5";
    EXPECT_EQ(screenText(140, 152, 4), " 150");
    EXPECT_EQ(screenText(192, 144, 23), "Ann" + std::string(20, ' '));
    EXPECT_EQ(screenText(396, 152, 10), "08.03.2001");
    EXPECT_EQ(screenText(496, 152, 8), "13:14:15");
    struct Field { int x, length; };
    // The first place has colours of its own; the second stands for the rest.
    for (Field field : {Field{56, 3}, Field{124, 6}, Field{192, 23}, Field{396, 10}, Field{496, 8}}) {
        EXPECT_TRUE(colouredAt(field.x, 144, field.length, 15, 14, 10)) << "place 1 at x " << field.x;
        EXPECT_TRUE(colouredAt(field.x, 152, field.length, 15, 11, 3)) << "place 2 at x " << field.x;
    }
    for (int x = 92; x < 180; ++x) EXPECT_EQ(pixelAt(x, 164), 0) << "place 3 is empty: black cells, x " << x;

    // The colour depends on the second at which the menu is reached, so the test works it out from
    // the same clock rather than fixing one.
    int f = frameColour(menuSecondsOfDay(setup.clock));
    // Stops here if the colour is out of range, since the edge checked below is f + 8 and must be
    // one of the bright colours 9 to 15.
    ASSERT_GE(f, 1);
    ASSERT_LE(f, 7);
    struct Square { int x, y; };
    for (Square q : {Square{88, 122}, Square{180, 302}, Square{384, 138}, Square{484, 466}, Square{568, 122},
                     Square{300, 466}, Square{568, 466}}) {
        // Three pixels on the diagonal of a frame square show its raised look: light at the
        // corner, the face one pixel in, dark three pixels in.
        EXPECT_EQ(pixelAt(q.x, q.y), f + 8) << q.x << "," << q.y << ": light edge";
        EXPECT_EQ(pixelAt(q.x + 1, q.y + 1), f) << q.x << "," << q.y << ": face";
        EXPECT_EQ(pixelAt(q.x + 3, q.y + 3), 8) << q.x << "," << q.y << ": dark edge";
    }
    // The last square starts at 568 and is 4 pixels wide, so 572 is the first pixel outside; 470
    // and 87 are chosen in the same way.
    EXPECT_EQ(pixelAt(572, 300), 0) << "right of the frame";
    EXPECT_EQ(pixelAt(300, 470), 0) << "below the frame";
    EXPECT_EQ(pixelAt(87, 300), 0) << "left of the frame";
}

TEST(HighScoreScreen, FrameColourIsOneToSevenWithEqualChances) {
    std::map<int, int> counts;
    // Goes through every second of a day, so the counts are exact and not a sample.
    for (int second = 0; second < 86400; ++second) ++counts[frameColour(second)];
    // The map holds only colours that occurred; seven entries, all within 1 to 7, mean that none
    // is missing.
    ASSERT_EQ(counts.size(), 7u);
    for (const auto& [colour, count] : counts) {
        EXPECT_GE(colour, 1);
        EXPECT_LE(colour, 7);
        // 86400 / 7 is 12342 in whole numbers, and a twentieth of it, 617, is the deviation
        // allowed.
        EXPECT_NEAR(count, 86400 / 7, 86400 / 7 / 20) << "colour " << colour;
    }
    int changes = 0;
    for (int second = 1; second < 1000; ++second) changes += frameColour(second) != frameColour(second - 1);
    // With independent colours about six of seven steps would change, some 856 of 999, so 700
    // leaves a margin but still rules out a slowly moving colour.
    EXPECT_GT(changes, 700) << "one second later the colour is mostly another";
}

TEST(HighScoreScreen, AKeyAlreadyPendingEndsItAtOnce) {
    TempDir dir;
    // "x" is sent together with ENTER and waits while the table is drawn. Unlike the end box, this
    // screen accepts such a key.
    runScript("UP UP [ENTER \"x\"]", dir.path);
    EXPECT_EQ(fontTextAt(42, 34, 10), "HIGHSCORES") << "the menu area is back";
    // HIGHSCORES is the fourth item, three steps of 48 pixels below the first.
    EXPECT_EQ(pixelAt(240, 186 + 48 * 3), 4) << "with HIGHSCORES marked";
    EXPECT_EQ(pixelAt(13, 13), 11) << "under the banner";
    EXPECT_EQ(pixelAt(88, 122), 0) << "the frame is gone";
}

TEST(HighScoreScreen, ViewingWithoutAFileLeavesAnEmptyOne) {
    TempDir dir;
    runScript("UP UP ENTER", dir.path);
    EXPECT_EQ(screenText(56, 144, 3), " 1.");
    // The places are drawn although the file has no bytes; each must look like a record of zeros.
    for (int n = 1; n <= 40; ++n) EXPECT_TRUE(placeShows(n, EMPTY_RECORD)) << "place " << n;
    ASSERT_TRUE(fs::is_regular_file(dir.file("KESTRANO.HIG")));
    EXPECT_EQ(fs::file_size(dir.file("KESTRANO.HIG")), 0u);
}

// ---- The end of a game -----------------------------------------------------

// Level 1: money 10 and 100 on the way to the exit, then no level 2: a game
// won with 110.
struct OneLevel {
    TempDir dir;
    OneLevel() { writeFile(dir.file("LEVEL1.KSL"), levelOf({"21A8"})); }
    std::string bytes() const { return readFile(dir.file("KESTRANO.HIG")); }
};

// Ends in a blank so that a test can append its next keys directly.
const std::string WON_WITH_110 = "ENTER RIGHT RIGHT RIGHT ";

TEST(EndOfGame, ANewHighScoreAsksForTheName) {
    OneLevel game;
    // The script stops after the key that closes the wait at the box, so the prompt is still open
    // when the screen is examined.
    runScript(WON_WITH_110 + "\"x\"", game.dir.path);
    EXPECT_EQ(screenText(280, 228, 8), "YOU WIN!") << "the end box stays";
    EXPECT_EQ(pixelAt(121, 258), 15);
    EXPECT_EQ(pixelAt(517, 288), 8);
    EXPECT_EQ(screenText(180, 264, 35), "YOU HAVE REACHED A NEW HIGHSCORE!!!");
    EXPECT_TRUE(colouredAt(180, 264, 35, 14, 12, 4));
    EXPECT_EQ(screenText(128, 276, 23), "PLEASE ENTER YOUR NAME:");
    EXPECT_TRUE(colouredAt(128, 276, 23, 14, 10, 2));
    // The prompt's 23 characters end at 128 + 23 * 8 = 312. A blank follows, then the name, here
    // still empty, with the cursor behind it.
    EXPECT_EQ(screenText(312, 276, 3), " _ ");
}

TEST(EndOfGame, KeysTypedWithTheLastMoveDoNotCloseTheBox) {
    OneLevel game;
    // The last step, "x" and ENTER are sent as one group, so both keys are pending before the box
    // appears. If they counted, they would close it and enter a name.
    const std::string lastMoveTypedAhead = "ENTER RIGHT RIGHT [ RIGHT \"x\" ENTER ] ";
    runScript(lastMoveTypedAhead, game.dir.path);
    EXPECT_EQ(screenText(280, 228, 8), "YOU WIN!");
    EXPECT_NE(screenText(180, 264, 35), "YOU HAVE REACHED A NEW HIGHSCORE!!!") << "the box waits for a fresh key";

    OneLevel again;
    // "y" is the fresh key the box waits for, and only then does typing reach the name. A leftover
    // "x" or ENTER would show up in the record.
    runScript(lastMoveTypedAhead + "\"y\" \"Al\" ENTER", again.dir.path);
    EXPECT_EQ(recordOf(again.bytes(), 1), scoreRecord(" 110", "Al", "07.03.2001", "12:00:02"))
        << "nothing typed ahead reaches the name";
}

TEST(EndOfGame, TheNameGoesIntoTheTableShownUnderANewBanner) {
    OneLevel game;
    RunResult run = runScript(WON_WITH_110 + "\"x\" \"Ann\" ENTER", game.dir.path);
    EXPECT_EQ(run.status, 0);
    std::string bytes = game.bytes();
    ASSERT_EQ(bytes.size(), 5120u);
    EXPECT_EQ(recordOf(bytes, 1), scoreRecord(" 110", "Ann", "07.03.2001", "12:00:02"));
    // The stored " 110" starts at 140 with its blank, so the digits start at 148.
    EXPECT_EQ(screenText(148, 144, 3), "110");
    EXPECT_EQ(screenText(192, 144, 4), "Ann ");
    EXPECT_EQ(screenText(496, 144, 8), "12:00:02");
    EXPECT_EQ(pixelAt(13, 13), 11) << "the banner drawn again";
    EXPECT_EQ(pixelAt(300, 240), 0) << "the board is gone";

    // Plays again in the same folder, so the table of the first run is the starting point. The
    // final "y" leaves the table.
    runScript(WON_WITH_110 + "\"x\" \"Bea\" ENTER \"y\"", game.dir.path);
    EXPECT_EQ(fontTextAt(24, 34, 10), "START GAME") << "back in the menu area";
    EXPECT_EQ(pixelAt(240, 186), 4);
    // 13 characters cover the score field and the three letters of the name.
    EXPECT_EQ(recordOf(game.bytes(), 2).substr(0, 13), " 110      Bea") << "below the equal score";
}

// The window and the page give "Zo\u00EB" as the code page 437 characters Z, o and 137.
TEST(EndOfGame, ANameWithLettersOfTheUpperHalfIsStoredAndShownAsTyped) {
    OneLevel game;
    RunResult run = runScript(WON_WITH_110 + "\"x\" \"Zo\" CHR(137) ENTER", game.dir.path);
    EXPECT_EQ(run.status, 0);
    // 137 is 0x89, stored as a single byte, so the rest of the record does not move.
    EXPECT_EQ(recordOf(game.bytes(), 1), scoreRecord(" 110", "Zo\x89", "07.03.2001", "12:00:02"));
    // Compares font pixels instead of reading text back, which checks the glyph itself.
    EXPECT_TRUE(cellsShow(192, 144, "Zo\x89 ")) << "the table shows the code page's glyph";
}

TEST(EndOfGame, TheNextPromptStartsWithTheNameTypedLast) {
    OneLevel game;
    // Two games in one run, because the remembered name belongs to the running program. After "y"
    // the menu has START GAME marked again, so the same keys start the second game.
    const std::string first = WON_WITH_110 + "\"x\" \"Ann\" ENTER \"y\" " + WON_WITH_110 + "\"x\" ";
    runScript(first, game.dir.path);
    EXPECT_EQ(screenText(320, 276, 5), "Ann_ ");
    OneLevel again;
    // Three games, each won with 110, so game n lands on place n. In the third, BKSP turns "Ann"
    // into "An" and "e" makes it "Ane".
    runScript(first + "ENTER \"y\" " + WON_WITH_110 + "\"x\" BKSP \"e\" ENTER", again.dir.path);
    std::string bytes = again.bytes();
    EXPECT_EQ(recordOf(bytes, 1).substr(10, 23), blankFilled("Ann", 23));
    EXPECT_EQ(recordOf(bytes, 2).substr(10, 23), blankFilled("Ann", 23)) << "ENTER alone reuses it";
    EXPECT_EQ(recordOf(bytes, 3).substr(10, 23), blankFilled("Ane", 23)) << "BACKSPACE shortens it";
}

TEST(EndOfGame, AnEmptyOrBlankNameEntersAsNoname) {
    // ESC accepts the name just as ENTER does. The last case types a letter and removes it, so the
    // name is empty again when it is accepted.
    for (const char* keys : {"ENTER", "ESC", "\"   \" ENTER", "\"a\" BKSP ESC"}) {
        OneLevel game;
        runScript(WON_WITH_110 + "\"x\" " + keys, game.dir.path);
        EXPECT_EQ(recordOf(game.bytes(), 1).substr(10, 23), blankFilled("Noname", 23)) << keys;
        EXPECT_EQ(screenText(192, 144, 6), "Noname") << keys;
    }
}

// The unnamed namespace keeps this helper local, so a function of the same name in another test
// source does not clash with it.
bool fullMenuShown() {
    return pixelAt(13, 13) == 11 && fontTextAt(24, 34, 10) == "START GAME" && pixelAt(240, 186) == 4 &&
           pixelAt(600, 440) == 0;
}

TEST(EndOfGame, WithoutANewHighScoreTheFullMenuComesBack) {
    TempDir none;
    // Without LEVEL1.KSL the game is won as soon as it starts, and "x" closes the box.
    runScript("ENTER \"x\"", none.path);
    EXPECT_TRUE(fullMenuShown()) << "no level file: won with 0, which never qualifies";
    EXPECT_EQ(fs::file_size(none.file("KESTRANO.HIG")), 0u) << "the test created the file empty";

    OneLevel game;
    // Place 40 equals the 110 of this game, the highest result that still does not qualify.
    std::vector<std::string> scores(40, " 110");
    writeFile(game.dir.file("KESTRANO.HIG"), tableOfScores(scores));
    runScript(WON_WITH_110 + "\"x\"", game.dir.path);
    EXPECT_TRUE(fullMenuShown()) << "equal to place 40";
    EXPECT_EQ(game.bytes(), tableOfScores(scores));
}

TEST(EndOfGame, AfterAViewTheNextGameInserts) {
    OneLevel game;
    // The view leaves HIGHSCORES marked, so two steps down wrap round to START GAME before the
    // game's own ENTER.
    runScript("UP UP ENTER \"x\" DOWN DOWN " + WON_WITH_110 + "\"x\" \"Cy\" ENTER", game.dir.path);
    EXPECT_EQ(recordOf(game.bytes(), 1).substr(0, 12), " 110      Cy");
}

// The text screen as one string of its rows.
std::string textScreenText() {
    std::string text;
    // Rows and columns count from 1. The rows are joined without a break, so a message that runs
    // over the edge of a row can still be found.
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            text += static_cast<char>(textCellAt(screenState().text, row, column).character);
        }
    }
    return text;
}

TEST(EndOfGame, AFolderNamedLikeTheTableEndsOnTheErrorScreen) {
    // The file is needed on two ways, after a won game and from the menu, and both must end in the
    // same error.
    for (const std::string& keys : {WON_WITH_110 + "\"x\" ENTER", std::string("UP UP ENTER ENTER")}) {
        OneLevel game;
        // A folder of this name exists but cannot be opened as a file, which makes the access fail
        // without any change of permissions.
        fs::create_directory(game.dir.file("KESTRANO.HIG"));
        RunResult run = runScript(keys, game.dir.path);
        EXPECT_EQ(run.status, 1) << keys;
        EXPECT_FALSE(screenState().inGraphics) << keys;
        EXPECT_NE(textScreenText().find("ERROR 75"), std::string::npos) << keys;
    }
}

// A tiny file system of its own, undone when the test ends.
class SmallDisk : public ::testing::Test {
protected:
    ScratchMount disk;
    // Bound to a member of disk and so declared after it; it lets the tests name their folder as
    // the others do.
    const TempDir& dir = disk.dir;
    // Mounting may be refused, for example to an ordinary user. Skipping here keeps the test body
    // from running on a normal disk, where it would prove nothing.
    void SetUp() override {
        // Four pages: the old table takes two, a level one, and one is left,
        // so a new table runs out of room half way through.
        if (!disk.mountTmpfs("size=16k")) GTEST_SKIP() << disk.refusal;
    }
    std::vector<std::string> namesLeft() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string OLD_TABLE = tableOfScores({" 500", " 300"});

TEST_F(SmallDisk, FullDuringTheUpdateTheOldTableSurvivesByteForByte) {
    writeFile(dir.file("KESTRANO.HIG"), OLD_TABLE);
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"21A8"}));
    ASSERT_EQ(readFile(dir.file("KESTRANO.HIG")), OLD_TABLE);
    std::uint64_t free = fs::space(dir.path).available;
    // With pages of 4096 bytes, 16384 - 8192 - 4096 leaves 4096, less than the 5120 a new table
    // needs. With other page sizes there may be enough room, and then the error cannot be
    // provoked.
    if (free >= 5120) GTEST_SKIP() << "this file system leaves room for a whole table (" << free << " bytes)";

    RunResult run = runScript(WON_WITH_110 + "\"x\" \"Ann\" ENTER ENTER", dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(textScreenText().find("ERROR 61"), std::string::npos);
    // The old table can only survive if it is not overwritten in place before the new one is
    // complete.
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), OLD_TABLE);
    // Whatever the failed update had begun to write must be removed again.
    EXPECT_EQ(namesLeft(), (std::vector<std::string>{"KESTRANO.HIG", "LEVEL1.KSL"})) << "no other file left";
}

TEST_F(SmallDisk, ReadOnlyTheUpdateFailsWith70AndChangesNothing) {
    writeFile(dir.file("KESTRANO.HIG"), OLD_TABLE);
    // Only now, as the old table has to be written first.
    ASSERT_TRUE(disk.remountReadOnly()) << disk.refusal;
    // Needed for its headless clock. Its own folder stays empty, because the next line moves into
    // the read-only one, and being local it is undone before the fixture's mount.
    ScoreFolder folder;
    fs::current_path(dir.path);
    // Stays 0 when nothing is thrown, so an update that seems to succeed fails the check below.
    int number = 0;
    try {
        insertHighScore(1000, "Ann", "07.03.2001");
    } catch (const ProgramError& error) {
        number = error.errorNumber;
    }
    EXPECT_EQ(number, ERROR_PERMISSION_DENIED);
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), OLD_TABLE);
    EXPECT_EQ(namesLeft(), std::vector<std::string>{"KESTRANO.HIG"});
}

}  // namespace
