#pragma once

#include "platform/web/logic/LastingPhotoStore.h"

#include <map>
#include <string>
#include <vector>

namespace lg::test {

// A shelf that answers when the test says so, and holds what it was given like IndexedDB.
class FakePhotoShelf : public platform::PhotoShelf {
  public:
    // What the shelf holds; it outlives the store, as the browser's storage outlives a visit.
    struct Contents {
        platform::LastingPhotoStore::Kept kept;
        std::vector<std::string> calls; // "put KEY" or "erase KEY", in order
        platform::LastingPhotoStore* store = nullptr;
    };

    explicit FakePhotoShelf(Contents& contents) : contents_(contents) {}

    void open(platform::LastingPhotoStore& store) override { contents_.store = &store; }
    void put(const std::string& key, const std::vector<std::uint8_t>& png) override {
        contents_.calls.push_back("put " + key);
        contents_.kept[key] = png;
    }
    void erase(const std::string& key) override {
        contents_.calls.push_back("erase " + key);
        contents_.kept.erase(key);
    }

  private:
    Contents& contents_;
};

} // namespace lg::test
