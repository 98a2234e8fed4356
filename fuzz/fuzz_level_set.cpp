// Fuzzes the level set readers: any file or link is read or refused in one line, and what is read goes there and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "replay/level_link.h"
#include "replay/level_set.h"
#include "replay/link_bits.h"

namespace {

void checkSame(const LevelSet& a, const LevelSet& b) {
    if (a.title != b.title || a.author != b.author || a.levels.size() != b.levels.size()) {
        fuzzFailure("a set read does not go there and back");
    }
    for (std::size_t n = 0; n < a.levels.size(); ++n) {
        if (a.levels[n].name != b.levels[n].name || a.levels[n].level != b.levels[n].level) {
            fuzzFailure("a set's level does not go there and back");
        }
    }
}

// A set read is one a writer could have written, and its file and its link both give it back.
void checkRead(const SetRead& read) {
    if (read.fault != SetFault::READ) {
        if (read.message.empty() || read.message.find('\n') != std::string::npos) {
            fuzzFailure("a refusal not in one line");
        }
        return;
    }
    if (!setFault(read.set).empty()) fuzzFailure("a set read that could not be written");
    SetRead file = decodeLevelSet(encodeLevelSet(read.set));
    SetRead link = readSetLink(setLinkFragmentOf(read.set));
    if (file.fault != SetFault::READ || link.fault != SetFault::READ) fuzzFailure("a set written is not read");
    checkSame(file.set, read.set);
    checkSame(link.set, read.set);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    checkRead(decodeLevelSet(bytes));
    checkRead(decodeLevelSet(std::string(SET_MAGIC) + bytes));
    checkRead(readSetLink(bytes));
    // The bytes as the body of a whole link with its right checksum, so that the body's reader is fuzzed too.
    checkRead(readSetLink("#KS1" + base64UrlOf(framedBody(bytes))));
    return 0;
}
