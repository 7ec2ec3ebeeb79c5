/*
 * Looks for a place to play sound in the order named server, server socket, ALSA device, and stops
 * at the first hit. Nothing is opened or contacted: a non-empty name or an existing path is
 * enough.
 */
#include "sys/sound/SoundOutput.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace sys {
namespace {

bool AllDigits(std::string_view text) {
    // The empty case matters for names such as "pcmC1Dp", which have no device number.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ALSA names its playback devices pcmC<card>D<device>p.
bool IsPlaybackDevice(std::string_view name) {
    if (name.size() < 7 || name.substr(0, 4) != "pcmC" || name.back() != 'p') return false;
    // "pcmC1D3p" has 8 characters, so the 3 from index 4 are "1D3" and the D is found at 1.
    std::string_view numbers = name.substr(4, name.size() - 5);  // "<card>D<device>"
    size_t d = numbers.find('D');
    return d != std::string_view::npos && AllDigits(numbers.substr(0, d)) && AllDigits(numbers.substr(d + 1));
}

bool HasPlaybackDevice(const std::string& folder) {
    std::error_code ec;
    // A missing or unreadable folder sets ec, which ends the loop and counts as no device instead
    // of throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsPlaybackDevice(it->path().filename().string())) return true;
    return false;
}

}  // namespace

SoundPlaces SoundPlacesOfThisMachine() {
    SoundPlaces places;
    // An unset variable gives null, which a std::string must not be assigned; the field then stays
    // empty.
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
