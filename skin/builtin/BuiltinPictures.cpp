#include "skin/builtin/BuiltinPictures.h"
#include <zlib.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "kit/image/ImageBuffer.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/ImageNames.h"
#include "sys/log/Logging.h"

extern "C" const unsigned char skin_pictures_begin[];
extern "C" const unsigned char skin_pictures_end[];

namespace skin {

namespace {

// One picture of the packed form written by skin_art (art/main.cpp): its index record and
// where its zlib stream lies.
struct Packed {
    std::string_view list, name;
    int w = 0, h = 0;
    kit::Point hot, second;
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
};

class Reader {
public:
    Reader(const unsigned char* p, const unsigned char* end) : p(p), end(end) {}
    bool Has(size_t n) const { return size_t(end - p) >= n; }
    std::uint32_t U16() { return Has(2) ? Take(2) : Fail(); }
    std::uint32_t U32() { return Has(4) ? Take(4) : Fail(); }
    std::string_view Text() {
        if (!Has(1)) return Fail(), std::string_view();
        size_t n = *p++;
        if (!Has(n)) return Fail(), std::string_view();
        std::string_view s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
    const unsigned char* Pos() const { return p; }
    bool ok = true;

private:
    std::uint32_t Take(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint32_t(p[i]) << (8 * i);
        p += n;
        return v;
    }
    std::uint32_t Fail() {
        ok = false;
        p = end;
        return 0;
    }
    const unsigned char* p;
    const unsigned char* end;
};

int Signed16(std::uint32_t v) { return int(std::int16_t(std::uint16_t(v))); }

std::vector<Packed> ReadIndex() {
    std::vector<Packed> out;
    Reader r(skin_pictures_begin, skin_pictures_end);
    if (!r.Has(12) || std::memcmp(skin_pictures_begin, "SKPB", 4) != 0) return out;
    r.U32();
    if (r.U32() != 1) return out;
    std::uint32_t count = r.U32();
    for (std::uint32_t i = 0; i < count && r.ok; ++i) {
        Packed p;
        p.list = r.Text();
        p.name = r.Text();
        p.w = int(r.U16());
        p.h = int(r.U16());
        // One read per statement: the order of function arguments is not the order of evaluation.
        int spots[4];
        for (int& v : spots) v = Signed16(r.U16());
        p.hot = kit::Point(spots[0], spots[1]);
        p.second = kit::Point(spots[2], spots[3]);
        p.size = r.U32();
        out.push_back(p);
    }
    if (!r.ok) return {};
    const unsigned char* data = r.Pos();
    for (Packed& p : out) {
        if (std::uint32_t(skin_pictures_end - data) < p.size) return {};
        p.data = data;
        data += p.size;
    }
    return out;
}

const std::vector<Packed>& Index() {
    static const std::vector<Packed> index = [] {
        std::vector<Packed> v = ReadIndex();
        if (v.empty()) LOG(LS_ERROR) << "skin: the built-in pictures are missing or damaged";
        return v;
    }();
    return index;
}

const Packed* Find(std::string_view list, std::string_view name) {
    static const std::map<std::pair<std::string_view, std::string_view>, const Packed*> byName = [] {
        std::map<std::pair<std::string_view, std::string_view>, const Packed*> m;
        for (const Packed& p : Index()) m.emplace(std::pair(p.list, p.name), &p);
        return m;
    }();
    auto it = byName.find(std::pair(list, name));
    return it == byName.end() ? nullptr : it->second;
}

kit::Image Unpack(const Packed& p) {
    kit::ImageBuffer b(p.w, p.h);
    uLongf len = uLongf(b.GetLength()) * 4;
    if (uncompress(reinterpret_cast<Bytef*>(b.Begin()), &len, p.data, p.size) != Z_OK ||
        len != uLongf(b.GetLength()) * 4)
        return kit::Image();
    b.SetHotSpot(p.hot);
    b.Set2ndSpot(p.second);
    return kit::Image(b);
}

const char* const* NamesOf(std::string_view list, int& count) {
    struct List {
        std::string_view name;
        const char* const* names;
        int count;
    };
    static const List lists[] = {
        {"SkinDefault", kSkinDefaultNames, int(std::size(kSkinDefaultNames))},
        {"AppImgs", kAppImgsNames, int(std::size(kAppImgsNames))},
        {"AccountRes", kAccountResNames, int(std::size(kAccountResNames))},
        {"RoundRectImgs", kRoundRectImgsNames, int(std::size(kRoundRectImgsNames))},
    };
    for (const List& l : lists)
        if (l.name == list) {
            count = l.count;
            return l.names;
        }
    count = 0;
    return nullptr;
}

kit::Image ListPicture(const char* list, int index) {
    int count = 0;
    const char* const* names = NamesOf(list, count);
    if (!names || index < 0 || index >= count) return kit::Image();
    return BuiltinPicture(list, names[index]);
}

}  // namespace

kit::Image BuiltinPicture(std::string_view list, std::string_view name) {
    const Packed* p = Find(list, name);
    return p ? Unpack(*p) : kit::Image();
}

void InstallBuiltinPictures() { SetPictureSource(ListPicture); }

namespace detail {
int BuiltinPictureCount() { return int(Index().size()); }
void BuiltinPictureName(int i, std::string_view& list, std::string_view& name) {
    list = Index()[size_t(i)].list;
    name = Index()[size_t(i)].name;
}
}  // namespace detail

}  // namespace skin
