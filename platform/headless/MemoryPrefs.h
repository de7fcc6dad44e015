#pragma once

#include "platform/Platform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg::platform {

// A store in memory, for tests: it starts with `contents` (nullopt: nothing stored) and keeps
// bad copies in a list. While it is not writable, writes and kept copies fail.
class MemoryPrefsBackend final : public PrefsBackend {
  public:
    explicit MemoryPrefsBackend(std::optional<std::string> contents = std::nullopt);
    std::optional<std::string> read() override { return contents_; }
    bool write(const std::string& contents) override;
    std::optional<std::string> keepCorrupt(const std::string& contents) override;
    std::string describe() const override { return "memory"; }
    std::string failure() const override { return failure_; }

    const std::optional<std::string>& contents() const { return contents_; }
    const std::vector<std::string>& kept() const { return kept_; }
    void setWritable(bool writable) { writable_ = writable; }

  private:
    bool refuse();

    std::optional<std::string> contents_;
    std::vector<std::string> kept_;
    std::string failure_;
    bool writable_ = true;
};

// An empty store in memory: settings of a run that keeps nothing.
std::unique_ptr<PrefsBackend> memoryPrefs();

} // namespace lg::platform
