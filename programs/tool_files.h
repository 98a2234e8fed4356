// The tools' own files, read and written through the file module as the game's are, and their failures in words.
#pragma once

#include <string>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "kit/shown_text.h"
#include "platform/pictures/screen_image.h"

// Runs a step of the file module; "" when it worked, else its failure in words (which file, and why).
template <class Step>
std::string fileStepFailure(Step step) {
    try {
        step();
        return "";
    } catch (const ProgramError& error) {
        return describeFileFault(error);
    }
}

// Saves the image as a PNG file at the path as written, as the game saves its files (a regular file
// or refused, never a wait; with LinkRule::REFUSED, never through a link); "" when saved, else why not,
// libpng's word included when it failed.
inline std::string savePngFile(const std::string& path, const RgbImage& image, LinkRule links = LinkRule::FOLLOWED) {
    std::string bytes;
    if (!encodePng(image, bytes)) return shownText(path) + ": libpng could not make the picture: " + pngProblem();
    return fileStepFailure([&] { writeFileExactly(path, bytes, links); });
}
