/*
 * Keeps pictures as PNG files in one folder, one file per name. Saving writes and syncs a partial
 * file beside the target and then renames it, so a crash leaves the old picture or the new one,
 * not half of one. Saving, loading and removing open the folder first and reach files relative to
 * that descriptor, without following a link at the folder or the file. Failures come back as
 * errors whose reason is taken from errno, which makes the order of calls around them matter.
 */
#include "platform/headless/FilePhotoStore.h"

#include "platform/headless/FileDescriptor.h"
#include "platform/headless/PngCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lg::platform {

namespace {

constexpr const char* kExtension = ".png";
// Added after the extension, so "a.png.part" has the extension ".part" and list() passes over what
// a crash left behind.
constexpr const char* kPartial = ".part";
// A plate's photo is a few hundred kilobytes at most; anything far bigger is not ours.
constexpr off_t kLargestPicture = 32 << 20;

// A write may take only part of the bytes, so it goes on from where the last one ended. An
// interrupted call is repeated; a write of nothing counts as failure, which keeps the loop from
// running forever.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Fills the vector to the size it already has. A file that ends sooner gives false.
bool readAll(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// What is at `name` in the folder, without following a link: 0 when nothing is there.
mode_t kindAt(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? info.st_mode & S_IFMT : 0;
}

// A fresh regular file of ours at `name`. A leftover of an earlier crash goes first; anything
// else there (a link, a FIFO, a folder) is left as it is and nothing is written.
int createFresh(int folder, const std::string& name) {
    // O_EXCL refuses a name that exists, even a link, so the descriptor belongs to a file made by
    // this very call. Mode 0600 keeps it to the owner.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(folder, name.c_str(), kFlags, 0600);
    // Tried again only once: if the name is taken anew in between, the second open fails and the
    // caller gets -1.
    if (fd < 0 && errno == EEXIST && kindAt(folder, name) == S_IFREG &&
        ::unlinkat(folder, name.c_str(), 0) == 0)
        fd = ::openat(folder, name.c_str(), kFlags, 0600);
    return fd;
}

} // namespace

// The full path serves the messages here; the files themselves are opened by name within the
// folder's descriptor.
std::string FilePhotoStore::pathOf(const std::string& name) const {
    return (std::filesystem::path(folder_) / (name + kExtension)).string();
}

// Reads errno as it stands, so it must be called before any cleanup that could change it. Where no
// system call failed, the caller sets errno to 0 first and the message carries no reason.
Error FilePhotoStore::failure(const std::string& path, const std::string& what) const {
    return Error{path, {}, what + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string())};
}

