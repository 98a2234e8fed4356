// Tests of the texts laid out for Windows: CR LF line ends, and a console's help laid out again for a message box.
#if defined(_WIN32)

#include <gtest/gtest.h>

#include "platform/windows/windows_text.h"

namespace {

TEST(WindowsText, EachBareLineEndBecomesCrLfAndNoneIsDoubled) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\n", "a\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\n", "a\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"a\rb", "a\rb"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(withWindowsLineEnds(text), shown) << text;
}

// A help as the console shows it: a usage of two lines, a paragraph wrapped by hand, an example, a table
// of options whose second description goes on under its column, and a last paragraph.
TEST(WindowsText, AHelpLaidOutForTheConsoleIsLaidOutAgainForTheMessageBox) {
    const std::string help =
        "usage: kestrano [--record FILE]\n"
        "       kestrano --where | --help\n"
        "\n"
        "KESTRANO, the maze game, in a\n"
        "window. It plays in the data folder:\n"
        "    %APPDATA%\\KESTRANO\n"
        "\n"
        "--record FILE     each game is saved\n"
        "--recordings DIR  each game is saved in DIR;\n"
        "                  DIR keeps the last 100\n"
        "-h                the help\n"
        "\n"
        "While a replay is shown, Space\n"
        "pauses.\n";
    EXPECT_EQ(laidOutForMessageBox(help),
              "usage: kestrano [--record FILE]\n"
              "kestrano --where | --help\n"
              "\n"
              "KESTRANO, the maze game, in a window. It plays in the data folder:\n"
              "%APPDATA%\\KESTRANO\n"
              "\n"
              "--record FILE - each game is saved\n"
              "--recordings DIR - each game is saved in DIR; DIR keeps the last 100\n"
              "-h - the help\n"
              "\n"
              "While a replay is shown, Space pauses.");
    EXPECT_EQ(laidOutForMessageBox("kestrano: no such file\r\n"), "kestrano: no such file")
        << "a failure stays as it is";
}

}  // namespace

#endif
