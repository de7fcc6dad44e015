/*
 * Names, lists and thins out the plate photos in the store. The store's own names are the only
 * record: each listing is read afresh, filtered by numberOf and sorted. add saves first and then
 * fills unwanted_, which pruneSome empties in small batches.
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
    // The length must match exactly: "plate-000012" gives 12, while "plate-12" gives -1 and is not
    // treated as a plate.
    if (name.size() != prefix + kDigits || name.compare(0, prefix, kPrefix) != 0) return -1;
    long number = 0;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string PlateGallery::nameOf(long number) {
    char name[32];
    // The width is only a minimum, so 7 becomes "plate-000007" but 1000000 would take seven digits
    // and be rejected by numberOf; add renumbers before that can happen.
    std::snprintf(name, sizeof name, "%s%0*ld", kPrefix, kDigits, number);
    return name;
}

std::vector<std::string> PlateGallery::plates() const {
    std::vector<std::string> names = store_.list();
    std::erase_if(names, [](const std::string& n) { return numberOf(n) < 0; });
    // Zero padding to a fixed width makes text order the same as number order.
    std::sort(names.begin(), names.end());
    return names;
}

Result<std::string> PlateGallery::add(const platform::Image& photo) {
    std::vector<std::string> names = plates();
    if (!names.empty() && numberOf(names.back()) >= kLastNumber)
        if (Result<void> renumbered = renumber(names); !renumbered) return renumbered.error();
    const std::string name = nameOf(names.empty() ? 1 : numberOf(names.back()) + 1);
    if (Result<void> saved = store_.save(name, photo); !saved) return saved.error();
    names.push_back(name);
    // With fifteen names the first three, the oldest, are marked for removal.
    if (names.size() > kKept) unwanted_.assign(names.begin(), names.end() - kKept);
    pruneSome();
    return name;
}

bool PlateGallery::pruneSome() {
    const std::size_t now = std::min(unwanted_.size(), kRemovalsAtOnce);
    for (std::size_t i = 0; i < now; ++i)
        (void)store_.remove(unwanted_[i]); // one left behind goes with the next photo
    unwanted_.erase(unwanted_.begin(), unwanted_.begin() + static_cast<std::ptrdiff_t>(now));
    return !unwanted_.empty();
}

// Each is copied to its new name and kept safely before the old one goes. Ascending, a new
// number is never above the old one, so no kept photo is overwritten.
Result<void> PlateGallery::renumber(std::vector<std::string>& names) {
    const std::size_t extra = names.size() > kKept ? names.size() - kKept : 0;
    for (std::size_t i = 0; i < extra; ++i)
        (void)store_.remove(names[i]);
    names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(extra));
    std::vector<std::string> renamed;
    for (const std::string& old : names) {
        const std::string name = nameOf(static_cast<long>(renamed.size()) + 1);
        // A photo already under its right name must skip this block, or it would be saved and then
        // removed under that same name.
        if (name != old) {
            Result<platform::Image> photo = store_.load(old);
            if (photo) {
                if (Result<void> saved = store_.save(name, *photo); !saved) return saved.error();
            }
            (void)store_.remove(old); // a broken one is no photo the fridge could show
            // An unreadable photo uses up no number: if the second of three is broken, the third
            // becomes number 2.
            if (!photo) continue;
        }
        renamed.push_back(name);
    }
    // add takes its next number from this updated list.
    names = std::move(renamed);
    return {};
}

std::vector<std::string> PlateGallery::newestFirst() const {
    std::vector<std::string> names = plates();
    std::reverse(names.begin(), names.end());
    if (names.size() > kKept) names.resize(kKept);
    return names;
}

} // namespace lg
