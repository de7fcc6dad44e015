#include "platform/headless/FilePrefs.h"

#include "platform/SmallFile.h"
#include "platform/headless/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lg::platform {
namespace {

// Bad stores kept beside one store; past this something keeps breaking it, and more copies
// would only fill the folder.
constexpr int kMaxKeptCopies = 100;

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the whole text into a freshly opened file and puts it on the disk.
bool fillAndClose(FileDescriptor& file, std::string_view contents) {
    return writeAll(file.fd(), contents) && ::fsync(file.fd()) == 0 && file.close();
}

class FilePrefsBackend final : public PrefsBackend {
  public:
    explicit FilePrefsBackend(std::string path)
        : path_(std::move(path)), temp_(path_ + ".tmp"), folder_(folderOf(path_)) {}

    std::optional<std::string> read() override;
    bool write(const std::string& contents) override;
    std::optional<std::string> keepCorrupt(const std::string& contents) override;
    std::string describe() const override { return path_; }
    std::string failure() const override { return failure_; }

  private:
    static std::string folderOf(const std::string& path) {
        std::string folder = std::filesystem::path(path).parent_path().string();
        return folder.empty() ? "." : folder;
    }
    // Notes what failed, with the system's reason from errno.
    bool fail(const std::string& what) {
        failure_ = what + ": " + std::strerror(errno);
        return false;
    }
    // Makes a rename or a new file in the folder survive a power cut.
    bool syncFolder();
    // Missing, or a regular file (else failure() says why).
    bool replaceable(const std::string& path);

    std::string path_;
    std::string temp_; // same folder, so the rename never crosses file systems
    std::string folder_;
    std::string failure_;
};

std::optional<std::string> FilePrefsBackend::read() {
    failure_.clear();
    SmallFile file = SmallFile::read(path_);
    if (file.status == SmallFile::Status::Refused) failure_ = file.problem;
    if (!file.ok()) return std::nullopt;
    return std::move(file.text);
}

// Only a file of ours is replaced: a device, a FIFO, a folder or a link put at the path stays.
bool FilePrefsBackend::replaceable(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || fail("cannot look at " + path);
    if (S_ISREG(info.st_mode)) return true;
    failure_ = path + " is not a regular file, so it is left as it is";
    return false;
}

bool FilePrefsBackend::write(const std::string& contents) {
    failure_.clear();
    if (!replaceable(path_) || !replaceable(temp_)) return false;
    FileDescriptor file(
        ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!file.valid()) return fail("cannot create " + temp_);
    if (!fillAndClose(file, contents)) {
        fail("cannot write " + temp_);
        ::unlink(temp_.c_str());
        return false;
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        fail("cannot move " + temp_ + " into place");
        ::unlink(temp_.c_str());
        return false;
    }
    return syncFolder();
}

std::optional<std::string> FilePrefsBackend::keepCorrupt(const std::string& contents) {
    failure_.clear();
    for (int number = 1; number <= kMaxKeptCopies; ++number) {
        const std::string name = path_ + ".corrupt-" + std::to_string(number);
        // O_EXCL: an earlier copy is never replaced.
        FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!file.valid()) {
            if (errno == EEXIST) continue;
            fail("cannot create " + name);
            return std::nullopt;
        }
        if (!fillAndClose(file, contents)) {
            fail("cannot write " + name);
            ::unlink(name.c_str());
            return std::nullopt;
        }
        if (!syncFolder()) return std::nullopt;
        return name;
    }
    failure_ = std::to_string(kMaxKeptCopies) + " bad copies are kept already";
    return std::nullopt;
}

bool FilePrefsBackend::syncFolder() {
    FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || ::fsync(folder.fd()) != 0) return fail("cannot sync the folder " + folder_);
    return true;
}

} // namespace

std::unique_ptr<PrefsBackend> filePrefs(std::string path) {
    return std::make_unique<FilePrefsBackend>(std::move(path));
}

} // namespace lg::platform
