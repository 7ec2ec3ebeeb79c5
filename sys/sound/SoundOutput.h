#pragma once
// Whether the machine has somewhere to play sound: a sound server (PulseAudio or PipeWire's
// PulseAudio socket) or an ALSA playback device. Opening the sound library without either only
// fills standard error with the library's complaints, so the player checks first.
#include <string>

namespace sys {

struct SoundPlaces {
    std::string pulseServer;  // $PULSE_SERVER: a server named outright
    std::string runtimeDir;   // $XDG_RUNTIME_DIR: holds pulse/native when a server runs
    std::string deviceDir = "/dev/snd";
};

// The places of this process: its environment and /dev/snd.
SoundPlaces SoundPlacesOfThisMachine();

bool HasSoundOutput(const SoundPlaces& places);

}  // namespace sys
