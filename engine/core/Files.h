#pragma once

#include "engine/core/Result.h"

#include <string>

namespace lg {

// The whole file as bytes, or "PATH: cannot read the file".
Result<std::string> readWholeFile(const std::string& path);

} // namespace lg
