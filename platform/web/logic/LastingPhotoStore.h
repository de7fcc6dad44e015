#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lg::platform {

class LastingPhotoStore;

// Storage that outlives the page (the browser's IndexedDB): asynchronous, and free to fail.
// Pictures are PNG bytes under "NAME.png", as the desktop's files are named. Answers come
// back through the store's opened(), unavailable() and refused().
class PhotoShelf {
  public:
    virtual ~PhotoShelf() = default;
    // Starts reading everything kept; the answer is store.opened() or store.unavailable().
    virtual void open(LastingPhotoStore& store) = 0;
    virtual void put(const std::string& key, const std::vector<std::uint8_t>& png) = 0;
    virtual void erase(const std::string& key) = 0;
};

// The browser's photo store: the pictures live in memory as PNG bytes, so the game reads and
// writes at once, and every change is handed on to the shelf so that the next visit finds it.
// Until the shelf has answered, the store is loading and changes wait; a shelf that cannot
// be opened or refuses a change costs one error line, and the pictures last for this visit.
class LastingPhotoStore : public PhotoStore {
  public:
    using Kept = std::map<std::string, std::vector<std::uint8_t>>;
    using ErrorLine = std::function<void(const std::string&)>;

    LastingPhotoStore(std::unique_ptr<PhotoShelf> shelf, ErrorLine error);

    Result<void> save(const std::string& name, const Image& picture) override;
    std::vector<std::string> list() const override;
    Result<Image> load(const std::string& name) const override;
    Result<void> remove(const std::string& name) override;
    bool loading() const override { return state_ == State::Loading; }

    // --- the shelf's answers ----------------------------------------------------------------
    // What it holds, by key. A picture of this visit keeps its place over a kept one of the
    // same name.
    void opened(const Kept& kept);
    // It cannot be opened or read (no IndexedDB, private mode, a broken database).
    void unavailable(const std::string& reason);
    // It refused to keep or forget `key`.
    void refused(const std::string& key, const std::string& reason);

    static std::string keyOf(const std::string& name) { return name + ".png"; }

  private:
    enum class State { Loading, Open, Unavailable };

    std::unique_ptr<PhotoShelf> shelf_;
    ErrorLine error_;
    State state_ = State::Loading;
    std::map<std::string, std::vector<std::uint8_t>> pictures_; // PNG bytes by name
    // Names removed before the shelf answered: gone from it too once it is open.
    std::vector<std::string> removedWhileLoading_;
};

} // namespace lg::platform
