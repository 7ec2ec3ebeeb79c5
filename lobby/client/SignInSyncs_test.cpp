// A sign-in leaves its disk syncs to the store writer: the GUI thread makes none of them.
#include <gtest/gtest.h>

#include "base/threading/OrderedWriter.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/store/DataManager.h"
#include "tests/support/SyncCounter.h"

namespace lobby::test {
namespace {

using SignInSyncs = ClientTest;

// A first sign-in writes everything new: the user's store is made, the saved account's row,
// the profile, the account's picture and name and the catalogue's file. Each is on disk once
// the writer has run, yet the GUI thread waited on no sync for any of them.
TEST_F(SignInSyncs, NoDiskSyncOnTheGuiThread) {
    tavlin::Account account;
    account.name = "alice";
    account.passwd = "demo-alice-1";
    ASSERT_TRUE(peer().accounts()->Update(account));
    std::filesystem::create_directory(home.File("data") + "/lobby");  // group.xml's folder
    testsupport::SyncCounts& syncs = testsupport::Syncs();
    syncs.Start();
    ASSERT_TRUE(client->StartAutoLogin());
    bool done = pump->Until([&] {
        return client->IsLoggedIn() && CatalogueIn() && peer().store()->userName == "alice" &&
               peer().accounts()->Find("alice")->uid == 10001;
    });
    qvbase::OrderedWriter::Stores().Flush();
    syncs.Stop();
    ASSERT_TRUE(done) << PromptTexts();
    EXPECT_EQ(syncs.onThread, 0);
    EXPECT_GT(syncs.elsewhere, 0) << "the writes were made, elsewhere";

    // What was written reads back.
    DataManager stored("10001");
    stored.Load();
    EXPECT_EQ(stored.userName, "alice");
    EXPECT_FALSE(stored.groupTree.subgroups.empty());
    AccountManager again;
    again.Load(peer().accounts()->dbPath);
    ASSERT_TRUE(again.Find("alice"));
    EXPECT_EQ(again.Find("alice")->uid, 10001);
    EXPECT_TRUE(prompts.empty()) << PromptTexts();
}

}  // namespace
}  // namespace lobby::test
