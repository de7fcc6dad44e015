#pragma once

#include "engine/core/Result.h"
#include "platform/Platform.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lg {

// The photos of decorated plates that the fridge shows: the last twelve, kept in the
// platform's photo store as "plate-000001", "plate-000002"... (numbered, so they sort oldest
// first). A picture of another name in the store is left alone.
//
// The numbers stay six digits: when the newest is plate-999999 (a stray file can make it so),
// the kept ones are numbered again from 1 before the next, so no photo goes under a name the
// fridge does not list and none overwrites another. The oldest beyond twelve go a few at a
// time (pruneSome), so a crowded folder never stalls a frame.
class PlateGallery {
  public:
    static constexpr std::size_t kKept = 12;
    static constexpr const char* kPrefix = "plate-";
    static constexpr long kLastNumber = 999999;
    // Photos removed by one call of add or pruneSome.
    static constexpr std::size_t kRemovalsAtOnce = 4;

    explicit PlateGallery(platform::PhotoStore& store) : store_(store) {}

    // Keeps the photo under the next number, then lets the oldest beyond twelve start to go
    // (only once the new one is safely kept). The name it went under, or what went wrong;
    // nothing kept before is lost then.
    Result<std::string> add(const platform::Image& photo);
    // Removes a few more of the oldest beyond twelve; true while some are left.
    bool pruneSome();
    // The plates' names, newest first, at most twelve.
    std::vector<std::string> newestFirst() const;

    static long numberOf(const std::string& name);
    static std::string nameOf(long number);

  private:
    // The plates' names, oldest first.
    std::vector<std::string> plates() const;
    // Gives the newest kept the numbers 1, 2, ... (all beyond twelve go first).
    Result<void> renumber(std::vector<std::string>& names);

    platform::PhotoStore& store_;
    std::vector<std::string> unwanted_; // oldest first, still to be removed
};

} // namespace lg
