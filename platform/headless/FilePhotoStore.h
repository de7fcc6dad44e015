#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace lg::platform {

// Pictures as PNG files NAME.png in one folder, as carefully as the preference file: each is
// written to a fresh temporary file beside it, put on the disk, renamed into place and the
// folder put on the disk, so after a crash or power cut a picture is whole or absent. Only
// regular files are read, written or listed: a link is never followed (the folder itself may
// not be one), a FIFO or device is never opened for long, and a picture bigger than ours is
// refused from its header. The folder is made on the first save, but only where its parent
// already is (beside a preference file that can be written).
class FilePhotoStore : public PhotoStore {
  public:
    explicit FilePhotoStore(std::string folder) : folder_(std::move(folder)) {}

    Result<void> save(const std::string& name, const Image& picture) override;
    std::vector<std::string> list() const override;
    Result<Image> load(const std::string& name) const override;
    Result<void> remove(const std::string& name) override;

    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const;

  private:
    // The folder opened without following a link; -1 with the error when it cannot be.
    Result<int> openFolder(bool create) const;
    Error failure(const std::string& path, const std::string& what) const;

    std::string folder_;
};

} // namespace lg::platform
