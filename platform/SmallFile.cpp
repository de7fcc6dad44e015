/*
 * Reads a file through a raw descriptor and reports the outcome as a status with either the text
 * or a reason. The checks are made on the opened file, not on its path, so they hold for the very
 * file that is read. Only an absent path gives Missing; other failures go through refused().
 */
#include "platform/SmallFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lg::platform {

namespace {

SmallFile refused(std::string problem) {
    SmallFile file;
    file.status = SmallFile::Status::Refused;
    file.problem = std::move(problem);
    return file;
}

// Call it straight after the failing call: a later system call may overwrite errno.
std::string systemReason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

SmallFile SmallFile::read(const std::string& path, std::size_t limit) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            SmallFile missing;
            missing.problem = "cannot read the file";
            return missing;
        }
        return refused(systemReason("cannot open it"));
    }
    // Closes the descriptor on every return below, refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refused(systemReason("cannot read it"));
    if (!S_ISREG(info.st_mode)) return refused("not a regular file");
    // Refuses by the reported size before reading anything; a file of exactly `limit` bytes still
    // passes.
    if (static_cast<std::size_t>(info.st_size) > limit)
        return refused("larger than " + std::to_string(limit) + " bytes");
    SmallFile file;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any byte came, so nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            return refused(systemReason("cannot read it"));
        }
        file.text.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (file.text.size() > limit) return refused("larger than " + std::to_string(limit) + " bytes");
    }
    // Set only at the end of the file, so a text read halfway never counts as Read.
    file.status = Status::Read;
    return file;
}

} // namespace lg::platform
