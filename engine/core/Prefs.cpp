/*
 * Holds integer preferences in a map and mirrors the whole map to a backend as text. The
 * constructor loads once; afterwards lookups touch only the map, while a set, or a delete that
 * removed something, encodes every value again and writes it. What load() finds decides, through
 * saving_, whether save() may write at all during this run.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/PrefsText.h"

#include <utility>

namespace lg {
namespace {

std::string placeOf(const PrefsText::Error& error) {
    return std::to_string(error.line) + ":" + std::to_string(error.column);
}

} // namespace

Prefs::Prefs(std::unique_ptr<platform::PrefsBackend> backend, Log& log)
    : backend_(std::move(backend)), log_(log) {
    load();
}

int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

bool Prefs::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void Prefs::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) save();
}

void Prefs::load() {
    const std::optional<std::string> text = backend_->read();
    if (!text) {
        // An absent store and an unreadable one both give no text; only the failure message tells
        // them apart.
        const std::string why = backend_->failure();
        if (why.empty()) return; // nothing stored yet
        saving_ = false;
        log_.error(backend_->describe() + ": cannot read the store (" + why +
                   "); preferences start empty and are not saved this run, so the store stays as it is");
        return;
    }
    PrefsText::Parsed parsed = PrefsText::parse(*text);
    // Values are taken only from a parse without an error, so a store broken on its last line
    // yields none of its earlier keys.
    if (!parsed.error) {
        values_ = std::move(parsed.values);
        return;
    }
    std::string line = backend_->describe() + ": " + placeOf(*parsed.error) + ": " + parsed.error->what +
                       "; preferences start empty";
    if (std::optional<std::string> kept = backend_->keepCorrupt(*text)) {
        line += ", the bad store is kept as " + *kept;
    } else {
        // Writing now would replace the only copy of the bad store.
        saving_ = false;
        line += " and are not saved this run, since the bad store could not be kept aside (" +
                backend_->failure() + ")";
    }
    log_.error(line);
}

void Prefs::save() {
    if (!saving_) return;
    if (backend_->write(PrefsText::encode(values_))) {
        writeFailing_ = false;
        return;
    }
    // Logs once per streak of failures: fail, fail, success, fail gives two lines.
    if (!writeFailing_)
        log_.error(backend_->describe() + ": cannot save the preferences (" + backend_->failure() +
                   "); changes last until the game closes");
    writeFailing_ = true;
}

} // namespace lg
