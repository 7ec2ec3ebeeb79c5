#include "sys/process/HeapSettings.h"

#include <limits.h>

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// The heaps the allocator reports: one <heap> element each in malloc_info's text.
int HeapCount() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return -1;
    malloc_info(0, out);
    fclose(out);
    std::string info(text, size);
    free(text);
    int count = 0;
    for (size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) ++count;
    return count;
}

TEST(HeapSettings, RefusesValuesOutOfRange) {
    EXPECT_FALSE(sys::LimitHeapArenas(0));
    EXPECT_FALSE(sys::LimitHeapArenas(-3));
    EXPECT_FALSE(sys::MapBlocksFrom(0));
    EXPECT_FALSE(sys::MapBlocksFrom(size_t(INT_MAX) + 1));
}

// Mapped blocks alive now (mallinfo2's hblks).
size_t MappedBlocks() { return mallinfo2().hblks; }

// A block of `bytes` written to, so its allocation is not elided; freed by the caller.
char* Block(size_t bytes) {
    auto* p = static_cast<char*>(malloc(bytes));
    static_cast<volatile char*>(p)[bytes - 1] = 1;
    return p;
}

TEST(MapBlocksFrom, LargeBlocksStayMappedAfterALargerOneWasFreed) {
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator maps blocks its own way";
    ASSERT_TRUE(sys::MapBlocksFrom(128 * 1024));
    constexpr size_t kPicture = 3 << 20;  // a window-sized picture
    free(Block(kPicture));
    const size_t before = MappedBlocks();
    char* next = Block(kPicture);
    EXPECT_EQ(MappedBlocks(), before + 1);
    free(next);
    EXPECT_EQ(MappedBlocks(), before);
}

TEST(LimitHeapArenas, ThreadsAllocatingAtOnceShareTheCappedHeaps) {
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps no arenas";
    const int before = HeapCount();  // heaps earlier tests made stay
    ASSERT_TRUE(sys::LimitHeapArenas(2));
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::atomic<int> holding{0};
    std::atomic<bool> release{false};
    std::vector<void*> blocks(kThreads);  // kept past the threads so no allocation is elided
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            blocks[size_t(i)] = malloc(4096);
            ++holding;
            while (!release) std::this_thread::yield();
        });
    while (holding < kThreads) std::this_thread::yield();
    int heaps = HeapCount();
    release = true;
    for (auto& t : threads) t.join();
    for (void* b : blocks) free(b);
    EXPECT_GE(heaps, 1);
    EXPECT_LE(heaps, std::max(before, 2));
}

}  // namespace
