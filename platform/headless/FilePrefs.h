#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace lg::platform {

// The store at `path`; a bad one is kept as "<path>.corrupt-N", N the first free number.
// Only a regular file of at most kMaxSmallFileBytes is read, and only a regular file is
// replaced; anything else at the path is a store that cannot be read.
std::unique_ptr<PrefsBackend> filePrefs(std::string path);

} // namespace lg::platform
