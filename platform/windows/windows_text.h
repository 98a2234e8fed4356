// Texts for Windows' own ways of showing them: CR LF line ends for a console or a file, lines laid out for a message
// box.
#pragma once

#include <string>

// `text` with each bare LF made CR LF, as Windows' consoles, editors and pipes read a line's end; a CR LF
// already there stays as it is.
std::string withWindowsLineEnds(const std::string& text);

// A text laid out for the console's fixed columns (a usage, paragraphs wrapped by hand, a table of
// options whose descriptions go on under their column) laid out again for a message box, which wraps
// its lines itself in a font of its own: each paragraph and each option's description one line, the
// box's to wrap; an option's name, then " - " and its description; usage lines kept one a line without
// their indentation; the blank lines between parts kept.
std::string laidOutForMessageBox(const std::string& text);
