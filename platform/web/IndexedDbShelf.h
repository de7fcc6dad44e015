#pragma once

#include "platform/web/logic/LastingPhotoStore.h"

#include <string>

namespace lg::platform {

// The plates' photos in the page's IndexedDB: the database "littlegrill", its object store
// "plates", each picture's PNG bytes under "NAME.png". Every call returns at once; IndexedDB
// answers later, inside the browser's event loop, into the store.
class IndexedDbShelf final : public PhotoShelf {
  public:
    IndexedDbShelf() = default;
    ~IndexedDbShelf() override;
    IndexedDbShelf(const IndexedDbShelf&) = delete;
    IndexedDbShelf& operator=(const IndexedDbShelf&) = delete;

    void open(LastingPhotoStore& store) override;
    void put(const std::string& key, const std::vector<std::uint8_t>& png) override;
    void erase(const std::string& key) override;
};

} // namespace lg::platform
