// The level set's file format and its link, version 1: the texts, the levels in their order.
#include "replay/level_set.h"

#include <cctype>
#include <optional>

#include "replay/level_link.h"
#include "replay/link_bits.h"

namespace {

constexpr std::size_t LEVEL_BYTES = 384;
constexpr int TEXT_BITS = 7;                       // a text's characters in a link: ASCII, seven bits each
constexpr int LINK_LENGTH_GROUPS = 3;              // a set link's body length: up to three groups of seven bits
constexpr std::size_t LINK_BODY_LIMIT = 1u << 16;  // past the longest body: every level coded plain, every text full

SetRead fault(SetFault fault, std::string message) {
    SetRead read;
    read.fault = fault;
    read.message = std::move(message);
    return read;
}

// ---- The file -----------------------------------------------------------------

void putText(std::string& out, const std::string& text) {
    out += static_cast<char>(text.size());
    out += text;
}

// Reads the file's fields in their order; a field it cannot read sets the fault and gives nothing.
struct FileCursor {
    std::string_view bytes;
    std::size_t at = 0;
    SetFault fault = SetFault::READ;
    std::string message;

    std::optional<std::string_view> take(std::size_t count) {
        if (fault != SetFault::READ) return std::nullopt;
        if (bytes.size() - at < count) return fail(SetFault::CUT, "the level set is cut short");
        std::string_view field = bytes.substr(at, count);
        at += count;
        return field;
    }

    std::optional<std::string_view> fail(SetFault why, std::string words) {
        fault = why;
        message = std::move(words);
        return std::nullopt;
    }

    std::optional<unsigned> byte() {
        std::optional<std::string_view> one = take(1);
        if (!one) return std::nullopt;
        return static_cast<unsigned char>((*one)[0]);
    }

    // A text of one length byte and its characters, at most `limit` of them.
    std::optional<std::string> text(std::size_t limit, const char* what) {
        std::optional<unsigned> length = byte();
        if (!length) return std::nullopt;
        std::optional<std::string_view> characters = take(*length);
        if (!characters) return std::nullopt;
        if (!setTextFits(*characters, limit)) {
            fail(SetFault::DAMAGED, std::string("the level set is damaged: its ") + what + " is over " +
                                        std::to_string(limit) + " characters or holds one that is no printable ASCII");
            return std::nullopt;
        }
        return std::string(*characters);
    }
};

std::optional<std::uint16_t> versionOf(FileCursor& in) {
    std::optional<std::string_view> two = in.take(2);
    if (!two) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>((*two)[0]) | static_cast<unsigned char>((*two)[1])
                                                                                  << 8);
}

bool readLevels(FileCursor& in, LevelSet& set) {
    std::optional<unsigned> count = in.byte();
    if (!count) return false;
    if (*count == 0 || *count > SET_LEVELS_LIMIT) {
        in.fail(SetFault::DAMAGED, "the level set is damaged: it holds " + std::to_string(*count) + " levels (1 to " +
                                       std::to_string(SET_LEVELS_LIMIT) + ")");
        return false;
    }
    for (unsigned n = 0; n < *count; ++n) {
        std::optional<std::string> name = in.text(SET_NAME_LIMIT, "level name");
        std::optional<std::string_view> level = in.take(LEVEL_BYTES);
        if (!name || !level) return false;
        set.levels.push_back({*name, std::string(*level)});
    }
    return true;
}

// ---- The link -----------------------------------------------------------------

void writeText(BitWriter& out, const std::string& text) {
    writeGamma(out, static_cast<std::uint32_t>(text.size() + 1));
    for (char c : text) writeBits(out, static_cast<unsigned char>(c), TEXT_BITS);
}

std::optional<std::string> readText(BitReader& in, std::size_t limit) {
    std::optional<std::uint32_t> length = readGamma(in, static_cast<std::uint32_t>(limit + 1));
    if (!length) return std::nullopt;
    std::string text;
    for (std::uint32_t k = 1; k < *length; ++k) {
        std::optional<std::uint32_t> c = readBits(in, TEXT_BITS);
        if (!c) return std::nullopt;
        text += static_cast<char>(*c);
    }
    if (!setTextFits(text, limit)) return std::nullopt;
    return text;
}

