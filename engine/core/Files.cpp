/*
 * Reads a file in binary mode, so line endings stay as stored, and returns failure as an Error
 * value.
 */
#include "engine/core/Files.h"

#include <fstream>
#include <sstream>

namespace lg {

Result<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path, "", "cannot read the file"};
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file sets the fail bit on `contents`, not the bad bit here, so it yields an empty
    // string.
    if (in.bad()) return Error{path, "", "cannot read the file"};
    return contents.str();
}

} // namespace lg
