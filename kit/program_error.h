// The one failure of the program: a ProgramError carrying its error number, and the file it concerns.
#pragma once

#include <string>

constexpr int ERROR_SHELL = 5;
constexpr int ERROR_COORDINATE = 6;
constexpr int ERROR_OUT_OF_MEMORY = 7;
constexpr int ERROR_FILE_NOT_FOUND = 53;
constexpr int ERROR_DISK_FULL = 61;
constexpr int ERROR_BAD_FILE_NAME = 64;
constexpr int ERROR_PERMISSION_DENIED = 70;
constexpr int ERROR_DRIVE_NOT_READY = 71;
constexpr int ERROR_PATH_ACCESS = 75;
constexpr int ERROR_PATH_NOT_FOUND = 76;

// What a failed file step met: the file the program named, and why. Empty for a failure that
// concerns no file.
struct FileFault {
    std::string file;     // the name as the program gave it to the file module
    int systemError = 0;  // the system's error (errno); 0 when the file was refused for what it is
    std::string found;    // what stands under the name when that is no regular file ("a FIFO")
};

// Raised by every failing operation. A game's failure rises to the error trap
// at the top of the program (runProgram of shell/program.cpp), which shows the
// error screen. It is caught on its way only where the caller has an answer
// of its own: the editor's save takes a name the system refuses for a name
// to ask again, the chooser removes its listing and raises it on, a recording
// that cannot be saved is told on standard error and the game goes on; the
// tools (programs/tool_files.h, replay/replay_file.cpp) and the page's calls
// (programs/kestrano_web_main.cpp) tell it in words or give their refusal.
struct ProgramError {
    int errorNumber;
    FileFault fault{};  // empty unless the failure concerns a file
};

// Marks, while it lives, the file a step of the file module works on, so that a failure raised
// inside names it. Steps nest: the innermost one names the file.
class FileInHand {
  public:
    explicit FileInHand(std::string name);
    ~FileInHand();
    FileInHand(const FileInHand&) = delete;
    FileInHand& operator=(const FileInHand&) = delete;

  private:
    std::string name;
    const FileInHand* outer;
    friend const std::string& fileInHand();
};

// The file the innermost FileInHand marks; "" outside every file step.
const std::string& fileInHand();

// The fault of a failed step on the file in hand, with the system's error (0 for none).
FileFault faultInHand(int systemError);

// The error number of a failed file operation, from its errno.
int errorNumberFromErrno(int err);

// Raises the ProgramError of a failed file operation on the file in hand.
[[noreturn]] void raiseFileError(int err);
