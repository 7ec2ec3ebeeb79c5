#include "lobby/login/AccountImportWindow.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kit/shell/LaunchUrl.h"
#include "lobby/login/test/LoginFixture.h"

namespace lobby {
namespace {

TEST(ShortenPath, CutsAtACharacterBoundary) {
    std::string forty(40, 'a');
    EXPECT_EQ(ShortenPath(forty), std::string(32, 'a') + "...");
    EXPECT_EQ(ShortenPath(std::string(35, 'b')), std::string(35, 'b'));
    // 31 ASCII bytes, then a three-byte character across byte 32: it is left out whole.
    std::string cjk = std::string(31, 'c') + "导出文件";
    EXPECT_EQ(ShortenPath(cjk), std::string(31, 'c') + "...");
    EXPECT_EQ(ShortenPath(std::string(29, 'd') + "导出文件"), std::string(29, 'd') + "导" + "...");
}

class ImportWindowTest : public test::LoginTest {
protected:
    void SetUp() override {
        test::LoginTest::SetUp();
        Save("alice", "pw-a", false, true, 1);
        Save("bob", "pw-b", true, true, 2);
        w = std::make_unique<AccountImportWindow>(&accounts);
        w->Open();
        w->WhenClose = [this] { ++closes; };
        w->locationPanel.chooseFile = [this](bool save, std::string& path) {
            chooserSaved.push_back(save);
            path = chosen;
            return true;
        };
    }
    void TearDown() override {
        w.reset();
        test::LoginTest::TearDown();
    }
    AccountLocationPanel& Page2() { return w->locationPanel; }
    // Page 1 with a direction chosen (Null: none), then page 2 with a file and the passwords.
    void Choose(const kit::Value& direction, const std::string& file, const char* password = "",
                const char* confirm = "") {
        w->ShowChoicePage();
        w->selPanel.choice.SetData(direction);
        w->selPanel.nextButton.WhenAction();
        chosen = file;
        Page2().browseButton.WhenAction();
        Page2().password.SetText(password);
        Page2().confirm.SetText(confirm);
    }
    std::string File(const char* name) { return dataHome + "/" + name; }
    std::string Info() const { return w->infoPanel.info.GetText(); }