// The caller owns the descriptor returned. With `create`, a folder that already exists is fine,
// and a new one is open to its owner only.
Result<int> FilePhotoStore::openFolder(bool create) const {
    errno = 0;
    // Only the folder itself: a parent that is missing means the preferences beside it
    // cannot be written either.
    if (create && ::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
        return failure(folder_, "cannot make the photo folder");
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failure(folder_, "cannot open the photo folder (a link is not followed)");
    return fd;
}

Result<void> FilePhotoStore::save(const std::string& name, const Image& picture) {
    if (!validName(name)) return Error{folder_, {}, "\"" + name + "\" is not a picture name"};
    // Encoded before the folder is opened, so a picture without pixels does not even create the
    // folder.
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    if (bytes.empty()) return Error{pathOf(name), {}, "the picture has no pixels; nothing was written"};
    Result<int> opened = openFolder(true);
    if (!opened) return opened.error();
    FileDescriptor folder(*opened);
    const std::string file = name + kExtension;
    const std::string partial = file + kPartial;
    const std::string path = pathOf(name);
    // A rename would silently replace a link or a FIFO, so the target's kind is looked at first.
    // Nothing there, or an older picture, may be written over.
    if (const mode_t kind = kindAt(folder.fd(), file); kind != 0 && kind != S_IFREG) {
        errno = 0;
        return failure(path, "is not a regular file, so it is left as it is");
    }
    FileDescriptor out(createFresh(folder.fd(), partial));
    if (out.fd() < 0)
        return failure(path + kPartial, "cannot be made (only a fresh file of ours is written)");
    // The contents must be on the disk before the rename, or a crash could leave the final name on
    // an incomplete file. The close is checked too, and the chain stops at the first failure.
    if (!writeAll(out.fd(), bytes) || ::fsync(out.fd()) != 0 || !out.close()) {
        // The error is built before the partial file is removed, since unlinkat may overwrite
        // errno.
        Error error = failure(path + kPartial, "cannot be written");
        ::unlinkat(folder.fd(), partial.c_str(), 0);
        return error;
    }
    // Replaces an older picture in one step; both names are in the same open folder, so the file
    // never crosses to another disk.
    if (::renameat(folder.fd(), partial.c_str(), folder.fd(), file.c_str()) != 0) {
        Error error = failure(path, "cannot be put in place");
        ::unlinkat(folder.fd(), partial.c_str(), 0);
        return error;
    }
    // The new name is an entry in the folder, which needs a sync of its own. If this fails, an
    // error is returned although the picture is already in place.
    if (::fsync(folder.fd()) != 0) return failure(folder_, "cannot be put on the disk");
    return {};
}

// Has no way to report an error: a folder that is missing, unreadable or a link gives an empty
// list.
std::vector<std::string> FilePhotoStore::list() const {
    std::vector<std::string> names;
    std::error_code error;
    if (std::filesystem::symlink_status(folder_, error).type() != std::filesystem::file_type::directory)
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::filesystem::path& path = entry.path();
        // is_regular_file follows links, so a link to a regular file passes it and has to be ruled
        // out separately.
        if (path.extension() != kExtension || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        // The stem is the name without its extension: "a.png" is listed as "a", ready to be given
        // to load().
        if (std::string name = path.stem().string(); validName(name)) names.push_back(name);
    }
    // Directory order is unspecified, so sorting gives callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

// Checks the opened file itself rather than its name, so what is checked is also what is read.
Result<Image> FilePhotoStore::load(const std::string& name) const {
    const std::string path = pathOf(name);
    if (!validName(name)) return Error{path, {}, "not a picture name"};
    Result<int> opened = openFolder(false);
    if (!opened) return opened.error();
    FileDescriptor folder(*opened);
    const std::string file = name + kExtension;
    // O_NONBLOCK: a FIFO under a picture's name is never waited on.
    FileDescriptor in(::openat(folder.fd(), file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd() < 0) return failure(path, "cannot be opened");
    struct stat info {};
    // fstat can succeed on something that is not a regular file; the message must not then show
    // the reason of an older failure.
    errno = 0;
    if (::fstat(in.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return failure(path, "is not a regular file");
    // Checked before the allocation below, which takes its size from the file. The limit is
    // 33554432 bytes, and a file of exactly that size still passes.
    if (info.st_size > kLargestPicture) return Error{path, {}, "too big to be a picture of ours"};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    if (!readAll(in.fd(), bytes)) return failure(path, "cannot be read");
    Result<Image> picture = decodePng(bytes);
    // Keeps the decoder's reason but puts this file's path in front of it.
    if (!picture) return Error{path, {}, picture.error().what};
    return picture;
}

// Succeeds when there is nothing to remove: an invalid name, a folder that cannot be opened or a
// missing file all count as done.
Result<void> FilePhotoStore::remove(const std::string& name) {
    if (!validName(name)) return {};
    Result<int> opened = openFolder(false);
    if (!opened) return {};
    FileDescriptor folder(*opened);
    const std::string file = name + kExtension;
    errno = 0;
    // A link under the name is removed itself, not what it points to. Without AT_REMOVEDIR a
    // folder is refused and reported.
    if (::unlinkat(folder.fd(), file.c_str(), 0) != 0 && errno != ENOENT)
        return failure(pathOf(name), "cannot be removed");
    return {};
}

} // namespace lg::platform
