#pragma once

// Helpers for the tests of the scenes around the cooking station.

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/MobAdsNetwork.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace lg::test {

class FlowTest : public ::testing::Test {
  protected:
    // Any node of the tree by name, active or not.
    Node* anyNode(const std::string& name) const {
        Node* found = nullptr;
        fx.world().forEachNode([&](Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        return found;
    }
    Node& node(const std::string& name) const {
        Node* n = anyNode(name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    bool shown(const std::string& name) const { return node(name).activeInHierarchy(); }
    Button& buttonOf(const std::string& name) const {
        Button* button = node(name).get<Button>();
        if (!button) throw std::runtime_error(name + " has no button");
        return *button;
    }
    MobAdsNetwork& ads() const {
        if (!MobAdsNetwork::instance) throw std::runtime_error("no ad facade");
        return *MobAdsNetwork::instance;
    }
    // Runs until the current scene is `name`; false after `maxSeconds`.
    bool runUntilScene(const std::string& name, double maxSeconds = 10) {
        return fx.runUntil([&] { return fx.world().currentSceneName() == name; }, maxSeconds);
    }
    std::size_t countLog(LogLevel level, const std::string& text) const {
        std::size_t n = 0;
        for (const LogLine& line : fx.logLines)
            n += line.level == level && line.text == text;
        return n;
    }

    mutable GameFixture fx;
};

} // namespace lg::test
