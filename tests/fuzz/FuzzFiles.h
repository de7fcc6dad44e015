#pragma once

// What the fuzz targets share: the built asset folder they check scenes and atlases against,
// and a scratch folder for readers that take a path.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lg::fuzz {

// LG_FUZZ_ASSETS, else the release build's asset folder.
inline std::string assetFolder() {
    const char* given = std::getenv("LG_FUZZ_ASSETS");
    std::string folder = given && *given ? given : LG_FUZZ_ASSET_DIR;
    if (!std::filesystem::exists(folder + "/atlas.json")) {
        std::fprintf(stderr,
                     "fuzz: %s holds no built assets; build the release assets or set LG_FUZZ_ASSETS\n",
                     folder.c_str());
        std::abort();
    }
    return folder;
}

// A folder of this process's own, in memory where there is such a file system (a write per
// input to a disk is five times slower), removed at exit (the name outlives the exit handlers).
inline const std::string& scratchFolder() {
    static const std::string* folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto* path = new std::string((base / ("lg-fuzz-" + std::to_string(::getpid()))).string());
        std::filesystem::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

inline std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace lg::fuzz
