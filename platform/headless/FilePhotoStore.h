#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace lg::platform {

// Pictures as PNG files NAME.png in one folder (made on the first save). Each is written to
// a temporary file beside it and renamed, so a crash never leaves half a picture under a
// picture's name; a leftover temporary file is not listed.
class FilePhotoStore : public PhotoStore {
  public:
    explicit FilePhotoStore(std::string folder) : folder_(std::move(folder)) {}

    std::string save(const std::string& name, const Image& picture) override;
    std::vector<std::string> list() const override;
    bool load(const std::string& name, Image& out, std::string& error) const override;
    void remove(const std::string& name) override;

    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const;

  private:
    std::string folder_;
};

} // namespace lg::platform
