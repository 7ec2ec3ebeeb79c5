#include "base/threading/MutexProxy.h"
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

TEST(MutexProxy, SharedLockExcludesThePeerUntilItLetsGo) {
    qvbase::MutexProxy owner;
    auto job = std::make_unique<qvbase::MutexProxy>(owner);
    int counter = 0;
    std::thread t;
    {
        qvbase::MutexProxy::ScopedLock hold(owner);
        t = std::thread([&] {
            qvbase::MutexProxy::ScopedLock inner(*job);
            ++counter;
        });
        std::this_thread::yield();
        EXPECT_EQ(counter, 0);
        { qvbase::MutexProxy::ScopedLock again(owner); }  // recursive on one thread
    }
    t.join();
    EXPECT_EQ(counter, 1);
}

TEST(MutexProxy, ALockAfterThePeerLeftFreesTheRecordAndLocksNothing) {
    auto owner = std::make_unique<qvbase::MutexProxy>();
    qvbase::MutexProxy job(*owner);
    owner.reset();
    { qvbase::MutexProxy::ScopedLock first(job); }   // finds the peer gone, frees the record
    { qvbase::MutexProxy::ScopedLock second(job); }  // no record any more: nothing to lock
    qvbase::MutexProxy lone;
    { qvbase::MutexProxy::ScopedLock nested(lone); qvbase::MutexProxy::ScopedLock inner(lone); }
}

}  // namespace
