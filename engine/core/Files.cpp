#include "engine/core/Files.h"

#include <cstdio>
#include <memory>

namespace lg {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// In blocks, not through a stream buffer: the browser build's iostreams copy a byte at a time,
// which made a megabyte file cost a long stall at the start.
Result<std::string> readWholeFile(const std::string& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return Error{path, "", "cannot read the file"};
    std::string contents;
    constexpr std::size_t kBlock = 64 * 1024;
    for (;;) {
        const std::size_t had = contents.size();
        contents.resize(had + kBlock);
        const std::size_t got = std::fread(contents.data() + had, 1, kBlock, file.get());
        contents.resize(had + got);
        if (got < kBlock) break;
    }
    if (std::ferror(file.get())) return Error{path, "", "cannot read the file"};
    return contents;
}

} // namespace lg
