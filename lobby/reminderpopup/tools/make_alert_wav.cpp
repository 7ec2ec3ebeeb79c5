// Writes the reminder's alert sound: two short chime notes, 16-bit mono PCM at 22,050 Hz.
// Usage: make_alert_wav <output.wav>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;

void Note(std::vector<int16_t>& out, double hz, double seconds) {
    const int n = int(kRate * seconds);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Ramps up over the first 5 ms, about 110 samples, because an abrupt start would click.
        double attack = std::min(1.0, t / 0.005);
        double decay = std::exp(-t * 6.0);
        double s = std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(4 * M_PI * hz * t);
        // The two sines sum to at most 1.3 in size; dividing by that and scaling by 0.45 keeps
        // samples within about 14745, inside 16 bits.
        out.push_back(int16_t(s * attack * decay * 0.45 * 32767 / 1.3));
    }
}

void Put32(std::FILE* f, uint32_t v) {
    // Low byte first, as WAV requires, whatever the host's byte order: 22050 (0x5622) goes out as
    // 22 56 00 00.
    for (int i = 0; i < 4; ++i) std::fputc(int((v >> (8 * i)) & 0xFF), f);
}
void Put16(std::FILE* f, uint16_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_alert_wav <output.wav>\n");
        return 2;
    }
    std::vector<int16_t> samples;
    Note(samples, 880.0, 0.18);
    Note(samples, 1318.5, 0.42);
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::fputs("RIFF", f);
    // 36 is what follows this field before the samples: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header.
    Put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fputs("data", f);
    Put32(f, bytes);
    for (int16_t s : samples) Put16(f, uint16_t(s));
    // Closing flushes buffered output, so a late write failure still yields exit code 1.
    return std::fclose(f) == 0 ? 0 : 1;
}
