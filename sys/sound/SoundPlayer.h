#pragma once
// Playing sound files (the reminder's alert). PlayFile returns at once; the sound plays on its
// own and its errors are logged, never reported. A missing file plays nothing.
#include <memory>
#include <string>

namespace sys {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayFile(const std::string& path) = 0;
};

// The desktop's event-sound service (libcanberra), driven from a thread of its own so that
// opening the sound device never holds up the caller. Without a sound device or server
// (SoundOutput.h) it plays nothing and leaves the sound library unopened.
std::unique_ptr<SoundPlayer> MakeDesktopSoundPlayer();

// The process's player: the desktop's unless one was set (tests set a recording one). The
// caller keeps ownership of a player it sets; null goes back to the desktop's.
SoundPlayer& GetSoundPlayer();
void SetSoundPlayer(SoundPlayer* player);

}  // namespace sys
