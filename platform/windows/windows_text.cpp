// Texts for Windows' own ways of showing them: CR LF line ends, a console's layout undone for a message box.
#include "platform/windows/windows_text.h"

#include <sstream>
#include <vector>

namespace {

constexpr std::size_t CONTINUED_INDENT = 4;  // a line indented this far goes on with the line before it

std::size_t indentOf(const std::string& line) {
    std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

bool isOptionRow(const std::string& line) {
    return line.rfind("-", 0) == 0 && line.find("  ") != std::string::npos;
}

// An option's row, "--name VALUE    what it does", as "--name VALUE - what it does".
std::string optionLine(const std::string& row) {
    std::size_t gap = row.find("  ");
    return row.substr(0, gap) + " - " + row.substr(gap + indentOf(row.substr(gap)));
}

// What a line of the box holds, which tells whether the text's next line goes on with it.
enum class BoxLine { BLANK, USAGE, PARAGRAPH, OPTION, EXAMPLE };

struct BoxLines {
    std::vector<std::string> lines;
    BoxLine last = BoxLine::BLANK;
    void add(const std::string& line, BoxLine kind) {
        lines.push_back(line);
        last = kind;
    }
};

// One line of the text into the box: a paragraph's line and an option's indented one go on with the line
// before; a usage line, an option's row and an indented example stand on their own.
void addLine(BoxLines& box, const std::string& line) {
    std::string trimmed = line.substr(indentOf(line));
    bool indented = indentOf(line) >= CONTINUED_INDENT;
    if (trimmed.empty()) {
        box.add("", BoxLine::BLANK);
    } else if (line.rfind("usage:", 0) == 0 || box.last == BoxLine::USAGE) {
        box.add(trimmed, BoxLine::USAGE);
    } else if (isOptionRow(line)) {
        box.add(optionLine(line), BoxLine::OPTION);
    } else if ((box.last == BoxLine::OPTION && indented) || (box.last == BoxLine::PARAGRAPH && !indented)) {
        box.lines.back() += " " + trimmed;
    } else {
        box.add(trimmed, indented ? BoxLine::EXAMPLE : BoxLine::PARAGRAPH);
    }
}

}  // namespace

std::string withWindowsLineEnds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string laidOutForMessageBox(const std::string& text) {
    BoxLines box;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        addLine(box, line);
    }
    std::string out;
    for (std::size_t i = 0; i < box.lines.size(); ++i) out += (i == 0 ? "" : "\n") + box.lines[i];
    return out;
}
