// The main menu's items, markers and keys, and the loop that runs the modes.
#include "shell/main_menu.h"

#include <array>

#include "editor/level_editor.h"
#include "game/game_play.h"
#include "info/information_screen.h"
#include "scores/high_score_screen.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "shell/keys.h"

namespace {

constexpr int MENU_ITEMS = 5;
constexpr int ITEM_EXIT_GAME = 4;

struct MenuItem {
    const char* caption;
    float row;
    float column;
};

const std::array<MenuItem, MENU_ITEMS> MENU = {{
    {"START GAME", 24, 34},
    {"LEVEL EDITOR", 30, 34},
    {"INFORMATION", 36, 34},
    {"HIGHSCORES", 42, 34},
    {"EXIT GAME", 48, 34},
}};

void drawMarker(int item, bool selected) {
    float top = 176 + 48 * item;
    if (selected) {
        drawBevelBox(230, top, 250, top + 20, 4, 12, 8);
    } else {
        drawBevelBox(230, top, 250, top + 20, 7, 15, 8);
    }
}

void drawFullMenuTop() {
    clearScreen();
    drawBanner("KESTRANO", 1.13f, 1.13f);
}

void drawMenuArea() {
    drawBevelBox(0, 100, 639, 479, 0, 0, 0);
    for (const MenuItem& item : MENU) drawFontText(item.caption, item.row, item.column, 15, 11, 3);
}

// Four grey markers, each followed by the red one of the selection.
void drawMarkers(int selection) {
    for (int k = 0; k < MENU_ITEMS; ++k) {
        if (k == selection) continue;
        drawMarker(k, false);
        drawMarker(selection, true);
    }
}

// Moves the mark with Up and Down until Enter; gives the item to run.
int chooseItem(Program& program) {
    for (;;) {
        drawMarkers(program.menuSelection);
        std::string key = waitForKey();
        if (key == KEY_UP) {
            program.menuSelection = (program.menuSelection + MENU_ITEMS - 1) % MENU_ITEMS;
        } else if (key == KEY_DOWN) {
            program.menuSelection = (program.menuSelection + 1) % MENU_ITEMS;
        } else if (key == KEY_ENTER) {
            return program.menuSelection;
        }
    }
}

MenuWayIn runItem(Program& program, int item) {
    switch (item) {
        case 0: return startGame(program);
        case 1: return runLevelEditor(program);
        case 2: return showInformationScreen();
        default:
            program.highScoreMode = HS_MODE_VIEW;
            return showHighScoreScreen(program);
    }
}

}  // namespace

void runMainMenu(Program& program) {
    MenuWayIn wayIn = WAY_IN_FULL_MENU;
    for (;;) {
        if (wayIn == WAY_IN_FULL_MENU) drawFullMenuTop();
        drawMenuArea();
        int item = chooseItem(program);
        if (item == ITEM_EXIT_GAME) {
            enterTextMode();
            return;
        }
        wayIn = runItem(program, item);
    }
}
