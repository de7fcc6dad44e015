#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace lg {

// The photos of decorated plates that the fridge shows: the last twelve, kept in the
// platform's photo store as "plate-000001", "plate-000002"... (numbered, so they sort oldest
// first). A picture of another name in the store is left alone.
class PlateGallery {
  public:
    static constexpr std::size_t kKept = 12;
    static constexpr const char* kPrefix = "plate-";

    explicit PlateGallery(platform::PhotoStore& store) : store_(store) {}

    // Keeps the photo under the next number and lets the oldest beyond twelve go. Empty on
    // success, else what went wrong; nothing kept before is lost then.
    std::string add(const platform::Image& photo, std::string* keptAs = nullptr);
    // The plates' names, newest first, at most twelve.
    std::vector<std::string> newestFirst() const;

  private:
    // The plates' names, oldest first.
    std::vector<std::string> plates() const;
    static long numberOf(const std::string& name);

    platform::PhotoStore& store_;
};

} // namespace lg
