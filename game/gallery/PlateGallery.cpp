/*
 * Keeps a rolling set of numbered photos in the store. The numbers are padded with zeros, so
 * sorting by name also sorts by age; picking the next number, trimming and newestFirst build on
 * that order. Names are listed afresh on each call, with foreign ones filtered out before anything
 * is counted or removed.
 */
#include "game/gallery/PlateGallery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lg {

namespace {

constexpr int kDigits = 6;

} // namespace

long PlateGallery::numberOf(const std::string& name) {
    const std::size_t prefix = std::strlen(kPrefix);
    // The prefix and exactly six digits are required: "plate-000012" gives 12, "plate-12" gives
    // -1.
    if (name.size() != prefix + kDigits || name.compare(0, prefix, kPrefix) != 0) return -1;
    long number = 0;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::vector<std::string> PlateGallery::plates() const {
    std::vector<std::string> names = store_.list();
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const std::string& n) { return numberOf(n) < 0; }),
        names.end());
    std::sort(names.begin(), names.end());
    return names;
}

std::string PlateGallery::add(const platform::Image& photo, std::string* keptAs) {
    std::vector<std::string> names = plates();
    // One past the highest number, not the count: with 3 to 14 kept, the new photo becomes 15 and
    // number 3 is removed below.
    const long next = names.empty() ? 1 : numberOf(names.back()) + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%s%0*ld", kPrefix, kDigits, next);
    // Saving comes before trimming, so a failed save returns with the older photos untouched.
    if (std::string error = store_.save(name, photo); !error.empty()) return error;
    if (keptAs) *keptAs = name;
    names.push_back(name);
    while (names.size() > kKept) {
        store_.remove(names.front());
        names.erase(names.begin());
    }
    return {};
}

std::vector<std::string> PlateGallery::newestFirst() const {
    std::vector<std::string> names = plates();
    std::reverse(names.begin(), names.end());
    if (names.size() > kKept) names.resize(kKept);
    return names;
}

} // namespace lg
