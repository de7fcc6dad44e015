/*
 * Moves the preference text in and out of localStorage through small JavaScript functions whose
 * answers come back as C strings. What localStorage throws is caught on the JavaScript side and
 * returned as a reason text, which the methods copy into failure_. The returned texts are wrapped
 * by owned(), so they are freed when the method ends. After a successful call, or a read that
 * finds nothing stored, failure_ is empty.
 */
#include "platform/web/LocalStoragePrefs.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

namespace lg::platform {

namespace {

using JsText = std::unique_ptr<char, void (*)(void*)>;

JsText owned(char* text) {
    return JsText(text, std::free);
}

// Each returns a malloc'd text, or null. `status` is 0 for a value, 1 when nothing is stored
// and 2 when the browser refused (the text is then its reason).
EM_JS(char*, storageRead, (const char* key, int* status), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        setValue(status, text == null ? 1 : 0, 'i32');
    } catch (e) {
        text = String(e);
        setValue(status, 2, 'i32');
    }
    return text == null ? 0 : allocateUTF8(text);
});

// Null when written, else the browser's reason.
EM_JS(char*, storageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e));
    }
});

EM_JS(int, storageHas, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) == null ? 0 : 1;
    } catch (e) {
        // A refusal counts as a free key, so the search in keepCorrupt() ends and its write brings
        // back the reason.
        return 0;
    }
});

} // namespace

LocalStoragePrefs::LocalStoragePrefs(std::string key) : key_(std::move(key)) {}

std::optional<std::string> LocalStoragePrefs::read() {
    int status = 0;
    JsText text = owned(storageRead(key_.c_str(), &status));
    failure_.clear();
    // Both kinds of nullopt look alike to the caller; failure_ tells them apart, empty here and
    // filled when the browser refused.
    if (status == 1) return std::nullopt;
    if (status == 2) {
        failure_ = text ? text.get() : "the browser refused";
        return std::nullopt;
    }
    return std::string(text ? text.get() : "");
}

bool LocalStoragePrefs::write(const std::string& contents) {
    JsText refused = owned(storageWrite(key_.c_str(), contents.c_str()));
    failure_ = refused ? refused.get() : "";
    return !refused;
}

std::optional<std::string> LocalStoragePrefs::keepCorrupt(const std::string& contents) {
    // With numbers 1 and 2 taken, the text goes to "<key>.corrupt-3". A refused write ends the
    // search instead of trying 4.
    for (int n = 1;; ++n) {
        const std::string copy = key_ + ".corrupt-" + std::to_string(n);
        if (storageHas(copy.c_str())) continue;
        JsText refused = owned(storageWrite(copy.c_str(), contents.c_str()));
        if (!refused) {
            failure_.clear();
            return "localStorage \"" + copy + "\"";
        }
        failure_ = "\"" + copy + "\": " + std::string(refused.get());
        return std::nullopt;
    }
}

} // namespace lg::platform
