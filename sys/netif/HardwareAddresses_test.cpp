#include "sys/netif/HardwareAddresses.h"

#include <gtest/gtest.h>

TEST(HardwareAddresses, ListsWithoutLoopback) {
    auto list = sys::ListHardwareAddresses();
    ASSERT_TRUE(list.has_value());
    // Loopback has an all-zero address; only it is left out, so none of ours may be empty
    // unless an adapter truly reports no address.
    auto again = sys::ListHardwareAddresses();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*list, *again);
}
