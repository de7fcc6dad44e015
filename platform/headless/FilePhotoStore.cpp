/*
 * Stores each picture as a PNG under its name, with the folder's contents as the only index.
 * save() encodes in memory, writes a partial file and renames it into place; list() and load()
 * read the folder afresh on each call. save() reports trouble as a text, empty on success, while
 * load() returns false and fills its error.
 */
#include "platform/headless/FilePhotoStore.h"

#include "platform/headless/PngCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lg::platform {

namespace {

constexpr const char* kExtension = ".png";
constexpr const char* kPartial = ".part";
// A plate's photo is a few hundred kilobytes at most; anything far bigger is not ours.
constexpr std::uintmax_t kLargestPicture = 32u << 20;

// Returns an empty string on success. errno is cleared first so that an older failure is not
// reported as this one.
std::string writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when they reach the file, so the stream is tested after the
    // flush.
    out.flush();
    if (out) return {};
    return errno != 0 ? std::strerror(errno) : "the file cannot be written";
}

} // namespace

std::string FilePhotoStore::pathOf(const std::string& name) const {
    return (std::filesystem::path(folder_) / (name + kExtension)).string();
}

std::string FilePhotoStore::save(const std::string& name, const Image& picture) {
    if (!validName(name)) return folder_ + ": \"" + name + "\" is not a picture name";
    // Encoded before the disk is touched, so an empty picture creates neither folder nor file.
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    if (bytes.empty()) return pathOf(name) + ": the picture has no pixels; nothing was written";
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return folder_ + ": " + error.message();
    const std::string path = pathOf(name);
    const std::string partial = path + kPartial;
    // The stream is closed once writeAll() returns, before the rename.
    if (std::string problem = writeAll(partial, bytes); !problem.empty()) {
        std::filesystem::remove(partial, error);
        return partial + ": " + problem;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        // The message is built first because the clean-up below overwrites error.
        std::string problem = path + ": " + error.message();
        std::filesystem::remove(partial, error);
        return problem;
    }
    return {};
}

std::vector<std::string> FilePhotoStore::list() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::filesystem::path& path = entry.path();
        // A leftover NAME.png.part has the extension .part and is passed over here.
        if (path.extension() != kExtension) continue;
        if (std::string name = path.stem().string(); validName(name)) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool FilePhotoStore::load(const std::string& name, Image& out, std::string& error) const {
    const std::string path = pathOf(name);
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    // The size is checked before reading, so a huge file is never loaded into memory. Exactly 32
    // MiB still passes.
    if (failed || size > kLargestPicture) {
        error = path + ": " + (failed ? failed.message() : "too big to be a picture of ours");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    if (!decodePng(bytes, out, problem)) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

// A missing file or a failed delete is silently ignored.
void FilePhotoStore::remove(const std::string& name) {
    if (!validName(name)) return;
    std::error_code ignored;
    std::filesystem::remove(pathOf(name), ignored);
}

} // namespace lg::platform
