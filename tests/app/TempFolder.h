/*
 * Gives a test its own directory on disk for as long as the object lives: the constructor creates
 * it, write fills it and the destructor deletes it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lg::test {

// A fresh folder below the system's temporary one, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lg-app-test-XXXXXX").string();
        // mkdtemp replaces the six trailing X characters in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object may still use it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    void write(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

  private:
    std::string path_;
};

} // namespace lg::test
