#pragma once

#include "platform/Platform.h"

#include <map>
#include <memory>
#include <string>

namespace lg {

class Log;

// The integer key-value store. Every set is written through at once.
//
// A missing store starts empty quietly. A store that cannot be parsed starts empty with one
// error line naming it and the line and column, and the bad text is kept aside by the
// backend; the next set writes a fresh store. A store that cannot be read, or whose bad text
// could not be kept, also starts empty with one error line, and nothing is written for the
// rest of the run, so the file is never lost. A failed write logs one error line (until a
// write succeeds again) and keeps the value for this run.
class Prefs {
  public:
    // The backends are the platform's (platform/headless: a file, memory; platform/web).
    Prefs(std::unique_ptr<platform::PrefsBackend> backend, Log& log);
    [[nodiscard]] int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    [[nodiscard]] bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    [[nodiscard]] const std::map<std::string, int>& all() const { return values_; }
    // False once the store was found unreadable: sets then stay in memory.
    [[nodiscard]] bool saving() const { return saving_; }

  private:
    void load();
    void save();
    std::unique_ptr<platform::PrefsBackend> backend_;
    Log& log_;
    std::map<std::string, int> values_;
    bool saving_ = true;
    bool writeFailing_ = false;
};

} // namespace lg
