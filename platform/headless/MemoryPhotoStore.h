#pragma once

#include "platform/Platform.h"

#include <map>
#include <string>
#include <vector>

namespace lg::platform {

// Pictures kept for this run only: tests, and runs whose preferences live in memory.
class MemoryPhotoStore : public PhotoStore {
  public:
    std::string save(const std::string& name, const Image& picture) override;
    std::vector<std::string> list() const override;
    bool load(const std::string& name, Image& out, std::string& error) const override;
    void remove(const std::string& name) override { pictures_.erase(name); }

  private:
    std::map<std::string, Image> pictures_;
};

} // namespace lg::platform
