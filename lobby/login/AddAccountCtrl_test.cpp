#include "lobby/login/AddAccountCtrl.h"

#include <gtest/gtest.h>

#include "lobby/login/test/LoginFixture.h"

namespace lobby {
namespace {

TEST(TrimAccountName, WhiteSpaceOfBothScripts) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"  ", ""}, {" ab ", "ab"}, {"\tab\r\n", "ab"}, {"\xE3\x80\x80" "名字" "\xE3\x80\x80", "名字"},
                 {"a b", "a b"}, {"", ""}, {"\xE3\x80\x80", ""}};
    for (const Case& c : cases) EXPECT_EQ(TrimAccountName(c.in), c.out) << c.in;
}

class AddAccountTest : public test::LoginTest {
protected:
    AddAccountCtrl& Open() {
        panel = std::make_unique<AddAccountCtrl>(&accounts);
        window.Add(panel->SizePos());
        window.SetRect(kit::RectC(100, 100, 358, 248));
        window.Open();
        panel->WhenAccountChosen = [this](int n, tavlin::Account a, bool adding, bool& already) {
            chosen.push_back(a);
            already = refuse;
        };
        panel->WhenClose = [this] { ++closes; };
        panel->WhenAccountDeleted = [this](std::string name) { deleted.push_back(name); };
        return *panel;
    }
    void TearDown() override {
        window.Close();
        panel.reset();
        test::LoginTest::TearDown();
    }

    kit::TopWindow window;
    std::unique_ptr<AddAccountCtrl> panel;
    std::vector<tavlin::Account> chosen;
    std::vector<std::string> deleted;
    bool refuse = false;
    int closes = 0;
};

TEST_F(AddAccountTest, AddTrimsTheNameAndKeepsThePassword) {
    AddAccountCtrl& p = Open();
    p.OpenForAdd(1);
    p.nameBox.SetText("  ");
    p.passwordBox.SetText("x");
    p.OnAdd();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(p.hint.GetText(), "输入澜星网帐号");
    p.nameBox.SetText(" ab ");
    EXPECT_EQ(p.passwordBox.GetText().ToString(), "") << "a name not saved brings no password";
    p.passwordBox.SetText(" p w ");
    p.OnAdd();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].name, "ab");
    EXPECT_EQ(chosen[0].passwd, " p w ");
    EXPECT_FALSE(chosen[0].autologin);
    EXPECT_TRUE(chosen[0].savepasswd);
    EXPECT_FALSE(p.IsShown());
    EXPECT_EQ(closes, 1);
}

TEST_F(AddAccountTest, EditingShowsTheSlotsPasswordWhenTheStoreKeepsNone) {
    Save("kept", "", false, false);
    Save("stored", "from-store");
    AddAccountCtrl& p = Open();
    p.OpenForEdit("kept", 0, "slot-pw");
    EXPECT_EQ(p.passwordBox.GetText().ToString(), "slot-pw");
    EXPECT_TRUE(p.deleteButton.IsShown());
    p.OpenForEdit("stored", 1, "slot-pw");
    EXPECT_EQ(p.passwordBox.GetText().ToString(), "from-store");
    p.OpenForAdd(2);
    p.nameBox.SetText("kept");
    EXPECT_EQ(p.passwordBox.GetText().ToString(), "") << "adding never shows a slot's password";
}

TEST_F(AddAccountTest, RefusedAccountKeepsThePanelOpen) {
    AddAccountCtrl& p = Open();
    p.OpenForAdd(0);
    refuse = true;
    p.nameBox.SetText("dup");
    p.passwordBox.SetText("pw");
    p.OnAdd();
    EXPECT_EQ(prompts.back().title, "错误");
    EXPECT_EQ(Prompted(), "[G1 [+75 [a50 您已经添加过这个帐号了。");
    EXPECT_TRUE(p.IsShown());
    EXPECT_EQ(p.nameBox.GetText().ToString(), "dup");
    EXPECT_EQ(closes, 0);
}

TEST_F(AddAccountTest, DeleteRemovesTheSavedAccountAndTellsTheOwner) {
    Save("victim", "pw");
    AddAccountCtrl& p = Open();
    p.OpenForEdit("victim", 0, "pw");
    p.OnDelete();
    EXPECT_FALSE(accounts.Find("victim"));
    AccountManager reread;
    reread.Load(DataManager::GetDbPath("account"));
    EXPECT_FALSE(reread.Find("victim"));
    EXPECT_EQ(deleted, std::vector<std::string>{"victim"});
    EXPECT_EQ(p.nameBox.GetCount(), 0);
}

}  // namespace
}  // namespace lobby
