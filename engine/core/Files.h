#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The whole file as bytes, or "PATH: cannot read the file".
Result<std::string> readWholeFile(const std::string& path);

// What is at `path`, asked of the system without <filesystem> (whose paths and errors are a
// good part of the page's code for these few questions); false for nothing there.
bool isFile(const std::string& path);
bool isFolder(const std::string& path);

// `relative` inside `folder` ("folder/relative"); an absolute `relative` or an empty `folder`
// gives `relative` as it is.
std::string joinPath(std::string_view folder, std::string_view relative);

// The names of the files in `folder` ending in `extension`, without it, sorted; none when the
// folder cannot be read.
std::vector<std::string> fileStems(const std::string& folder, std::string_view extension);

} // namespace lg
