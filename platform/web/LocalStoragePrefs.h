#pragma once

#include "platform/Platform.h"

#include <optional>
#include <string>

namespace lg::platform {

// The preference store in the page's localStorage, under one key, in the same text as the
// desktop's file. A store that cannot be parsed is kept under "<key>.corrupt-N", N the first
// free number. When the browser refuses a write (quota, private mode) the write fails with
// the browser's reason, and Prefs logs it and plays on with the value in memory.
class LocalStoragePrefs final : public PrefsBackend {
  public:
    explicit LocalStoragePrefs(std::string key = "littlegrill.prefs");

    std::optional<std::string> read() override;
    bool write(const std::string& contents) override;
    std::optional<std::string> keepCorrupt(const std::string& contents) override;
    std::string describe() const override { return "localStorage \"" + key_ + "\""; }
    std::string failure() const override { return failure_; }

  private:
    std::string key_;
    std::string failure_;
};

} // namespace lg::platform
