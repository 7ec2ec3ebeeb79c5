#include <errno.h>
#include <iconv.h>
#include <ostream>
#include <vector>
#include <minizip/unzip.h>
#include "skin/loader/SkinDataLoader.h"

namespace skin {

namespace {

// Length of the UTF-8 sequence starting with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

struct Iconv {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    ~Iconv() {
        if (cd != iconv_t(-1)) iconv_close(cd);
    }
};

struct ZipFile {
    unzFile f;
    explicit ZipFile(const std::string& path) : f(unzOpen64(path.c_str())) {}
    ~ZipFile() {
        if (f) unzClose(f);
    }
};

// Streams the current entry to out; false on a read error, a bad checksum or an entry larger
// than the cap (also when its header understates it).
bool CopyCurrentEntry(unzFile f, std::ostream& out) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (info.uncompressed_size > kMaxSkinEntryBytes) return false;
    if (unzOpenCurrentFile(f) != UNZ_OK) return false;
    char buffer[1024];
    std::size_t total = 0;
    int n;
    bool ok = true;
    while ((n = unzReadCurrentFile(f, buffer, sizeof buffer)) > 0) {
        total += std::size_t(n);
        if (total > kMaxSkinEntryBytes) {
            ok = false;
            break;
        }
        out.write(buffer, n);
    }
    if (n < 0) ok = false;
    if (unzCloseCurrentFile(f) != UNZ_OK) ok = false;
    return ok && bool(out);
}

}  // namespace

bool Utf8ToGbk(const std::string& utf8, std::string& out) {
    out.clear();
    static thread_local Iconv conv;
    if (conv.cd == iconv_t(-1)) {
        out = utf8;
        return true;
    }
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    size_t pos = 0;
    char buffer[256];
    while (pos < utf8.size()) {
        char* in = const_cast<char*>(utf8.data() + pos);
        size_t inLeft = utf8.size() - pos;
        char* o = buffer;
        size_t outLeft = sizeof buffer;
        size_t r = iconv(conv.cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, size_t(o - buffer));
        pos = size_t(in - utf8.data());
        if (r == size_t(-1) && errno != E2BIG) {
            // A character GBK lacks, or broken UTF-8: one '?' for the whole sequence.
            out.push_back('?');
            pos += std::min(SequenceLength(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
            iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

bool ReadFromSkinZip(const std::string& name, std::ostream& out) {
    if (GetSkinFolder().empty()) return false;
    ZipFile zip(GetSkinFolder() + ".zip");
    if (!zip.f) return false;
    std::string entry;
    Utf8ToGbk(name, entry);
    // 2: compare names without case, as the packages were made on a case-blind system.
    if (unzLocateFile(zip.f, entry.c_str(), 2) != UNZ_OK) return false;
    return CopyCurrentEntry(zip.f, out);
}

}  // namespace skin
