// The capped queue of keys typed ahead that the window and the page share.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys/key_queue.h"

namespace {

TEST(KeyQueue, KeepsAPcsTypeAheadInOrderAndDropsNothingKeys) {
    KeyQueue queue;
    keyQueuePush(queue, "");
    for (int i = 0; i < 20; ++i) keyQueuePush(queue, std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(keyQueueSize(queue), 15u);
    std::string taken;
    while (!keyQueueEmpty(queue)) taken += keyQueueTake(queue);
    EXPECT_EQ(taken, "abcdefghijklmno");
    EXPECT_EQ(keyQueueTake(queue), "");
}

}  // namespace
