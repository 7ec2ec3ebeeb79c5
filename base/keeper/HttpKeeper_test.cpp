// Shutting the network down drains the requests that were started, within its bound.
#include "base/keeper/HttpKeeper.h"

#include <gtest/gtest.h>

#include "base/keeper/AsyncHttpRequest.h"
#include "net/http/NetSettings.h"
#include "tests/support/SiteSimTest.h"

namespace {

class KeeperShutdown : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        net::SetProxy(sim->ProxyUrl());
        sys::ThreadManager::WrapCurrentThread();
        qvbase::HttpKeeper::Init("", 0, false);
    }
    void TearDown() override {
        qvbase::HttpKeeper::Shutdown();
        net::SetProxy("");
        sim->Release();
    }
    static qvbase::AsyncHttpRequest* Send(const std::string& path) {
        auto* request = new qvbase::AsyncHttpRequest;
        request->SetUrl(sitesim::SiteSim::Url("stat", path));
        request->useDiskCache = false;
        request->Start();
        return request;
    }
};

TEST_F(KeeperShutdown, ARequestStartedJustBeforeStillGoesOut) {
    std::unique_ptr<qvbase::AsyncHttpRequest> report(Send("/stat?event=200003&val=1"));
    EXPECT_EQ(qvbase::HttpKeeper::PendingRequests(), 1);
    qvbase::HttpKeeper::Shutdown(60000);
    EXPECT_EQ(qvbase::HttpKeeper::PendingRequests(), 0);
    EXPECT_EQ(sim->Requests("/stat").size(), 1u) << "the report reached the site before the network stopped";
}

TEST_F(KeeperShutdown, ARequestWithoutAnswerHoldsTheShutdownOnlyForTheBound) {
    std::unique_ptr<qvbase::AsyncHttpRequest> stuck(Send("/hang"));
    ASSERT_TRUE(sim->WaitForHits("/hang", 1));
    qvbase::HttpKeeper::Shutdown(50);
    EXPECT_EQ(qvbase::HttpKeeper::PendingRequests(), 1);
    stuck.reset();  // a request may outlive the network
    EXPECT_EQ(qvbase::HttpKeeper::PendingRequests(), 0);
}

// A request cancelled just before the shutdown frees itself on its stop message, which the
// network thread still runs before it ends.
TEST_F(KeeperShutdown, ACancelledRequestIsFreedBeforeTheNetworkStops) {
    struct Tracked : qvbase::AsyncHttpRequest {
        explicit Tracked(bool& gone) : gone(gone) {}
        ~Tracked() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    auto* request = new Tracked(gone);
    request->SetUrl(sitesim::SiteSim::Url("stat", "/hang"));
    request->useDiskCache = false;
    request->autoDelete = true;
    request->Start();
    request->Cancel();
    qvbase::HttpKeeper::Shutdown();
    EXPECT_TRUE(gone) << "the cancelled request was left behind when the network stopped";
}

}  // namespace
