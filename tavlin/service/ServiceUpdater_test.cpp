#include "tavlin/service/ServiceUpdater.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "base/sysutil/SysUtil.h"
#include "net/http/NetSettings.h"
#include "sitesim/fixture/SiteSim.h"
#include "tavlin/service/ServiceLink.h"
#include "tavlin/service/test/ServiceTestUtil.h"

namespace {

using namespace servicetest;
using qvbase::ServiceUpdateResult;

constexpr char kPackageUrlPath[] = "/product/program/TavLinServicePackage.zip";

class ServiceUpdaterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim = new sitesim::SiteSim();
        net::SetProxy(sim->ProxyUrl());
    }
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
        net::SetProxy("");
    }
    void SetUp() override {
        ASSERT_TRUE(sim->Running()) << sim->Error();
        sim->Reset();
        fs::remove(PackageOnSite());
        qvbase::LoadSignatureKey();
        job.dataFolder = (root / "data").string();
        job.currentFolder = (root / "cwd").string();
        job.packageUrl = sitesim::SiteSim::Url("update", kPackageUrlPath);
        job.pause = [this](int) { ++pauses; };
        fs::create_directories(job.currentFolder);
        fifo = (root / "started.fifo").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    }

    // A program that reports its start through the FIFO.
    std::string Program(const std::string& tag) const {
        return "#!/bin/sh\necho " + tag + " > '" + fifo + "'\n";
    }
    fs::path Data(const char* name) const { return fs::path(job.dataFolder) / name; }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static fs::path PackageOnSite() { return fs::path(sim->DataDir()) / "service/TavLinServicePackage.zip"; }

    static sitesim::SiteSim* sim;
    TempDir tmp{"updater"};
    fs::path root = tmp.path;
    std::string fifo;
    qvbase::ServiceUpdateJob job;
    int pauses = 0;
};

sitesim::SiteSim* ServiceUpdaterTest::sim = nullptr;

TEST_F(ServiceUpdaterTest, SignedProgramInPlaceStartsWithoutDownload) {
    fs::create_directories(job.dataFolder);
    WriteSigned(Data("TavLinService.exe"), Program("installed"));
    fs::permissions(Data("TavLinService.exe"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::Started);
    EXPECT_EQ(ReadFifo(fifo, 20000), "installed\n");
    EXPECT_EQ(sim->Hits(kPackageUrlPath), 0);
    EXPECT_FALSE(fs::exists(Data("UpdateLocker"))) << "the run's lock is gone";
}

TEST_F(ServiceUpdaterTest, ReadyCopyInTheCurrentFolderReplacesAnUnsignedOne) {
    fs::create_directories(job.dataFolder);
    WriteText(Data("TavLinService.exe"), Program("unsigned"));
    WriteSigned(fs::path(job.currentFolder) / "TavLinService.exe", Program("copied"));
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::Started);
    EXPECT_EQ(ReadFifo(fifo, 20000), "copied\n");
    EXPECT_TRUE(qvbase::HasEmbeddedSignature(Data("TavLinService.exe").string()));
    EXPECT_EQ(sim->Hits(kPackageUrlPath), 0);
}

