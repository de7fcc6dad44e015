#pragma once

#include "game/ads/AdServices.h"
#include "game/ads/AdSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace lg::test {

// The ad settings the game ships with, read as the facade would read them.
inline AdSettings builtAdSettings() {
    Result<AdSettings> settings = AdSettings::load(std::string(LG_ASSET_DIR) + "/settings.json", "");
    EXPECT_TRUE(settings) << settings.error().describe();
    return settings ? *settings : AdSettings{};
}

// The ad service with `settings`, for a game world made after it and gone before it ends.
struct AdServicesScope {
    explicit AdServicesScope(AdSettings settings) {
        AdServices::Instance().reset();
        AdServices::Instance().settings = std::move(settings);
    }
    ~AdServicesScope() { AdServices::Instance().reset(); }
};

} // namespace lg::test
