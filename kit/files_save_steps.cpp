// The sparse tail copy of a save, and the sweep of temporary files a killed save left.
#include "kit/files_save_steps.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include "kit/files_parts.h"

namespace {

constexpr std::size_t COPY_BUFFER_BYTES = 65536;

bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Copies `length` bytes at `offset` through a buffer; gives the errno of a failure.
int copyRangeByHand(SystemFile source, SystemFile target, std::uint64_t offset, std::uint64_t length) {
    char buffer[COPY_BUFFER_BYTES];
    while (length > 0) {
        std::size_t got = 0;
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(length, sizeof buffer));
        int err = platformReadAt(source, offset, buffer, want, got);
        if (err != 0) return err;
        if (got == 0) return 0;  // the source got shorter meanwhile
        err = platformWriteAt(target, offset, buffer, got);
        if (err != 0) return err;
        offset += got;
        length -= got;
    }
    return 0;
}

// Copies `length` bytes at `offset` within the kernel where it can, by hand where it cannot.
int copyRange(SystemFile source, SystemFile target, std::uint64_t offset, std::uint64_t length) {
    int err = platformCopyInKernel(source, target, offset, length);
    return err != 0 ? err : copyRangeByHand(source, target, offset, length);
}

bool isRegularFile(const std::string& path) {
    EntryStatus status;
    return platformEntryStatus(path, false, status) == 0 && status.kind == EntryKind::REGULAR;
}

}  // namespace

int copyTailKeepingHoles(SystemFile source, SystemFile target, std::uint64_t from) {
    EntryStatus status;
    if (int err = platformFileStatus(source, status)) return err;
    std::uint64_t end = status.size;
    if (end <= from) return 0;
    if (int err = platformSetFileSize(target, end)) return err;
    for (std::uint64_t at = from; at < end;) {
        std::uint64_t data = end, stop = end;
        platformDataStretch(source, at, end, data, stop);
        if (data >= end) break;
        int err = copyRange(source, target, data, stop - data);
        if (err != 0) return err;
        at = stop;
    }
    return 0;
}

bool isTemporaryName(const std::string& name, long& processId) {
    const std::string suffix = ".tmp";
    if (name.size() < 6 || name[0] != '.' || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    std::string stem = name.substr(0, name.size() - suffix.size());
    std::size_t serialDot = stem.rfind('.');
    if (serialDot == std::string::npos || serialDot == 0 || !allDigits(stem.substr(serialDot + 1))) return false;
    std::size_t pidDot = stem.rfind('.', serialDot - 1);
    if (pidDot == std::string::npos || pidDot < 2) return false;
    std::string pid = stem.substr(pidDot + 1, serialDot - pidDot - 1);
    if (!allDigits(pid) || std::stoll(pid) > std::numeric_limits<long>::max())
        return false;  // long has 32 bits on Windows
    processId = static_cast<long>(std::stoll(pid));
    return processId > 0;
}

void removeStaleTemporaries(const std::string& folder) {
    std::vector<std::string> names;
    platformListFolder(folder, names);  // on a failure, the names read before it are still swept
    for (const std::string& name : names) {
        long processId = 0;
        if (!isTemporaryName(name, processId) || !platformProcessGone(processId)) continue;
        std::string path = folder == "." ? name : inFolder(folder, name);
        if (isRegularFile(path)) platformRemoveFile(path);
    }
}