    std::unique_ptr<AccountImportWindow> w;
    std::string chosen;
    std::vector<bool> chooserSaved;
    int closes = 0;
};

TEST_F(ImportWindowTest, ExportThenImportElsewhere) {
    EXPECT_EQ(w->GetCaption(), "帐号信息导入/导出");
    Choose(0, File("accounts.lob"), "secret", "secret");
    EXPECT_EQ(chooserSaved, std::vector<bool>{true});
    EXPECT_EQ(Page2().GetPathW(), File("accounts.lob")) << "the save dialog's file is kept";
    EXPECT_EQ(Page2().locationLabel.GetText(), "请选择导出文件位置");
    EXPECT_EQ(Page2().passwordLabel.GetText(), "设置密码：");
    EXPECT_TRUE(Page2().confirm.IsShown());
    Page2().nextButton.WhenAction();
    ASSERT_TRUE(w->infoPanel.IsShown());
    EXPECT_EQ(Info(), "        导出成功！\n\n已成功将您的帐号信息导出到以下位置\n\n" + ShortenPath(File("accounts.lob")));
    EXPECT_TRUE(w->infoPanel.rightButton.IsShown());
    std::vector<std::vector<std::string>> opened;
    kit::SetUrlOpener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    w->infoPanel.rightButton.WhenAction();
    kit::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", dataHome}));
    EXPECT_EQ(closes, 1);

    // Another installation: no saved accounts; a wrong password first.
    accounts.Remove("alice");
    accounts.Remove("bob");
    accounts.Save();
    Choose(kit::Value(), File("accounts.lob"), "wrong1");
    EXPECT_EQ(chooserSaved.back(), false) << "no direction chosen: import";
    Choose(kit::Value(), File("elsewhere.lob"), "wrong1");
    EXPECT_EQ(Page2().GetPathW(), File("accounts.lob")) << "an open dialog keeps nothing";
    Choose(kit::Value(), File("accounts.lob"), "wrong1");
    EXPECT_EQ(Page2().passwordLabel.GetText(), "输入密码：");
    EXPECT_FALSE(Page2().confirm.IsShown());
    Page2().nextButton.WhenAction();
    EXPECT_EQ(prompts.back().title, "导入失败");
    EXPECT_EQ(Prompted(), "密码错误。");
    EXPECT_TRUE(Page2().IsShown());
    EXPECT_TRUE(accounts.accounts.empty());

    Page2().password.SetText("secret");
    Page2().nextButton.WhenAction();
    EXPECT_EQ(Info(), "      导入成功！\n\n已成功导入您的游戏帐号信息");
    EXPECT_FALSE(w->infoPanel.rightButton.IsShown());
    ASSERT_TRUE(accounts.Find("bob"));
    EXPECT_EQ(accounts.Find("bob")->passwd, "pw-b");
}

TEST_F(ImportWindowTest, PasswordChecksOnThePage) {
    Choose(0, File("short.lob"), "1234", "1234");
    Page2().ChildMouseEvent(&Page2().password, kit::Ctrl::MOUSELEAVE, kit::Point(), 0, 0);
    EXPECT_EQ(Page2().passwordMessage.GetText(), "格式错误，不足六位");
    EXPECT_EQ(Page2().passwordMessage.GetInk(), kit::Color(255, 0, 0));
    Page2().nextButton.WhenAction();
    EXPECT_EQ(Page2().passwordMessage.GetText(), "密码不够六位");
    EXPECT_FALSE(w->infoPanel.IsShown());

    Page2().password.SetText("abcdef");
    Page2().confirm.SetText("abcdeg");
    Page2().ChildMouseEvent(&Page2().confirm, kit::Ctrl::MOUSELEAVE, kit::Point(), 0, 0);
    EXPECT_EQ(Page2().confirmMessage.GetText(), "两次输入密码不一致");
    Page2().ChildMouseEvent(&Page2().password, kit::Ctrl::LEFTDOWN, kit::Point(), 0, 0);
    EXPECT_EQ(Page2().passwordMessage.GetText(), "6个字符（区分大小写）");
    EXPECT_EQ(Page2().confirmMessage.GetText(), "");
    Page2().nextButton.WhenAction();
    EXPECT_EQ(Page2().confirmMessage.GetText(), "两次输入密码不一致");
    EXPECT_FALSE(w->infoPanel.IsShown());
    EXPECT_EQ(Page2().password.GetMaxChars(), 6);

    // Empty password and confirmation: a plain file.
    Page2().password.SetText("");
    Page2().confirm.SetText("");
    Page2().nextButton.WhenAction();
    EXPECT_TRUE(w->infoPanel.IsShown());
    std::ifstream in(File("short.lob"), std::ios::binary);
    std::string head(15, '\0');
    in.read(head.data(), 15);
    EXPECT_EQ(head, "SQLite format 3");
}

TEST_F(ImportWindowTest, SharedNamesAskBeforeOverwriting) {
    Choose(0, File("shared.lob"));
    Page2().nextButton.WhenAction();
    accounts.Find("alice")->passwd = "changed";
    accounts.Save();

    answer = 0;  // "取消"
    Choose(1, File("shared.lob"));
    Page2().nextButton.WhenAction();
    EXPECT_EQ(prompts.back().title, "提示");
    EXPECT_EQ(Prompted(), "导入文件中帐号信息与本地重复，&确定覆盖本地帐号信息吗？");
    EXPECT_EQ(prompts.back().button1, "覆盖");
    EXPECT_TRUE(Page2().IsShown());
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(accounts.Find("alice")->passwd, "changed");

    answer = 1;  // "覆盖"
    Page2().nextButton.WhenAction();
    EXPECT_EQ(Info(), "          导入成功！\n\n已成功导入您的游戏帐号信息");
    EXPECT_EQ(accounts.Find("alice")->passwd, "pw-a");
    w->infoPanel.leftButton.WhenAction();
    EXPECT_EQ(closes, 1) << "完成 closes";
}

TEST_F(ImportWindowTest, DamagedFileChangesNothing) {
    { std::ofstream(File("damaged.lob"), std::ios::binary) << std::string(4096, 'x'); }
    std::vector<tavlin::Account> before = accounts.accounts;
    Choose(1, File("damaged.lob"));
    Page2().nextButton.WhenAction();
    EXPECT_EQ(prompts.back().title, "导入失败");
    EXPECT_FALSE(w->infoPanel.IsShown());
    ASSERT_EQ(accounts.accounts.size(), before.size());
    AccountManager reread;
    reread.Load(DataManager::GetDbPath("account"));
    EXPECT_EQ(reread.accounts.size(), 2u);

    // Back to page 1 and export: the export texts again.
    Page2().backButton.WhenAction();
    EXPECT_TRUE(w->selPanel.IsShown());
    Choose(0, File("x.lob"));
    EXPECT_EQ(Page2().locationLabel.GetText(), "请选择导出文件位置");
    EXPECT_EQ(Page2().hintLabel.GetText(), "密码（非必填，建议填写防止帐号信息被盗用。）");
    EXPECT_TRUE(Page2().confirmLabel.IsShown());
}

}  // namespace
}  // namespace lobby
