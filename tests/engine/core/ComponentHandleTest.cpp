/*
 * Checks that a ComponentHandle finds its component for as long as that component lives and turns
 * empty once it goes. The tests attach Counter components to nodes, hold handles to them, then
 * step the world or remove things and look at the handles again.
 */
#include "engine/core/ComponentHandle.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

class Counter : public Component {
  public:
    int value = 0;
};

class ComponentHandles : public EngineTest {};

TEST_F(ComponentHandles, ResolveToTheSameComponentAcrossFrames) {
    Node& node = world().createNode("n");
    Counter& first = node.addComponent<Counter>();
    // Two components of one type on one node: a handle that looked up by type alone could find
    // first instead of second.
    Counter& second = node.addComponent<Counter>();
    ComponentHandle<Counter> handle(&second);
    step(3);
    ASSERT_EQ(handle.get(), &second);
    handle->value = 7;
    EXPECT_EQ(second.value, 7);
    EXPECT_EQ(first.value, 0);
}

TEST_F(ComponentHandles, EmptyOnceTheComponentIsRemovedOrItsNodeGoes) {
    Node& node = world().createNode("n");
    ComponentHandle<Counter> removed(&node.addComponent<Counter>());
    ComponentHandle<Counter> kept(&node.addComponent<Counter>());
    Node& other = world().createNode("other");
    ComponentHandle<Counter> onDestroyed(&other.addComponent<Counter>());

    removed->remove();
    other.destroy();
    EXPECT_FALSE(removed) << "at once, before the end of the frame";
    EXPECT_FALSE(onDestroyed);
    // Its sibling on the same node was removed, yet this one must stay reachable.
    EXPECT_TRUE(kept);
    step();
    EXPECT_EQ(removed.get(), nullptr);
    EXPECT_EQ(onDestroyed.get(), nullptr);
    EXPECT_NE(kept.get(), nullptr);
    EXPECT_FALSE(ComponentHandle<Counter>());
}

} // namespace
} // namespace lg::test
