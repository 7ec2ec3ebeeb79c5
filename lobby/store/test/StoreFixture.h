#pragma once
// A private configuration folder and user-data folder for store tests, and a settable clock.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/Time.h"
#include "lobby/store/DataManager.h"
#include "sql/test/TestFiles.h"
#include "tests/support/ChildProcess.h"

namespace lobby::test {

// Runs body in a child process and returns its exit code (128 + signal when killed).
template <class Body>
int InChild(Body body) {
    int status = testsupport::RunInChild(body);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// In a child: files may grow to at most `bytes`; longer writes fail as on a full disk.
inline void LimitFileSize(std::size_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        configDir = dir.File("config");
        dataHome = dir.File("data");
        std::filesystem::create_directories(configDir);
        std::filesystem::create_directories(dataHome + "/lobby");
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, configDir);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    void TearDown() override { qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, std::string()); }

    // A store whose clock reads `clock`.
    std::unique_ptr<DataManager> Store(const std::string& name = "12345") {
        auto store = std::make_unique<DataManager>(name);
        store->SetClock([this] { return clock; });
        return store;
    }
    std::string StorePath(const std::string& name = "12345") { return configDir + "/" + name + "lobby.db"; }
    void InstallFixture(const std::string& fixture, const std::string& name = "12345") {
        std::filesystem::copy_file(sql::test::Fixture(fixture), StorePath(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    sql::test::TempDir dir;
    std::string configDir;
    std::string dataHome;
    kit::Time clock{2020, 1, 1, 12, 0, 0};
};

}  // namespace lobby::test
