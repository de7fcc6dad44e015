/*
 * Holds the stored text and the kept bad copies in members; a refused write changes neither and
 * leaves its reason in failure_, which the next successful write or kept copy clears.
 */
#include "platform/headless/MemoryPrefs.h"

#include <utility>

namespace lg::platform {

MemoryPrefsBackend::MemoryPrefsBackend(std::optional<std::string> contents)
    : contents_(std::move(contents)) {}

bool MemoryPrefsBackend::refuse() {
    failure_ = "the memory store is not writable";
    return false;
}

bool MemoryPrefsBackend::write(const std::string& contents) {
    if (!writable_) return refuse();
    failure_.clear();
    contents_ = contents;
    return true;
}

std::optional<std::string> MemoryPrefsBackend::keepCorrupt(const std::string& contents) {
    if (!writable_) {
        refuse();
        return std::nullopt;
    }
    failure_.clear();
    kept_.push_back(contents);
    // Counted after the push, so the first copy is "memory copy 1".
    return "memory copy " + std::to_string(kept_.size());
}

std::unique_ptr<PrefsBackend> memoryPrefs() {
    return std::make_unique<MemoryPrefsBackend>();
}

} // namespace lg::platform
