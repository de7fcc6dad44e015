#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class Log;

// Where a preference store keeps its text. The file backend writes atomically (temporary
// file in the same folder, write, fsync, rename, fsync of the folder) so a crash leaves the
// old or the new store, never half of one.
class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;
    // nullopt when nothing is stored yet, or when the store could not be read (failure()
    // then says why).
    virtual std::optional<std::string> read() = 0;
    virtual bool write(const std::string& contents) = 0;
    // Keeps a store that could not be parsed beside the original, never replacing an earlier
    // copy. Returns where it went, or nullopt (failure() says why).
    virtual std::optional<std::string> keepCorrupt(const std::string& contents) = 0;
    virtual std::string describe() const = 0; // a path or "memory", for messages
    // Why the last read, write or keep failed; empty when it did not.
    virtual std::string failure() const = 0;
};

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
    Prefs(std::unique_ptr<PrefsBackend> backend, Log& log);
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }
    // False once the store was found unreadable: sets then stay in memory.
    bool saving() const { return saving_; }

    // The store at `path`; a bad one is kept as "<path>.corrupt-N", N the first free number.
    // Only a regular file of at most kMaxSmallFileBytes is read, and only a regular file is
    // replaced; anything else at the path is a store that cannot be read.
    static std::unique_ptr<PrefsBackend> fileBackend(std::string path);
    static std::unique_ptr<PrefsBackend> memoryBackend();

  private:
    void load();
    void save();
    std::unique_ptr<PrefsBackend> backend_;
    Log& log_;
    std::map<std::string, int> values_;
    bool saving_ = true;
    bool writeFailing_ = false;
};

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

} // namespace lg
