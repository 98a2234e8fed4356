// DOS names: the file a name stands for, found without regard to letter case as DOS found it.
#include <optional>
#include <vector>

#include "kit/files.h"
#include "kit/files_parts.h"
#include "kit/program_error.h"

namespace {

// The first name in byte order of the folder's entries that equal `fileName`
// without regard to letter case.
std::optional<std::string> matchIgnoringCase(const std::string& folder, const std::string& fileName) {
    std::vector<std::string> names;
    int err = platformListFolder(folder, names);
    if (err != 0) raisePathError(err);
    std::string wanted = upperCase(fileName);
    std::optional<std::string> first;
    for (const std::string& name : names) {
        if (upperCase(name) == wanted && (!first || name < *first)) first = name;
    }
    return first;
}

}  // namespace

std::string fileNameOnDisk(const std::string& name) {
    FileInHand hand(name);
    NameParts parts = splitName(name);
    if (parts.fileName.empty() || entryExists(name)) return name;
    std::optional<std::string> match = matchIgnoringCase(folderOf(parts), parts.fileName);
    return parts.folderPart + (match ? *match : upperCase(parts.fileName));
}