TEST_F(ServiceUpdaterTest, PackageIsDownloadedCheckedExtractedAndStarted) {
    fs::path staging = root / "staging";
    fs::create_directories(staging);
    WriteSigned(staging / "TavLinService.exe", Program("downloaded"));
    ASSERT_TRUE(WriteZip(PackageOnSite(), {{"TavLinService.exe", ReadText(staging / "TavLinService.exe")},
                                           {"TavLinService.exe.sig", ReadText(staging / "TavLinService.exe.sig")}}));
    WriteText(fs::path(job.currentFolder) / "TavLinService.exe", Program("unsigned copy"));
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::Started);
    EXPECT_EQ(ReadFifo(fifo, 20000), "downloaded\n");
    EXPECT_EQ(sim->Hits(kPackageUrlPath), 1);
    EXPECT_FALSE(fs::exists(Data("TavLinServicePackage.zip")));
    EXPECT_EQ(fs::status(job.dataFolder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ServiceUpdaterTest, BadPackagesStartNothing) {
    fs::path staging = root / "staging";
    fs::create_directories(staging);
    WriteSigned(staging / "TavLinService.exe", Program("signed"));
    std::string good = ReadText(staging / "TavLinService.exe");
    std::string sig = ReadText(staging / "TavLinService.exe.sig");
    std::string altered = good;
    altered[12] ^= 1;
    struct Case {
        const char* what;
        Entries entries;
    } cases[] = {
        {"unsigned", {{"TavLinService.exe", good}}},
        {"altered", {{"TavLinService.exe", altered}, {"TavLinService.exe.sig", sig}}},
        {"hostile name first", {{"../TavLinService.exe", good}, {"TavLinService.exe", good}, {"TavLinService.exe.sig", sig}}},
        {"sub-folder", {{"bin/TavLinService.exe", good}, {"bin/TavLinService.exe.sig", sig}}},
    };
    for (const auto& c : cases) {
        fs::remove_all(job.dataFolder);
        fs::remove(PackageOnSite());
        ASSERT_TRUE(WriteZip(PackageOnSite(), c.entries));
        EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::PackageRefused) << c.what;
        EXPECT_FALSE(fs::exists(Data("TavLinServicePackage.zip"))) << c.what;
        EXPECT_FALSE(fs::exists(root / "TavLinService.exe")) << c.what;
        EXPECT_EQ(Names(job.dataFolder), std::vector<std::string>{}) << c.what << ": nothing of the package stays";
    }
    // A package cut short in transfer, and no package at all.
    fs::remove_all(job.dataFolder);
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec(kPackageUrlPath).CutAfter(100)));
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::NoProgram);
    sim->ClearFaults();
    fs::remove(PackageOnSite());
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::NoProgram);
    EXPECT_FALSE(fs::exists(Data("TavLinService.exe")));
}

TEST_F(ServiceUpdaterTest, WaitsForAnotherPartysLock) {
    fs::create_directories(job.dataFolder);
    WriteSigned(Data("TavLinService.exe"), Program("after wait"));
    WriteText(Data("UpdateLocker"), "");
    job.pause = [this](int pause) {
        ++pauses;
        if (pause == 2) fs::remove(Data("UpdateLocker"));  // its owner lets go during the second pause
    };
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::Started);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(ReadFifo(fifo, 20000), "after wait\n");
}

TEST_F(ServiceUpdaterTest, LockLeftBehindIsTakenOverAfterTenPauses) {
    fs::create_directories(job.dataFolder);
    WriteSigned(Data("TavLinService.exe"), Program("after stale lock"));
    WriteText(Data("UpdateLocker"), "");
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::Started);
    EXPECT_EQ(pauses, 10);
    EXPECT_EQ(ReadFifo(fifo, 20000), "after stale lock\n");
    EXPECT_FALSE(fs::exists(Data("UpdateLocker")));
}

TEST_F(ServiceUpdaterTest, TwoUpdatersNeverRunAtOnce) {
    fs::create_directories(job.dataFolder);
    WriteText(Data("UpdateLocker"), "");
    // Another updater holds the lock for the whole run.
    int held = open(Data("UpdateLocker").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::Busy);
    EXPECT_EQ(pauses, 10);
    EXPECT_EQ(sim->Hits(kPackageUrlPath), 0);
    EXPECT_TRUE(fs::exists(Data("UpdateLocker")));
    close(held);
}

// Bytes this process has passed to write calls so far (its files, not the network's copies).
long long BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

// A package of 4 x 64 MiB zeros (a few hundred kB on the wire) whose first entry bears the
// program's name: extraction stops at the package's bound, and nothing of it stays.
TEST_F(ServiceUpdaterTest, ZipBombIsCutShortAndLeavesNothing) {
    ASSERT_TRUE(sim->SetFault(
        sitesim::FaultSpec(kPackageUrlPath).Status(200).ZipOfZeros(4, 64u << 20, "TavLinService.exe")));
    const long long before = BytesWritten();
    ASSERT_GE(before, 0);
    EXPECT_EQ(qvbase::RunServiceUpdate(job), ServiceUpdateResult::PackageRefused);
    const long long written = BytesWritten() - before;
    EXPECT_LE(written, 80ll << 20) << "bytes written for one package";
    EXPECT_EQ(Names(job.dataFolder), std::vector<std::string>{});
    EXPECT_EQ(sim->Hits(kPackageUrlPath), 1);
}

}  // namespace
