#include "sys/sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace sys {
namespace {

struct Recording : SoundPlayer {
    int plays = 0;
    void PlayFile(const std::string&) override { ++plays; }
};

TEST(SoundPlayer, ProcessPlayerCanBeReplaced) {
    Recording fake;
    SetSoundPlayer(&fake);
    GetSoundPlayer().PlayFile("/x.wav");
    EXPECT_EQ(fake.plays, 1);
    SetSoundPlayer(nullptr);
    EXPECT_NE(&GetSoundPlayer(), static_cast<SoundPlayer*>(&fake));
}

// Without a sound device (as on CI) or with one, playing returns at once and the player ends
// cleanly with a sound queued or playing; a missing file or a folder plays nothing.
TEST(SoundPlayer, DesktopPlayerNeverHoldsTheCaller) {
    testsupport::TempDir dir;
    std::string wav = dir.File("a.wav");
    {
        std::ofstream f(wav, std::ios::binary);
        const unsigned char header[44] = {'R', 'I', 'F', 'F', 36 + 4, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                          16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,
                                          2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0};
        f.write(reinterpret_cast<const char*>(header), sizeof header);
        f.write("\0\0\0\0", 4);
    }
    for (const std::string& path : {dir.File("missing.wav"), dir.path.string(), wav, wav}) {
        auto player = MakeDesktopSoundPlayer();
        player->PlayFile(path);
        player->PlayFile(path);
    }
}

}  // namespace
}  // namespace sys
