#pragma once

// The second ad network under a test's control: it records every call, answers
// is-initialised and is-supported as the test sets them, and the test calls the listeners
// it was given whenever it likes.

#include "game/ads/KorvaNetwork.h"
#include "game/ads/NimboNetwork.h"

#include <string>
#include <vector>

namespace lg::test {

class FakeKorvaNetwork : public KorvaNetwork {
  public:
    struct Init {
        std::string gameId;
        bool testMode = false;
        KorvaInitializationListener* listener = nullptr;
    };
    struct Call {
        std::string placement;
        KorvaLoadListener* loadListener = nullptr;
        KorvaShowListener* showListener = nullptr;
    };

    bool initialized = false;
    bool supported = true;
    bool throwOnShow = false;
    std::vector<Init> inits;
    std::vector<Call> loads;
    std::vector<Call> shows;

    std::vector<AdAudience> audiences;
    void setAudience(const AdAudience& audience) override { audiences.push_back(audience); }

    bool isInitialized() const override { return initialized; }
    bool isSupported() const override { return supported; }
    void initialize(const std::string& gameId, bool testMode,
                    KorvaInitializationListener& listener) override {
        inits.push_back({gameId, testMode, &listener});
    }
    void load(const std::string& placement, KorvaLoadListener& listener) override {
        loads.push_back({placement, &listener, nullptr});
    }
    void show(const std::string& placement, KorvaShowListener& listener) override {
        if (throwOnShow) throw AdNetworkError("placement cannot be shown now");
        shows.push_back({placement, nullptr, &listener});
    }
};

} // namespace lg::test
