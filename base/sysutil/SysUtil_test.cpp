#include "base/sysutil/SysUtil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "sys/signature/FileSignature.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SigningKey.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::ReadFifo;
using testsupport::ReadText;
using testsupport::kTestPrivateKey;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

void WriteEntry(const fs::path& folder, const std::string& exec) {
    fs::create_directories(folder);
    std::ofstream(folder / "lobby.desktop") << "[Desktop Entry]\nType=Application\nExec=" << exec << "\n";
}

class AutoRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = root / "config/autostart";
        system = root / "xdg/autostart";
        configHome = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (root / "config").string());
        configDirs = std::make_unique<ScopedEnv>("XDG_CONFIG_DIRS", (root / "xdg").string() + ":/etc/xdg");
    }
    void TearDown() override {
        if (fs::exists(system)) fs::permissions(system, fs::perms::owner_all, fs::perm_options::add);
    }
    TempDir tmp{"sysutil-test"};
    fs::path root = tmp.path, user, system;
    std::unique_ptr<ScopedEnv> configHome, configDirs;
};

TEST_F(AutoRunTest, EnableWritesQuotedProgramAndSwitch) {
    EXPECT_FALSE(qvbase::IsAutoRunEnabled(L"lobby"));
    ASSERT_TRUE(qvbase::SetAutoRun(true, L"lobby"));
    EXPECT_TRUE(qvbase::IsAutoRunEnabled(L"lobby"));
    std::string text = ReadText(user / "lobby.desktop");
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    EXPECT_NE(text.find("\nExec=\"" + exe + "\" /background\n"), std::string::npos) << text;
    EXPECT_TRUE(qvbase::SetAutoRun(false, L"lobby"));
    EXPECT_FALSE(fs::exists(user / "lobby.desktop"));
    EXPECT_FALSE(qvbase::IsAutoRunEnabled(L"lobby"));
}

TEST_F(AutoRunTest, SystemEntryCountsOnlyWhereItCouldBeRemoved) {
    WriteEntry(system, "/usr/bin/lobby /background");
    EXPECT_TRUE(qvbase::IsAutoRunEnabled(L"lobby"));
    WriteEntry(user, "/usr/bin/lobby /background");
    EXPECT_TRUE(qvbase::SetAutoRun(false, L"lobby"));
    EXPECT_FALSE(fs::exists(user / "lobby.desktop"));
    EXPECT_FALSE(fs::exists(system / "lobby.desktop"));

    if (geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    WriteEntry(system, "/usr/bin/lobby /background");
    fs::permissions(system, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(qvbase::IsAutoRunEnabled(L"lobby"));
    EXPECT_TRUE(qvbase::SetAutoRun(false, L"lobby"));
    EXPECT_TRUE(fs::exists(system / "lobby.desktop"));
}

TEST_F(AutoRunTest, EmptyOrHostileNamesDoNothing) {
    WriteEntry(user, "");
    EXPECT_FALSE(qvbase::IsAutoRunEnabled(L"lobby")) << "empty data";
    EXPECT_FALSE(qvbase::SetAutoRun(true, L"../escape"));
    EXPECT_FALSE(fs::exists(root / "config/escape.desktop"));
}

TEST(StartProcessAtIntegrity, LevelsAndLength) {
    TempDir tmp("sysutil-test");
    const fs::path& dir = tmp.path;
    std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::wstring target(fifo.begin(), fifo.end());
    std::wstring line = L"\"/bin/sh\" -c \"echo started \\\"$0\\\" > " + target + L"\" \"two words\"";
    EXPECT_FALSE(qvbase::StartProcessAtIntegrity(line, 4));
    EXPECT_FALSE(qvbase::StartProcessAtIntegrity(line, -1));
    EXPECT_FALSE(qvbase::StartProcessAtIntegrity(L"/bin/true " + std::wstring(250, L'x'), 0));
    ASSERT_TRUE(qvbase::StartProcessAtIntegrity(line, 0));
    EXPECT_EQ(ReadFifo(fifo, 20000), "started two words\n") << "the quoted argument stays one";
}

TEST(HasEmbeddedSignature, UsesTheConfiguredKey) {
    TempDir tmp("sysutil-test");
    const fs::path& dir = tmp.path;
    std::string file = (dir / "TavLinService.exe").string();
    std::ofstream(file) << "program";
    ASSERT_TRUE(sys::SignFile(file, kTestPrivateKey));
    qvbase::LoadSignatureKey();
    EXPECT_TRUE(qvbase::HasEmbeddedSignature(file));
    EXPECT_FALSE(qvbase::HasEmbeddedSignature((dir / "missing").string()));

    auto& config = qvbase::Config::Instance();
    config.Set(qvbase::kServiceSigningKey.key, "fb4b982b15f65ab02766256f99567b4dc2f7a1f63a8d051ca3f38b9ef8b8859e");
    qvbase::LoadSignatureKey();
    EXPECT_FALSE(qvbase::HasEmbeddedSignature(file)) << "another maker's key";
    config.Set(qvbase::kServiceSigningKey.key, "");
    qvbase::LoadSignatureKey();
    EXPECT_EQ(qvbase::SignatureKey(), qvbase::kDefaultSigningKey);
}

TEST(MacAddressList, EntriesAndJoin) {
    const std::uint8_t field[8] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0, 0};
    EXPECT_EQ(qvbase::MacAddressList::EntryText(field), std::to_string(0x5e4d3c2b1a00ull));
    qvbase::MacAddressList list;
    list.Assign({"1", "2"});
    EXPECT_EQ(list.text, "1|2");
    qvbase::MacAddressList a, b;
    ASSERT_TRUE(a.Collect());
    ASSERT_TRUE(a.Collect());
    ASSERT_TRUE(b.Collect());
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.list, b.list);
}

TEST(GetSpecialFolders, NeverTheRoot) {
    ScopedEnv data("XDG_DATA_HOME", "");
    std::string common, app, docs;
    EXPECT_TRUE(qvbase::GetSpecialFolders(common, app, docs));
    for (const auto* p : {&common, &app, &docs}) {
        EXPECT_GT(p->size(), 1u);
        EXPECT_EQ((*p)[0], '/');
    }
    EXPECT_EQ(app.substr(app.size() - 13), "/.local/share");
}

}  // namespace
