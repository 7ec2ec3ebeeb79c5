#pragma once
// A site simulator fixture whose suite runs the process's network thread (qvbase::HttpKeeper,
// no disk cache) and whose tests get the calling thread wrapped as the one completions come
// back to. Users link sitesim_fixture, base_keeper and base_image.

#include <gtest/gtest.h>

#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "sys/thread/Thread.h"
#include "tests/support/SiteSimTest.h"

namespace testsupport {

// The network thread starts after the simulator and stops before it; the process's image cache
// lets go of its entries first, so none outlives the thread that fills it. A fixture that adds
// its own steps calls the base first:
//     ASSERT_NO_FATAL_FAILURE(NetworkThreadTest::SetUp());
class NetworkThreadTest : public SiteSimTest {
protected:
    static void SetUpTestSuite() {
        SiteSimTest::SetUpTestSuite();
        qvbase::HttpKeeper::Init("", 0, false);
    }
    static void TearDownTestSuite() {
        qvbase::CachedImageDownloader::Instance().Clear();
        qvbase::HttpKeeper::Shutdown();
        SiteSimTest::TearDownTestSuite();
    }
    // Also forgets the faults earlier tests set.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        gui = sys::ThreadManager::WrapCurrentThread();
    }

    sys::Thread* gui = nullptr;
};

}  // namespace testsupport
