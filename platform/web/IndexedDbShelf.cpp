#include "platform/web/IndexedDbShelf.h"

#include <emscripten.h>

namespace lg::platform {

namespace {

// The one store IndexedDB answers to; null once it is gone, so late answers go nowhere.
LastingPhotoStore* answersTo = nullptr;
LastingPhotoStore::Kept arriving;

// Opens the database (making its object store on the first visit) and reads every picture
// into the store, one lg_web_photo_kept call each, then lg_web_photos_opened; any failure
// on the way is lg_web_photos_unavailable with the browser's reason. The open database is
// kept on Module for the writes.
EM_JS(void, shelfOpen, (), {
    var unavailable = function(reason) {
        var text = allocateUTF8(String(reason));
        Module['_lg_web_photos_unavailable'](text);
        _free(text);
    };
    var request;
    try {
        request = indexedDB.open('littlegrill', 1);
    } catch (e) {
        unavailable(e);
        return;
    }
    request.onupgradeneeded = function() {
        request.result.createObjectStore('plates');
    };
    request.onerror = function() {
        unavailable(request.error || 'the database cannot be opened');
    };
    request.onblocked = function() {
        unavailable('another tab holds an older database open');
    };
    request.onsuccess = function() {
        var db = request.result;
        // A newer build's upgrade in another tab must not wait for this one; writes after
        // that are refused, each with its line.
        db.onversionchange = function() {
            db.close();
        };
        try {
            var cursor = db.transaction('plates', 'readonly').objectStore('plates').openCursor();
            cursor.onerror = function() {
                unavailable(cursor.error || 'the photos cannot be read');
            };
            cursor.onsuccess = function() {
                var at = cursor.result;
                if (!at) {
                    Module['lgPhotoDb'] = db;
                    Module['_lg_web_photos_opened']();
                    return;
                }
                if (typeof at.key == 'string' && at.value instanceof Uint8Array) {
                    var key = allocateUTF8(at.key);
                    var bytes = _malloc(Math.max(1, at.value.length));
                    HEAPU8.set(at.value, bytes);
                    Module['_lg_web_photo_kept'](key, bytes, at.value.length);
                    _free(bytes);
                    _free(key);
                }
                at.continue();
            };
        } catch (e) {
            unavailable(e);
        }
    };
});

// One change in a transaction of its own; IndexedDB runs them in the order they were made.
// A refusal (the quota, a closed database) comes back as lg_web_photo_refused.
EM_JS(void, shelfChange, (const char* keyText, const std::uint8_t* bytes, int size, int erase), {
    var key = UTF8ToString(keyText);
    var refused = function(reason) {
        var keyCopy = allocateUTF8(key);
        var text = allocateUTF8(String(reason));
        Module['_lg_web_photo_refused'](keyCopy, text);
        _free(text);
        _free(keyCopy);
    };
    try {
        var transaction = Module['lgPhotoDb'].transaction('plates', 'readwrite');
        var plates = transaction.objectStore('plates');
        if (erase)
            plates.delete(key);
        else
            plates.put(HEAPU8.slice(bytes, bytes + size), key);
        transaction.onabort = function() {
            refused(transaction.error || 'the browser undid the change');
        };
    } catch (e) {
        refused(e);
    }
});

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lg_web_photo_kept(const char* key, const std::uint8_t* bytes, int size) {
    if (answersTo) arriving[key] = std::vector<std::uint8_t>(bytes, bytes + size);
}

EMSCRIPTEN_KEEPALIVE void lg_web_photos_opened() {
    LastingPhotoStore::Kept kept = std::move(arriving);
    arriving.clear();
    if (answersTo) answersTo->opened(kept);
}

EMSCRIPTEN_KEEPALIVE void lg_web_photos_unavailable(const char* reason) {
    arriving.clear();
    if (answersTo) answersTo->unavailable(reason);
}

EMSCRIPTEN_KEEPALIVE void lg_web_photo_refused(const char* key, const char* reason) {
    if (answersTo) answersTo->refused(key, reason);
}

} // extern "C"

IndexedDbShelf::~IndexedDbShelf() {
    answersTo = nullptr;
}

void IndexedDbShelf::open(LastingPhotoStore& store) {
    answersTo = &store;
    arriving.clear();
    shelfOpen();
}

void IndexedDbShelf::put(const std::string& key, const std::vector<std::uint8_t>& png) {
    shelfChange(key.c_str(), png.data(), static_cast<int>(png.size()), 0);
}

void IndexedDbShelf::erase(const std::string& key) {
    shelfChange(key.c_str(), nullptr, 0, 1);
}

} // namespace lg::platform
