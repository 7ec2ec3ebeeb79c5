#include "lobby/store/LegacyDb.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "sql/FileRewrite.h"
#include "sql/PageCodec.h"

namespace lobby {
namespace {

constexpr std::size_t kKeyCycle = 255;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Byte p of a file is XOR-ed with key byte p mod 255; the same step scrambles and unscrambles.
sql::ByteTransform Unscrambler(std::string_view scrambleKey) {
    std::string key(scrambleKey.substr(0, kKeyCycle));
    return [key](std::uint8_t* data, std::size_t size, std::int64_t offset) {
        if (key.size() < kKeyCycle) return;
        for (std::size_t i = 0; i < size; ++i) data[i] ^= std::uint8_t(key[std::size_t(offset + std::int64_t(i)) % kKeyCycle]);
    };
}

int Rewrite(const std::string& path, std::string_view scrambleKey, const std::optional<sql::FileKey>& to) {
    if (path.empty() || scrambleKey.size() < kKeyCycle) return -1;
    if (!IsLegacyScrambledDb(path, scrambleKey)) return -1;
    return sql::RewriteDatabaseFile(path, std::nullopt, to, Unscrambler(scrambleKey)).empty() ? 0 : -1;
}

}  // namespace

std::string_view LegacyScrambleKey() {
    static constexpr char key[] =
        "+vFx?29/<[txQ~NU?4c!oxK|TP%):!Uv/J#-)0xH%#?bF~!HOA}o=!(5z|USnBIFi;|CZ<gqKRmL.UmUbJV8[=Z.1O"
        "6)fb(ZdH+sGx::7HUuXc(`}3ZTH99%I9/k8+>!q=vy&0RS`W~U;yE0F[fchg6dxcNz:=B93!k*J:oxNFjJa,y4=f=j"
        "yS:KmEvK}P5_`x@Q;-?:PG$%gMjG[$07>E67e;f!TC@OJYu'>x{t=Lc<FOLvJ,}+$S_Hfz8$!~37}[?Y0WX@#@}?bM"
        "GZ{TqdLo?mL`Gf@(&$!HZturm(tyBjL&eH>Ia`r4F<lUpGXEH$LO^WS<2+yrmSyhRoGKz:L46|d1LJ1;6*a5<OU!Y6"
        "*UeP:tO*WYUFdR]R)GZYPKeK[:>~lDDjP*o@a.-QH-IO88d3_{3<#B0`L4*qTR@SPOn^Iop7h6f<MG,L64)lp]x#<~"
        "%$J(*b+s'=npmW^ayma:7>)(=NMHHnQ(eK%h@'fDo,i`{`z3pSFC[c5.M!?(G8C4Q";
    return {key, sizeof key - 1};
}

bool IsLegacyScrambledDb(const std::string& path, std::string_view scrambleKey) {
    if (scrambleKey.size() < 16) return false;
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
    if (!file) return false;
    std::uint8_t head[16];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return false;
    Unscrambler(scrambleKey)(head, sizeof head, 0);
    head[15] = 0;
    return std::memcmp(head, "SQLite format 3", 16) == 0;
}

int UnscrambleLegacyDbFile(const std::string& path, std::string_view scrambleKey) {
    return Rewrite(path, scrambleKey, std::nullopt);
}

int ConvertLegacyDb(const std::string& codecKey, const std::string& path, std::string_view scrambleKey) {
    if (codecKey.empty()) return -1;
    return Rewrite(path, scrambleKey, sql::DeriveFileKey(codecKey));
}

}  // namespace lobby
