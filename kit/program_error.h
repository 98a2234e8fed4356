// The one failure of the program: a ProgramError carrying its error number.
#pragma once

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

// Raised by every failing operation; caught only at the top of the program.
struct ProgramError {
    int errorNumber;
};

// The error number of a failed file operation, from its errno.
int errorNumberFromErrno(int err);

// Raises the ProgramError of a failed file operation.
[[noreturn]] void raiseFileError(int err);
