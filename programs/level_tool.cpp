// The helpers kestrano-level's commands share: its messages, a file's head, the links' base.
#include "programs/level_tool.h"

#include <cctype>
#include <cstdio>

#include "game/board.h"
#include "game/game_state.h"
#include "game/level_check.h"
#include "game/level_file.h"
#include "game/status_panel.h"
#include "kit/shown_text.h"
#include "platform/headless/headless.h"
#include "platform/screen/screen_state.h"
#include "programs/tool_files.h"
#include "replay/level_link.h"
#include "screen/graphics.h"

namespace {

// Gives the commands their messages and statuses, reads files for them and draws a board without a
// window. The readers build on one another: readWholeLevel calls readLevel, which calls readHead,
// and each hands its reason back in `why` instead of printing it, so the command chooses what to
// report and which status to return. boardImage works on the shared screen that screenState()
// gives.
constexpr int BOARD_PIXEL_HEIGHT = BOARD_ROWS * 32;  // 448

}  // namespace

int failed(const std::string& message) {
    std::fprintf(stderr, "kestrano-level: %s\n", message.c_str());
    return STATUS_FAILED;
}

std::optional<FileHead> readHead(const std::string& path, std::size_t limit, std::string& why) {
    std::optional<FileHead> head;
    why = fileStepFailure([&] { head = readFileHeadExactly(path, limit); });
    // No head and no reason means the file was absent and nothing was thrown, so the reason is
    // made up here; callers count on `why` being filled whenever they get nothing.
    if (!head && why.empty()) why = shownText(path) + ": no such file";
    return why.empty() ? head : std::nullopt;
}

std::optional<FileHead> readLevel(const std::string& path, std::string& why) {
    return readHead(path, LEVEL_TEXT_LENGTH, why);
}

std::optional<std::string> readWholeLevel(const std::string& path, std::string& why) {
    std::optional<FileHead> head = readLevel(path, why);
    if (!head) return std::nullopt;
    if (head->bytes.size() < static_cast<std::size_t>(LEVEL_TEXT_LENGTH)) {
        why = shownText(path) + ": " + noLevelWords(head->bytes.size());
        return std::nullopt;
    }
    return head->bytes;
}

std::string defaultLinkBase() {
    return KESTRANO_PAGE_URL;
}

namespace {

// An address's scheme (the letters before its first ':', when no '/', '?' comes first), or "" when it has none.
std::string schemeOf(const std::string& address) {
    std::size_t colon = address.find(':');
    if (colon == std::string::npos || address.find_first_of("/?") < colon) return "";
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

std::optional<std::string> baseFault(const std::string& option, const std::string& address) {
    if (address.find('#') != std::string::npos) return option + " takes the page's address, without a \"#\"";
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return option + " takes an address without blanks";
    }
    std::string scheme = schemeOf(address);
    if (!scheme.empty() && scheme != "http" && scheme != "https") {
        return option + " takes an http or https address, or a relative one";
    }
    return std::nullopt;
}

RgbImage boardImage(const std::string& text) {
    Board board;
    GameState game;
    beginLevel(text, 1, 0, board, game);
    headlessStart(HeadlessSetup{});
    enterGraphicsMode();
    drawBoard(board);
    RgbImage image = imageOfSurface(screenState().surface);
    image.height = BOARD_PIXEL_HEIGHT;
    // Pixels lie row by row from the top, so cutting the tail drops the status row: 640 * 448 * 3
    // leaves 860160 bytes.
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    return image;
}

std::string levelLinkOf(const std::string& base, const std::string& level, const std::vector<Direction>& moves) {
    return base + "#" + linkFragmentOf({level, moves});
}
