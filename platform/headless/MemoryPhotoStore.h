#pragma once

#include "platform/Platform.h"

#include <map>
#include <string>
#include <vector>

namespace lg::platform {

// Pictures kept for this run only: tests, and runs whose preferences live in memory.
class MemoryPhotoStore : public PhotoStore {
  public:
    Result<void> save(const std::string& name, const Image& picture) override;
    std::vector<std::string> list() const override;
    Result<Image> load(const std::string& name) const override;
    Result<void> remove(const std::string& name) override {
        pictures_.erase(name);
        return {};
    }

  private:
    std::map<std::string, Image> pictures_;
};

} // namespace lg::platform
