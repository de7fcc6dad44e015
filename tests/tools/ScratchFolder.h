#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace lg::test {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the test ends.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("lg-tools-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }
    // Writes `text` to a file of the folder (making its folders) and returns its path.
    std::string write(const std::string& relative, const std::string& text) const {
        std::filesystem::path where = path_ / relative;
        std::filesystem::create_directories(where.parent_path());
        std::ofstream(where, std::ios::binary) << text;
        return where.string();
    }

  private:
    std::filesystem::path path_;
};

} // namespace lg::test