std::optional<LevelSet> setOfBody(std::string_view body) {
    BitReader in{body};
    LevelSet set;
    std::optional<std::string> title = readText(in, SET_TITLE_LIMIT);
    std::optional<std::string> author = title ? readText(in, SET_AUTHOR_LIMIT) : std::nullopt;
    std::optional<std::uint32_t> count = author ? readGamma(in, SET_LEVELS_LIMIT) : std::nullopt;
    if (!count || title->empty()) return std::nullopt;
    set.title = *title;
    set.author = *author;
    for (std::uint32_t n = 0; n < *count; ++n) {
        std::optional<std::string> name = readText(in, SET_NAME_LIMIT);
        std::string level;
        if (!name || !readLevelBits(in, level)) return std::nullopt;
        set.levels.push_back({*name, level});
    }
    if (!onlyPaddingLeft(in)) return std::nullopt;
    return set;
}

SetRead readSetFrame(std::string_view letters) {
    std::optional<Base64UrlBytes> frame = bytesOfBase64Url(letters);
    if (!frame) return fault(SetFault::DAMAGED, "the level set link is damaged: it holds letters a link has not");
    FrameRead read = readFramedBody(frame->bytes, LINK_LENGTH_GROUPS, LINK_BODY_LIMIT);
    switch (read.fault) {
        case FrameFault::CUT: return fault(SetFault::CUT, "the level set link is cut short");
        case FrameFault::TOO_LONG: return fault(SetFault::DAMAGED, "the level set link is damaged");
        case FrameFault::PAST_END:
            return fault(SetFault::DAMAGED, "the level set link is damaged: it goes on past its end");
        case FrameFault::CHECKSUM:
            return fault(SetFault::DAMAGED, "the level set link is damaged: its checksum is wrong");
        case FrameFault::WHOLE: break;
    }
    if (!frame->exact) {
        return fault(SetFault::DAMAGED, "the level set link is damaged: its last letter is none it can end in");
    }
    std::optional<LevelSet> set = setOfBody(read.body);
    if (!set) return fault(SetFault::DAMAGED, "the level set link holds no valid level set");
    SetRead done;
    done.fault = SetFault::READ;
    done.set = std::move(*set);
    return done;
}

}  // namespace

