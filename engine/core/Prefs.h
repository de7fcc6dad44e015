#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lg {

class Log;

// Where a preference store keeps its text. The file backend writes atomically (temporary
// file, flush, rename) so a crash leaves the old or the new store, never half of one.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    // nullopt when there is nothing stored yet.
    virtual std::optional<std::string> read() = 0;
    virtual bool write(const std::string& contents) = 0;
    // Keeps a store that could not be read beside the original (for a look later).
    virtual void keepCorrupt(const std::string& contents) = 0;
    virtual std::string describe() const = 0; // a path or "memory", for messages
};

// The integer key-value store. Every set is written through at once.
class Prefs {
public:
    Prefs(std::unique_ptr<PrefsBackend> backend, Log& log);
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }

    static std::unique_ptr<PrefsBackend> fileBackend(std::string path);
    static std::unique_ptr<PrefsBackend> memoryBackend();

private:
    void load();
    void save();
    std::unique_ptr<PrefsBackend> backend_;
    Log& log_;
    std::map<std::string, int> values_;
};

} // namespace lg
