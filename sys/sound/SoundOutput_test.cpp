/*
 * Checks the search for a sound output on made-up folders, then the real desktop player on a
 * machine without one. The first test adds and removes one place at a time, so each answer hangs
 * on a single cause. The second reads the player's verdict from a log file, because PlayFile
 * reports nothing to its caller.
 */
#include "sys/sound/SoundOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "sys/log/Logging.h"
#include "sys/sound/SoundPlayer.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace sys {
namespace {

using testsupport::WriteText;

TEST(SoundOutput, FoundOnlyWhereSoundCanBePlayed) {
    testsupport::TempDir dir;
    const auto runtime = dir.path / "run", devices = dir.path / "snd";
    std::filesystem::create_directories(runtime / "pulse");
    std::filesystem::create_directories(devices);
    SoundPlaces places{"", runtime.string(), devices.string()};
    // The pulse folder exists already, but without the entry "native" it does not count as a
    // server.
    EXPECT_FALSE(HasSoundOutput(places)) << "nothing there";
    WriteText(devices / "controlC0", "");
    WriteText(devices / "pcmC0D0c", "");
    EXPECT_FALSE(HasSoundOutput(places)) << "a capture device plays nothing";
    WriteText(devices / "pcmC1D3p", "");
    EXPECT_TRUE(HasSoundOutput(places)) << "a playback device";
    // With the device gone, the next answer can come only from the socket path.
    std::filesystem::remove(devices / "pcmC1D3p");
    // An ordinary file will do for the socket, since only its existence is tested.
    WriteText(runtime / "pulse" / "native", "");
    EXPECT_TRUE(HasSoundOutput(places)) << "a sound server's socket";
    EXPECT_TRUE(HasSoundOutput({"unix:/elsewhere", "", (dir.path / "missing").string()})) << "a named server";
    EXPECT_FALSE(HasSoundOutput({"", "", (dir.path / "missing").string()}));
}

// Without a sound device the player says so in the log once and the sound library, which would
// complain on standard error, is never opened.
TEST(SoundOutput, PlayerWithoutADeviceLeavesStandardErrorQuiet) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv noServer("PULSE_SERVER", nullptr), runtime("XDG_RUNTIME_DIR", dir.path.string());
    // The environment can hide a sound server but not /dev/snd, so a machine with a real playback
    // device cannot run this test.
    if (HasSoundOutput(SoundPlacesOfThisMachine())) GTEST_SKIP() << "this machine has a sound device";
    const unsigned char wav[48] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                   16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,
                                   2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0};
    // The file has to exist, because PlayFile turns a missing one away before the worker starts.
    // Its length comes from sizeof, as the bytes contain zeros.
    WriteText(dir.File("a.wav"), std::string(reinterpret_cast<const char*>(wav), sizeof wav));
    ASSERT_TRUE(OpenLogFile(dir.File("log.txt")));
    std::string log;
    testing::internal::CaptureStderr();
    {
        auto player = MakeDesktopSoundPlayer();
        player->PlayFile(dir.File("a.wav"));
        // The worker logs what became of the sound; wait for that record.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The first record with "sound" in it ends the wait. If none comes, the loop gives up
        // after 60 seconds and the check on the log below fails.
        while (log.find("sound") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            FlushLogFile();
            log = testsupport::ReadText(dir.File("log.txt"));
        }
    }
    // Read only after the player's scope has closed: its destructor joins the worker, so whatever
    // the worker wrote to standard error is included.
    std::string errors = testing::internal::GetCapturedStderr();
    CloseLogFile();
    EXPECT_NE(log.find("no sound device or sound server"), std::string::npos) << log;
    EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
}

}  // namespace
}  // namespace sys
