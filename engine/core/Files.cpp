/*
 * Reads whole files, tells files from folders, joins paths and lists file stems, using C stdio and
 * the POSIX stat and directory calls. Open handles sit in unique_ptrs with the two deleters below,
 * so every return path closes them. fileStems builds on joinPath and isFile, and nothing is kept
 * between calls.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace lg {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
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
        // Grows by a full block, then trims to what fread gave: a 70000-byte file arrives as 65536
        // and 4464 bytes, and the short read ends the loop.
        contents.resize(had + kBlock);
        const std::size_t got = std::fread(contents.data() + had, 1, kBlock, file.get());
        contents.resize(had + got);
        if (got < kBlock) break;
    }
    // A short read means end of file or failure; only ferror tells them apart.
    if (std::ferror(file.get())) return Error{path, "", "cannot read the file"};
    return contents;
}

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joinPath(std::string_view folder, std::string_view relative) {
    std::string joined;
    if (!folder.empty() && !relative.starts_with('/')) {
        joined = folder;
        if (!folder.ends_with('/')) joined += '/';
    }
    joined += relative;
    return joined;
}

std::vector<std::string> fileStems(const std::string& folder, std::string_view extension) {
    std::vector<std::string> stems;
    const std::unique_ptr<DIR, CloseFolder> listing(opendir(folder.c_str()));
    if (!listing) return stems;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        // Strictly longer, so a file named exactly like the extension gives no empty stem.
        if (name.size() > extension.size() && name.ends_with(extension) && isFile(joinPath(folder, name)))
            stems.emplace_back(name.substr(0, name.size() - extension.size()));
    }
    // readdir promises no order.
    std::sort(stems.begin(), stems.end());
    return stems;
}

} // namespace lg