bool setTextFits(std::string_view text, std::size_t limit) {
    if (text.size() > limit) return false;
    for (char c : text) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

std::string setFault(const LevelSet& set) {
    if (set.title.empty()) return "a level set needs a title";
    if (!setTextFits(set.title, SET_TITLE_LIMIT)) {
        return "the title is over " + std::to_string(SET_TITLE_LIMIT) +
               " characters or holds one that is no printable ASCII";
    }
    if (!setTextFits(set.author, SET_AUTHOR_LIMIT)) {
        return "the author is over " + std::to_string(SET_AUTHOR_LIMIT) +
               " characters or holds one that is no printable ASCII";
    }
    if (set.levels.empty() || set.levels.size() > SET_LEVELS_LIMIT) {
        return "a level set holds 1 to " + std::to_string(SET_LEVELS_LIMIT) + " levels, here " +
               std::to_string(set.levels.size());
    }
    for (std::size_t n = 0; n < set.levels.size(); ++n) {
        if (!setTextFits(set.levels[n].name, SET_NAME_LIMIT)) {
            return "the name of level " + std::to_string(n + 1) + " is over " + std::to_string(SET_NAME_LIMIT) +
                   " characters or holds one that is no printable ASCII";
        }
        if (set.levels[n].level.size() != LEVEL_BYTES) return "level " + std::to_string(n + 1) + " is not 384 bytes";
    }
    return "";
}

std::string encodeLevelSet(const LevelSet& set) {
    std::string out(SET_MAGIC);
    out += static_cast<char>(SET_FORMAT_VERSION & 0xFF);
    out += static_cast<char>(SET_FORMAT_VERSION >> 8);
    putText(out, set.title);
    putText(out, set.author);
    out += static_cast<char>(set.levels.size());
    for (const SetLevel& level : set.levels) {
        putText(out, level.name);
        out += level.level;
    }
    return out;
}

SetRead decodeLevelSet(std::string_view bytes) {
    if (bytes.size() > SET_FILE_LIMIT) {
        return fault(SetFault::OVERSIZED,
                     "the level set is too long: a set is at most " + std::to_string(SET_FILE_LIMIT) + " bytes");
    }
    if (bytes.substr(0, SET_MAGIC.size()) != SET_MAGIC) return fault(SetFault::NOT_A_SET, "no level set");
    FileCursor in;
    in.bytes = bytes;
    in.at = SET_MAGIC.size();
    std::optional<std::uint16_t> version = versionOf(in);
    if (version && *version != SET_FORMAT_VERSION) {
        return fault(SetFault::UNKNOWN_VERSION, "a level set of format version " + std::to_string(*version) +
                                                    ", which this program cannot read (it reads version 1)");
    }
    SetRead read;
    std::optional<std::string> title = in.text(SET_TITLE_LIMIT, "title");
    if (title && title->empty()) in.fail(SetFault::DAMAGED, "the level set is damaged: its title is empty");
    std::optional<std::string> author = in.text(SET_AUTHOR_LIMIT, "author");
    if (in.fault == SetFault::READ && readLevels(in, read.set) && in.at != bytes.size()) {
        in.fail(SetFault::OVERSIZED, "the level set is too long: bytes follow its last level");
    }
    if (in.fault != SetFault::READ) return fault(in.fault, in.message);
    read.fault = SetFault::READ;
    read.set.title = *title;
    read.set.author = *author;
    return read;
}

std::string setLinkFragmentOf(const LevelSet& set) {
    BitWriter out;
    writeText(out, set.title);
    writeText(out, set.author);
    writeGamma(out, static_cast<std::uint32_t>(set.levels.size()));
    for (const SetLevel& level : set.levels) {
        writeText(out, level.name);
        writeLevelBits(out, level.level);
    }
    return std::string{LINK_MARK, SET_LINK_KIND, SET_LINK_VERSION} + base64UrlOf(framedBody(out.bytes));
}

bool looksLikeSetLink(std::string_view text) {
    std::string_view fragment = linkFragment(text);
    return fragment.size() >= 2 && fragment[0] == LINK_MARK && fragment[1] == SET_LINK_KIND;
}

SetRead readSetLink(std::string_view text) {
    std::string_view fragment = linkFragment(text);
    if (!looksLikeSetLink(text))
        return fault(SetFault::NOT_A_SET, "no level set link: its part after \"#\" does not start with KS");
    if (fragment.size() == 2 || !std::isalnum(static_cast<unsigned char>(fragment[2]))) {
        return fault(SetFault::NOT_A_SET, "no level set link: KS is not followed by a version");
    }
    if (fragment[2] != SET_LINK_VERSION) {
        return fault(SetFault::UNKNOWN_VERSION, std::string("a level set link of version ") + fragment[2] +
                                                    ", which this program cannot read (it reads version 1)");
    }
    if (fragment.size() == 3) return fault(SetFault::NOT_A_SET, "no level set link: nothing follows its version");
    return readSetFrame(fragment.substr(3));
}

namespace {

// The names Windows keeps for devices, whatever follows them after a ".".
bool isDeviceName(const std::string& name) {
    static const char* const DEVICES[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : DEVICES) {
        if (name == device) return true;
    }
    bool numbered = name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0);
    return numbered && name[3] >= '1' && name[3] <= '9';
}

}  // namespace

std::string setFolderName(const LevelSet& set) {
    std::string words = set.author.empty() ? set.title : set.title + " by " + set.author;
    std::string name;
    for (char c : words) {
        bool kept = std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
        if (kept) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '-') name += '-';
    }
    name = name.substr(0, SET_FOLDER_NAME_LIMIT);
    while (!name.empty() && name.back() == '-') name.pop_back();
    if (name.empty()) return "SET";
    return isDeviceName(name) ? name + "-SET" : name;
}
