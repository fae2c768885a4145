/*
 * Checks that the bridge slot starts empty, returns the very pointer installed and can be emptied
 * again, using a bridge whose methods do nothing.
 */
#include "engine/Jni.h"

#include <gtest/gtest.h>

namespace {

class NullBridge : public engine::JniBridge {
public:
    bool getStaticMethodInfo(engine::JniMethodInfo&, const char*, const char*,
                             const char*) override {
        return false;
    }
    void callStaticVoidMethod(engine::JniMethodInfo&) override {}
    float callStaticFloatMethod(engine::JniMethodInfo&) override { return 0; }
    void deleteLocalClassRef(engine::JniMethodInfo&) override {}
};

TEST(JniBridgeSlot, HoldsTheInstalledBridgeUntilReplaced) {
    EXPECT_EQ(engine::jniBridge(), nullptr);
    NullBridge bridge;
    engine::setJniBridge(&bridge);
    EXPECT_EQ(engine::jniBridge(), &bridge);
    // The bridge is a local, so the slot must let go of it before the test ends.
    engine::setJniBridge(nullptr);
    EXPECT_EQ(engine::jniBridge(), nullptr);
}

}  // namespace
