// The replay file's format, version 1: the header, the outcome, the levels with their keys; written and read.
#include "replay/replay_file.h"

#include <array>
#include <cstring>
#include <optional>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "kit/shown_text.h"
#include "kit/tile_kinds.h"

namespace {

// The widths of the fixed fields are shared by encodeReplay and the readers. Nothing in the file
// states them, so a changed width makes existing replays unreadable.
constexpr std::size_t LEVEL_BYTES = 384;
constexpr std::size_t BOARD_BYTES = 280;
constexpr std::size_t DATE_BYTES = 10;
constexpr std::size_t TIME_BYTES = 8;
constexpr std::uint32_t SECONDS_A_DAY = 86400;

struct HowName {
    GameHow how;
    const char* words;
};

// Serves both ways: knownHow accepts the outcomes listed here, and outcomeWords takes its words
// from here. An outcome missing from the table could be written but not read back.
constexpr std::array<HowName, 6> HOW_NAMES = {{
    {GameHow::WON, "won"},
    {GameHow::LOST_ESC, "lost (ESC)"},
    {GameHow::LOST_NO_LIFE, "lost (no life left)"},
    {GameHow::LOST_LIVES_OVER, "lost (lives past 999)"},
    {GameHow::LOST_NO_CHARGE, "lost (water without a charge)"},
    {GameHow::LOST_CHARGES_OVER, "lost (charges past 999)"},
}};

bool knownHow(std::uint8_t value) {
    for (const HowName& name : HOW_NAMES) {
        if (static_cast<std::uint8_t>(name.how) == value) return true;
    }
    return false;
}

// ---- Writing: little-endian numbers and texts of fixed length -----------------------

void putNumber(std::string& out, std::uint64_t value, int bytes) {
    // Lowest byte first: 384 in two bytes is 80 01 in hex. Bits above the given bytes are dropped,
    // so the value must fit.
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    // Copies the float's bits unchanged, so that takeFloat gets back exactly the same value.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A longer text is cut and a shorter one filled with blanks, so the field has its full width and
// the fields after it stay in place.
void putFixed(std::string& out, const std::string& text, std::size_t length) {
    std::string field = text.substr(0, length);
    field.resize(length, ' ');
    out += field;
}

// Fifteen bytes, in the order readOutcome takes them.
void putOutcome(std::string& out, const GameOutcome& outcome) {
    putNumber(out, static_cast<std::uint8_t>(outcome.how), 1);
    putNumber(out, bitsOf(outcome.score), 4);
    putNumber(out, static_cast<std::uint64_t>(outcome.levels), 2);
    putNumber(out, bitsOf(outcome.lives), 4);
    putNumber(out, bitsOf(outcome.swim), 4);
}

// ---- Reading ------------------------------------------------------------------------

// The bytes still to read; every take fails once they run out, and the first
// failure stays.
struct Bytes {
    std::string_view data;
    // Stays at or below the data's size; the subtraction in take depends on it.
    std::size_t at = 0;
    // READ means that nothing has failed so far.
    ReplayFault fault = ReplayFault::READ;
    std::string message;
};

// Keeps the first fault, since later ones often just follow from it. It returns false so that a
// caller can fail and return in one statement.
bool fail(Bytes& in, ReplayFault fault, std::string message) {
    if (in.fault == ReplayFault::READ) {
        in.fault = fault;
        in.message = std::move(message);
    }
    return false;
}

bool take(Bytes& in, std::size_t count, std::string_view& taken) {
    if (in.fault != ReplayFault::READ) return false;
    // Compares with what is left instead of adding to the position, so a huge count from the file
    // cannot overflow. A failed take moves nothing.
    if (in.data.size() - in.at < count) return fail(in, ReplayFault::TRUNCATED, "the replay is cut short");
    taken = in.data.substr(in.at, count);
    in.at += count;
    return true;
}

// Gives 0 once the reading has failed, so a 0 means something only while the fault is still READ.
std::uint64_t takeNumber(Bytes& in, int bytes) {
    std::string_view taken;
    if (!take(in, static_cast<std::size_t>(bytes), taken)) return 0;
    std::uint64_t value = 0;
    // Starts at the last byte, the highest one: 80 01 in hex gives 1, then 1 * 256 + 128 = 384.
    for (int k = bytes - 1; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(taken[k]);
    return value;
}

float takeFloat(Bytes& in) {
    std::uint32_t bits = static_cast<std::uint32_t>(takeNumber(in, 4));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string takeText(Bytes& in, std::size_t length) {
    std::string_view taken;
    return take(in, length, taken) ? std::string(taken) : std::string();
}

bool malformed(Bytes& in, const std::string& what) {
    return fail(in, ReplayFault::MALFORMED, "the replay is damaged: " + what);
}

// Whole numbers of a float that a game's counter can hold.
bool wholeCounter(float value) {
    // The first comparison fails for NaN alone. The range is tested before the conversion to long,
    // which is undefined for a float that does not fit. 2.5 becomes 2 and is refused.
    return value == value && value >= -1e9f && value <= 1e9f && value == static_cast<float>(static_cast<long>(value));
}

bool printable(const std::string& text) {
    for (char c : text) {
        // Bytes from 0x80 up are refused either way: as negative numbers where char is signed, as
        // numbers past 0x7E where it is not.
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

// The magic and the format version; the reason when either is not this program's.
bool readPreamble(Bytes& in) {
    std::string_view start = in.data.substr(0, REPLAY_MAGIC.size());
    // A beginning of the magic, such as "KSRE", counts as a replay cut short. An empty file does
    // not, and is refused below as no replay.
    if (!start.empty() && start.size() < REPLAY_MAGIC.size() && REPLAY_MAGIC.substr(0, start.size()) == start) {
        return fail(in, ReplayFault::TRUNCATED, "the replay is cut short");
    }
    if (start != REPLAY_MAGIC) {
        return fail(in, ReplayFault::NOT_A_REPLAY, "no replay (it does not start with KSREPLAY)");
    }
    // The magic was compared without take, so the position is moved past it by hand.
    in.at = REPLAY_MAGIC.size();
    std::uint64_t version = takeNumber(in, 2);
    // A version cut off in the middle reads as 0; without this test that would go on to be
    // compared as a version.
    if (in.fault != ReplayFault::READ) return false;
    if (version == REPLAY_FORMAT_VERSION) return true;
    return fail(in, ReplayFault::UNKNOWN_VERSION,
                "a replay of format version " + std::to_string(version) +
                    ", which this program cannot read (it reads version " + std::to_string(REPLAY_FORMAT_VERSION) +
                    ")");
}

void readClock(Bytes& in, Replay& replay) {
    std::size_t versionLength = takeNumber(in, 1);
    // Once this fails, the takes below give empty texts and zeros, so the function can run on
    // without a return.
    if (versionLength > REPLAY_VERSION_TEXT_LIMIT) malformed(in, "its program version is too long");
    replay.programVersion = takeText(in, versionLength);
    replay.date = takeText(in, DATE_BYTES);
    replay.time = takeText(in, TIME_BYTES);
    replay.drawSeed = static_cast<std::uint32_t>(takeNumber(in, 4));
    replay.drawColour = static_cast<std::uint8_t>(takeNumber(in, 1));
    if (!printable(replay.programVersion + replay.date + replay.time)) malformed(in, "its texts hold control bytes");
    if (replay.drawSeed >= SECONDS_A_DAY) malformed(in, "its draw seed is past a day's seconds");
    // After an earlier failure the colour is 0 and this test fails as well, but the first fault
    // and its message stay.
    if (replay.drawColour < 1 || replay.drawColour > 7) malformed(in, "its draw colour is none of 1 to 7");
}

void readOutcome(Bytes& in, GameOutcome& outcome) {
    std::uint8_t how = static_cast<std::uint8_t>(takeNumber(in, 1));
    outcome.score = takeFloat(in);
    outcome.levels = static_cast<int>(takeNumber(in, 2));
    outcome.lives = takeFloat(in);
    outcome.swim = takeFloat(in);
    // The values are zeros when the bytes ran out, so they are not judged and the outcome's kind
    // is left as it was.
    if (in.fault != ReplayFault::READ) return;
    if (!knownHow(how)) malformed(in, "its outcome is none this program knows");
    outcome.how = static_cast<GameHow>(how);
    if (!wholeCounter(outcome.score) || !wholeCounter(outcome.lives) || !wholeCounter(outcome.swim)) {
        malformed(in, "its score or counters are no whole numbers");
    }
    if (static_cast<std::size_t>(outcome.levels) > REPLAY_LEVELS_LIMIT) malformed(in, "it names too many levels");
}

// Key codes: a zero byte and the scan code that follows it, or any other byte.
bool wholeKeyCodes(std::string_view keys) {
    // Steps over whole keys. The bytes 00 48 1B in hex are two keys; a zero byte at the very end
    // lacks its scan code and makes the text invalid. A scan code may itself be zero.
    for (std::size_t at = 0; at < keys.size(); at += keys[at] == '\0' ? 2 : 1) {
        if (keys[at] == '\0' && at + 1 == keys.size()) return false;
    }
    return true;
}

void readLevels(Bytes& in, std::vector<ReplayLevel>& levels) {
    std::size_t count = takeNumber(in, 2);
    // Sets the fault, which keeps the loop below from starting.
    if (count > REPLAY_LEVELS_LIMIT) malformed(in, "it holds more than 9999 levels");
    for (std::size_t n = 0; n < count && in.fault == ReplayFault::READ; ++n) {
        ReplayLevel level;
        level.text = takeText(in, LEVEL_BYTES);
        std::size_t keyBytes = takeNumber(in, 4);
        std::string_view keys;
        // The key length comes from the file and can be as large as four bytes allow. It is
        // checked against the bytes left before anything is copied.
        if (!take(in, keyBytes, keys)) return;
        if (!wholeKeyCodes(keys)) malformed(in, "a level's keys end inside a key");
        // The view points into the caller's bytes, so the level takes its own copy.
        level.keys = std::string(keys);
        // A level whose keys were just found malformed is still added; the fault then ends the
        // loop.
        levels.push_back(std::move(level));
    }
}

void readStartBoard(Bytes& in, std::string& board) {
    // When the bytes have run out the board is empty, and the loop finds nothing to complain of.
    board = takeText(in, BOARD_BYTES);
    for (char c : board) {
        if (!tileCodeOfCharacter(c)) {
            malformed(in, "its start board holds a character that is no tile character");
            return;
        }
    }
}

// Takes the parts in file order, as encodeReplay puts them. Just the preamble needs a return: the
// other parts take nothing once a fault is set. The position ends at the count of levels, where
// both decoders go on.
void readHeader(Bytes& in, Replay& replay) {
    if (!readPreamble(in)) return;
    readClock(in, replay);
    readOutcome(in, replay.outcome);
    readStartBoard(in, replay.startBoard);
}

}  // namespace

std::string encodeReplay(const Replay& replay) {
    std::string out(REPLAY_MAGIC);
    putNumber(out, REPLAY_FORMAT_VERSION, 2);
    // Cut to the length readClock accepts, before the length byte is written, so that the byte
    // matches the text after it.
    std::string version = replay.programVersion.substr(0, REPLAY_VERSION_TEXT_LIMIT);
    putNumber(out, version.size(), 1);
    out += version;
    putFixed(out, replay.date, DATE_BYTES);
    putFixed(out, replay.time, TIME_BYTES);
    putNumber(out, replay.drawSeed, 4);
    putNumber(out, replay.drawColour, 1);
    putOutcome(out, replay.outcome);
    putFixed(out, replay.startBoard, BOARD_BYTES);
    putNumber(out, replay.levels.size(), 2);
    for (const ReplayLevel& level : replay.levels) {
        putFixed(out, level.text, LEVEL_BYTES);
        // Keys vary in length, so their count of bytes goes before them, unlike the fixed level
        // text.
        putNumber(out, level.keys.size(), 4);
        out += level.keys;
    }
    return out;
}

// Whatever was read before a fault stays in the replay, so the caller must look at the fault
// before using it.
ReplayRead decodeReplay(std::string_view bytes) {
    ReplayRead read;
    Bytes in;
    in.data = bytes;
    if (bytes.size() > REPLAY_SIZE_LIMIT) {
        // With the fault set first, the reads below take nothing and this message stays.
        fail(in, ReplayFault::OVERSIZED, "the file is over 16 MiB, longer than any replay");
    }
    readHeader(in, read.replay);
    readLevels(in, read.replay.levels);
    // Bytes after the last level are a fault, but are reported only when everything before them
    // was read.
    if (in.fault == ReplayFault::READ && in.at != bytes.size()) {
        fail(in, ReplayFault::OVERSIZED, "the replay goes on past its end");
    }
    read.fault = in.fault;
    read.message = in.message;
    return read;
}

bool decodeReplayHead(std::string_view bytes, ReplayHead& head) {
    Bytes in;
    // Cut to the head, so a whole file may be passed as well.
    in.data = bytes.substr(0, REPLAY_HEAD_BYTES);
    Replay replay;
    readHeader(in, replay);
    // The head is filled in even when the result is false; it holds good values just when true is
    // returned.
    head.outcome = replay.outcome;
    std::size_t count = takeNumber(in, 2);
    // A game without levels has an empty first level; recordingsToKeep puts all such games into
    // one set.
    head.firstLevel = count > 0 ? takeText(in, LEVEL_BYTES) : std::string();
    return in.fault == ReplayFault::READ;
}

std::size_t replayKeyCount(const Replay& replay) {
    std::size_t count = 0;
    for (const ReplayLevel& level : replay.levels) {
        // Counts keys, not bytes, with the same steps as wholeKeyCodes: 00 48 1B in hex counts as
        // 2.
        for (std::size_t at = 0; at < level.keys.size(); at += level.keys[at] == '\0' ? 2 : 1) ++count;
    }
    return count;
}

std::string outcomeWords(GameHow how) {
    for (const HowName& name : HOW_NAMES) {
        if (name.how == how) return name.words;
    }
    // Reached for a value that the table does not hold.
    return "ended";
}

namespace {

// The head of a file; nothing, with the reason in words (the file named), when it cannot be read.
std::optional<FileHead> headOf(const std::string& path, std::size_t bytes, std::string& why) {
    try {
        std::optional<FileHead> head = readFileHeadExactly(path, bytes);
        // A missing file comes back as an empty result, not as an exception, so its reason is
        // worded here.
        if (!head) why = shownText(path) + ": no such file";
        return head;
    } catch (const ProgramError& error) {
        why = describeFileFault(error);
        return std::nullopt;
    }
}

}  // namespace

std::optional<Replay> loadReplayFile(const std::string& path, std::string& why) {
    std::optional<FileHead> head = headOf(path, REPLAY_HEAD_BYTES, why);
    if (!head) return std::nullopt;
    // The head alone shows whether this is a replay of a known version, so a large file of another
    // kind is refused without being read whole. A file that fits into the head is fully decoded
    // here.
    ReplayRead read = decodeReplay(head->bytes);
    bool early = read.fault == ReplayFault::NOT_A_REPLAY || read.fault == ReplayFault::UNKNOWN_VERSION;
    // The two early faults go first: a huge file that is no replay is reported as no replay, not
    // as too long.
    if (!early && head->size > REPLAY_SIZE_LIMIT) {
        why = shownText(path) + ": the file is over 16 MiB, longer than any replay";
        return std::nullopt;
    }
    // The file goes on past the head, so the first result was judged on part of it and is replaced
    // by one from the whole file.
    if (!early && head->size > head->bytes.size()) {
        // One byte over the limit is asked for, so that a file that has grown since its size was
        // taken still shows as oversized in decodeReplay.
        std::optional<FileHead> whole = headOf(path, REPLAY_SIZE_LIMIT + 1, why);
        if (!whole) return std::nullopt;
        read = decodeReplay(whole->bytes);
    }
    // Set after a successful read too, then with an empty message; the returned value tells
    // whether the load worked.
    why = shownText(path) + ": " + read.message;
    if (read.fault != ReplayFault::READ) return std::nullopt;
    return read.replay;
}
