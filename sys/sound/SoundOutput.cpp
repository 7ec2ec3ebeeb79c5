#include "sys/sound/SoundOutput.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace sys {
namespace {

// ALSA names its playback devices pcmC<card>D<device>p.
bool HasPlaybackDevice(const std::string& folder) {
    static const std::regex playback("pcmC[0-9]+D[0-9]+p");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::regex_match(it->path().filename().string(), playback)) return true;
    return false;
}

}  // namespace

SoundPlaces SoundPlacesOfThisMachine() {
    SoundPlaces places;
    if (const char* server = std::getenv("PULSE_SERVER")) places.pulseServer = server;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) places.runtimeDir = runtime;
    return places;
}

bool HasSoundOutput(const SoundPlaces& places) {
    std::error_code ec;
    if (!places.pulseServer.empty()) return true;
    if (!places.runtimeDir.empty() &&
        std::filesystem::exists(std::filesystem::path(places.runtimeDir) / "pulse" / "native", ec))
        return true;
    return HasPlaybackDevice(places.deviceDir);
}

}  // namespace sys
