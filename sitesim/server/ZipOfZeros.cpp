#include "sitesim/server/ZipOfZeros.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sitesim {
namespace {

constexpr size_t kBlock = 1 << 16;
constexpr uint16_t kDosDate1980 = 0x21;  // 1 January 1980, the format's first day

void Put16(std::string& out, uint32_t v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

struct Deflated {
    std::string data;
    uint32_t crc = 0;
};

// Raw deflate of `bytes` zeros and their CRC-32.
Deflated DeflateZeros(size_t bytes) {
    Deflated out;
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    std::vector<unsigned char> zeros(kBlock, 0), buffer(kBlock);
    out.crc = uint32_t(crc32(0, nullptr, 0));
    size_t left = bytes;
    int flush = Z_NO_FLUSH;
    do {
        size_t take = std::min(left, kBlock);
        left -= take;
        out.crc = uint32_t(crc32(out.crc, zeros.data(), uInt(take)));
        z.next_in = zeros.data();
        z.avail_in = uInt(take);
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            out.data.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

// The fields a local and a central header share, from "version needed" to the name's length.
void PutEntryFields(std::string& out, const Deflated& d, size_t entryBytes, const std::string& name) {
    Put16(out, 20);  // version needed: deflate
    Put16(out, 0);   // flags
    Put16(out, 8);   // method: deflate
    Put16(out, 0);   // time
    Put16(out, kDosDate1980);
    Put32(out, d.crc);
    Put32(out, uint32_t(d.data.size()));
    Put32(out, uint32_t(entryBytes));
    Put16(out, uint32_t(name.size()));
    Put16(out, 0);  // extra field
}

}  // namespace

std::string ZipOfZeros(size_t entries, size_t entryBytes, const std::string& name) {
    if (entries == 0 || entries > 0xffff || entryBytes > 0xffffffffu || name.empty()) return {};
    const Deflated d = DeflateZeros(entryBytes);
    std::string archive, directory;
    for (size_t i = 0; i < entries; ++i) {
        const std::string entryName = i == 0 ? name : name + "." + std::to_string(i);
        const uint32_t offset = uint32_t(archive.size());
        Put32(archive, 0x04034b50);
        PutEntryFields(archive, d, entryBytes, entryName);
        archive += entryName;
        archive += d.data;

        Put32(directory, 0x02014b50);
        Put16(directory, 20);  // made by
        PutEntryFields(directory, d, entryBytes, entryName);
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += entryName;
    }
    const uint32_t directoryOffset = uint32_t(archive.size());
    archive += directory;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, uint32_t(entries));
    Put16(archive, uint32_t(entries));
    Put32(archive, uint32_t(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);  // comment
    return archive;
}

}  // namespace sitesim
