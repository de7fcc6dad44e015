// The highlight over what can be done now: where it stays, how it steps and moves.
#include "engine/ui/FocusScanner.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

using platform::NavKey;

FocusTarget at(std::uint64_t id, float x, float y) {
    return {id, Rect{x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f}};
}

// A row of three buttons over one wide one.
std::vector<FocusTarget> menu() {
    return {at(1, -3, 2), at(2, 0, 2), at(3, 3, 2), at(4, 0, -2)};
}

std::uint64_t on(const FocusScanner& scanner) {
    return scanner.current() ? scanner.current()->id : 0;
}

TEST(FocusScanner, StepsOnAtItsPaceAndComesRoundAgain) {
    FocusScanner scanner;
    scanner.setTargets(menu(), 0);
    EXPECT_EQ(on(scanner), 1u);
    scanner.scan(1.9, 2);
    EXPECT_EQ(on(scanner), 1u) << "not before the pace";
    for (std::uint64_t next : {2u, 3u, 4u, 1u}) {
        scanner.scan(scanner.since() + 2, 2);
        EXPECT_EQ(on(scanner), next);
    }
}

TEST(FocusScanner, StaysOnItsTargetWhileItIsThereElseStartsAgainAtTheFirst) {
    FocusScanner scanner;
    scanner.setTargets(menu(), 0);
    scanner.focus(3, 1);
    // The list changes around it (a button went, another came): it keeps its target and time.
    scanner.setTargets({at(4, 0, -2), at(3, 3, 2), at(5, 9, 9)}, 1.5);
    EXPECT_EQ(on(scanner), 3u);
    EXPECT_EQ(scanner.since(), 1);
    scanner.setTargets({at(5, 9, 9), at(4, 0, -2)}, 2);
    EXPECT_EQ(on(scanner), 5u);
    EXPECT_EQ(scanner.since(), 2) << "the pace starts again on a new target";
    scanner.setTargets({}, 3);
    EXPECT_EQ(scanner.current(), nullptr);
    scanner.scan(10, 1); // nothing to step over
    scanner.setTargets(menu(), 4);
    EXPECT_EQ(on(scanner), 1u);
}

TEST(FocusScanner, AnArrowGoesToTheNearestTargetThatWayAndStaysAtTheEdge) {
    struct Case {
        std::uint64_t from;
        NavKey key;
        std::uint64_t to; // == from: nothing that way
    };
    const Case cases[] = {
        {1, NavKey::Right, 2}, {2, NavKey::Right, 3}, {3, NavKey::Right, 3}, {2, NavKey::Left, 1},
        {2, NavKey::Down, 4},  {1, NavKey::Down, 4},  {4, NavKey::Up, 2},    {2, NavKey::Up, 2},
    };
    for (const Case& c : cases) {
        FocusScanner scanner;
        scanner.setTargets(menu(), 0);
        scanner.focus(c.from, 0);
        EXPECT_EQ(scanner.move(c.key, 1), c.to != c.from) << c.from << " -> " << c.to;
        EXPECT_EQ(on(scanner), c.to) << "from " << c.from;
    }
}

} // namespace
} // namespace lg
