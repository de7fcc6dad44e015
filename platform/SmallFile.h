#pragma once

#include <cstddef>
#include <string>

namespace lg::platform {

// The largest settings or preference file the game reads: far above what it writes, far below
// what could stall a start or fill the memory.
constexpr std::size_t kMaxSmallFileBytes = 1 << 20;

// A whole small file read the game's own way: only a regular file is read (a device, a FIFO or
// a folder is refused without blocking on it), and never more than a given size.
struct SmallFile {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;    // when Read
    std::string problem; // when Refused (or Missing): "not a regular file", ...

    [[nodiscard]] static SmallFile read(const std::string& path, std::size_t limit = kMaxSmallFileBytes);
    [[nodiscard]] bool ok() const { return status == Status::Read; }
};

} // namespace lg::platform
