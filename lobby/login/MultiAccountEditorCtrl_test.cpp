#include "lobby/login/MultiAccountEditorCtrl.h"

#include <gtest/gtest.h>

#include "lobby/login/test/LoginFixture.h"

namespace lobby {
namespace {

struct Started {
    std::string name;
    int seq;
    bool operator==(const Started&) const = default;
};

class MultiAccountTest : public test::LoginTest {
protected:
    MultiAccountEditorCtrl& Open() {
        editor = std::make_unique<MultiAccountEditorCtrl>(&accounts);
        window.Add(editor->SizePos());
        window.SetRect(kit::RectC(100, 100, 358, 248));
        window.Open();
        editor->startProcess = [this](const std::string& name, int seq) {
            started.push_back({name, seq});
            return true;
        };
        editor->WhenLogin = [this](tavlin::Account a) { logins.push_back(a.name); };
        return *editor;
    }
    // Adds an account through the add panel as a user would.
    void Add(const std::string& name, const std::string& password) {
        editor->OpenAddPanel(-1);
        editor->addPanel.nameBox.SetText(kit::String(name));
        editor->addPanel.passwordBox.SetText(kit::String(password));
        editor->addPanel.OnAdd();
    }
    std::vector<MultiAccountEntry> Rows() {
        std::vector<MultiAccountEntry> rows;
        shared->LoadMultiAccounts(rows);
        return rows;
    }
    void TearDown() override {
        window.Close();
        editor.reset();
        test::LoginTest::TearDown();
    }

    kit::TopWindow window;
    std::unique_ptr<MultiAccountEditorCtrl> editor;
    std::vector<Started> started;
    std::vector<std::string> logins;
};

TEST_F(MultiAccountTest, AFreshStoreShowsTheLargeAddPicture) {
    MultiAccountEditorCtrl& e = Open();
    EXPECT_EQ(e.GetCount(), 0);
    EXPECT_TRUE(e.addPicture.IsShown());
    EXPECT_EQ(e.addPicture.GetRect(), kit::RectC(137, 100, 84, 84));
    EXPECT_TRUE(e.addLabel.IsShown());
    for (auto& p : e.slotPictures) EXPECT_FALSE(p.IsShown());

    Add("alice", "pw-a");
    Add("bob", "pw-b");
    Add("carol", "pw-c");
    EXPECT_EQ(e.GetCount(), 3);
    EXPECT_FALSE(e.addPicture.IsShown()) << "a fourth account cannot be added";
    EXPECT_FALSE(e.addLabel.IsShown());
    EXPECT_EQ(e.slotPictures[2].GetRect(), kit::RectC(235, 100, 85, 85));
    EXPECT_EQ(e.slotLabels[0].text.ToString(), "alice") << "a slot that never logged in shows its name";
    std::vector<MultiAccountEntry> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].jid, "bob");
    EXPECT_EQ(rows[1].nickname, "bob");
    EXPECT_EQ(rows[1].pwd, "pw-b");
    EXPECT_TRUE(rows[1].selected);
}

// The first ticked slot logs in here; every further ticked slot starts a process whose sequence
// number counts the ticked slots before it.
TEST_F(MultiAccountTest, LoginTicksDecideWhoStartsWhere) {
    shared->SaveMultiAccounts({{"a", "a", "pa", true}, {"b", "b", "pb", true}, {"c", "c", "pc", true}});
    struct Case {
        bool ticks[3];
        std::vector<std::string> here;
        std::vector<Started> further;
    } cases[] = {
        {{false, true, false}, {"b"}, {}},
        {{true, true, true}, {"a"}, {{"b", 1}, {"c", 2}}},
        {{false, true, true}, {"b"}, {{"c", 1}}},
        {{false, false, false}, {}, {}},
    };
    MultiAccountEditorCtrl& e = Open();
    ASSERT_EQ(e.GetCount(), 3);
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) e.slotPictures[i].SetChecked(c.ticks[i]);
        logins.clear();
        started.clear();
        prompts.clear();
        e.OnLogin();
        EXPECT_EQ(logins, c.here);
        EXPECT_EQ(started, c.further);
        EXPECT_EQ(prompts.empty(), !c.here.empty());
        std::vector<MultiAccountEntry> rows = Rows();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i].selected, c.ticks[i]) << "saved before the start";
    }
    EXPECT_EQ(Prompted(), "[G1 [+75 [a50 至少要选择一个帐号才可以登录。");
    EXPECT_EQ(MultiLoginArguments("/opt/lobby/lobby", "a b /url=x", 2),
              (std::vector<std::string>{"/opt/lobby/lobby", "/multilogin", "/name=a b /url=x", "/seq=2"}));
}

TEST_F(MultiAccountTest, RemovingAndDuplicates) {
    shared->SaveMultiAccounts({{"One", "One", "p1", true}, {"two", "two", "p2", false}, {"three", "three", "p3", true}});
    MultiAccountEditorCtrl& e = Open();
    e.RemoveSlot(0);
    ASSERT_EQ(e.GetCount(), 2);
    EXPECT_EQ(e.GetSlot(0).name, "two");
    EXPECT_FALSE(e.slotPictures[0].IsChecked());
    EXPECT_TRUE(e.slotPictures[1].IsChecked());
    std::vector<MultiAccountEntry> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].jid, "two");
    EXPECT_FALSE(rows[0].selected);
    EXPECT_EQ(rows[1].jid, "three");

    // A name differing only in letter case from another slot is refused; the same slot may
    // keep its own name.
    Add("TWO", "x");
    EXPECT_EQ(e.GetCount(), 2);
    EXPECT_EQ(Prompted(), "[G1 [+75 [a50 您已经添加过这个帐号了。");
    EXPECT_TRUE(e.addPanel.IsShown()) << "the panel stays with its input";
    bool already = false;
    tavlin::Account renamed;
    renamed.name = "Two";
    renamed.passwd = "p2b";
    e.OnAccountChosen(0, renamed, false, already);
    EXPECT_FALSE(already);
    EXPECT_EQ(e.GetSlot(0).name, "Two");
    EXPECT_EQ(e.GetSlot(0).passwd, "p2b");
}

// Deleting the saved account that also fills a slot removes the slot and leaves the panel
// open for a new one.
TEST_F(MultiAccountTest, DeletingASavedAccountInThePanelRemovesItsSlot) {
    Save("keep", "pk");
    Save("gone", "pg");
    shared->SaveMultiAccounts({{"keep", "keep", "pk", true}, {"gone", "gone", "pg", true}});
    MultiAccountEditorCtrl& e = Open();
    e.OpenAddPanel(1);
    EXPECT_FALSE(e.addPanel.IsAdding());
    EXPECT_TRUE(e.addPanel.deleteButton.IsShown());
    EXPECT_FALSE(e.loginButton.IsEnabled());
    e.addPanel.OnDelete();
    EXPECT_FALSE(accounts.Find("gone"));
    EXPECT_EQ(e.GetCount(), 1);
    EXPECT_TRUE(e.addPanel.IsShown());
    EXPECT_TRUE(e.addPanel.IsAdding());
    EXPECT_EQ(e.addPanel.GetSlot(), 1);
    e.addPanel.OnClose();
    EXPECT_TRUE(e.loginButton.IsEnabled());
}

}  // namespace
}  // namespace lobby
