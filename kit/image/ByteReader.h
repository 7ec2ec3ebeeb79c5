#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kit {

// Bounds-checked little-endian reads over a byte span: reading past the end sets a flag
// and yields zeros, so decoders check ok() once after a run of reads.
class ByteReader {
public:
    explicit ByteReader(std::string_view d, size_t pos = 0) : data(d), at(pos) { if (pos > d.size()) bad = true; }
    std::uint8_t U8() {
        if (at >= data.size()) { bad = true; return 0; }
        return std::uint8_t(data[at++]);
    }
    std::uint16_t U16() { std::uint16_t lo = U8(); return std::uint16_t(lo | (U8() << 8)); }
    std::uint32_t U32() { std::uint32_t lo = U16(); return lo | (std::uint32_t(U16()) << 16); }
    std::int32_t I32() { return std::int32_t(U32()); }
    void Skip(size_t n) { if (n > data.size() - std::min(at, data.size())) { bad = true; at = data.size(); } else at += n; }
    void Seek(size_t pos) { if (pos > data.size()) { bad = true; at = data.size(); } else at = pos; }
    size_t Pos() const { return at; }
    size_t Left() const { return at < data.size() ? data.size() - at : 0; }
    bool ok() const { return !bad; }
    const std::uint8_t* Here() const { return reinterpret_cast<const std::uint8_t*>(data.data()) + at; }

private:
    std::string_view data;
    size_t at = 0;
    bool bad = false;
};

}  // namespace kit
