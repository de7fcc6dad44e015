#include "game/outside/WayOut.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

TEST(WayOut, OnlyWebAndStoreAddressesOpen) {
    for (const char* good : {"https://a.example", "market://details?id=x"})
        EXPECT_TRUE(WayOut::isOpenableAddress(good)) << good;
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "HTTPS://a.example",
                            " https://a", "intent://x", "market://"})
        EXPECT_FALSE(WayOut::isOpenableAddress(bad)) << bad;
}

} // namespace
} // namespace lg
