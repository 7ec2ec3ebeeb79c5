/*
 * Decodes HTML character references in one left-to-right pass over the input bytes. HtmlDecode
 * copies plain bytes, and at each '&' looks at the next byte to choose between a stray '&', a
 * numeric reference and a named one. Numbers go through ParseNumber and AppendCodePoint; names go
 * to HtmlEntityTable::Find, whose texts were made by the same AppendCodePoint when the table was
 * built on first use. Decoded output is not scanned again, so "&amp;lt;" gives "&lt;".
 */
#include "base/util/HtmlDecode.h"

#include <cstdint>
#include <utility>

namespace qvbase {
namespace {

struct NamedChar {
    const char* name;
    char32_t code;
};

// The XML names (twice: the second copies never match first), then the HTML 4.01 character
// entities except those already listed and thetasym, upsih, piv, lceil, rceil, lfloor,
// rfloor, lang, rang, zwnj and zwj. "nbsp" is a plain space.
constexpr NamedChar kEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'},
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'},
    // Latin-1
    {"nbsp", ' '}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164}, {"yen", 165},
    {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170}, {"laquo", 171},
    {"not", 172}, {"shy", 173}, {"reg", 174}, {"macr", 175}, {"deg", 176}, {"plusmn", 177},
    {"sup2", 178}, {"sup3", 179}, {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183},
    {"cedil", 184}, {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189},
    {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194},
    {"Atilde", 195}, {"Auml", 196}, {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199},
    {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204},
    {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209}, {"Ograve", 210},
    {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214}, {"times", 215},
    {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219}, {"Uuml", 220},
    {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224}, {"aacute", 225},
    {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229}, {"aelig", 230}, {"ccedil", 231},
    {"egrave", 232}, {"eacute", 233}, {"ecirc", 234}, {"euml", 235}, {"igrave", 236},
    {"iacute", 237}, {"icirc", 238}, {"iuml", 239}, {"eth", 240}, {"ntilde", 241}, {"ograve", 242},
    {"oacute", 243}, {"ocirc", 244}, {"otilde", 245}, {"ouml", 246}, {"divide", 247},
    {"oslash", 248}, {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251}, {"uuml", 252},
    {"yacute", 253}, {"thorn", 254}, {"yuml", 255},
    // Symbols and Greek letters
    {"fnof", 402}, {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917},
    {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923},
    {"Mu", 924}, {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929},
    {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936},
    {"Omega", 937}, {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948},
    {"epsilon", 949}, {"zeta", 950}, {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954},
    {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958}, {"omicron", 959}, {"pi", 960},
    {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964}, {"upsilon", 965}, {"phi", 966},
    {"chi", 967}, {"psi", 968}, {"omega", 969}, {"bull", 8226}, {"hellip", 8230},
    {"prime", 8242}, {"Prime", 8243}, {"oline", 8254}, {"frasl", 8260}, {"weierp", 8472},
    {"image", 8465}, {"real", 8476}, {"trade", 8482}, {"alefsym", 8501}, {"larr", 8592},
    {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596}, {"crarr", 8629},
    {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660},
    {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711},
    {"isin", 8712}, {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721},
    {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733}, {"infin", 8734},
    {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746}, {"int", 8747},
    {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776}, {"ne", 8800},
    {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834}, {"sup", 8835}, {"nsub", 8836},
    {"sube", 8838}, {"supe", 8839}, {"oplus", 8853}, {"otimes", 8855}, {"perp", 8869},
    {"sdot", 8901}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829},
    {"diams", 9830},
    // Markup-significant and internationalisation characters
    {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376},
    {"circ", 710}, {"tilde", 732}, {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201},
    {"lrm", 8206}, {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216},
    {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222},
    {"dagger", 8224}, {"Dagger", 8225}, {"permil", 8240}, {"lsaquo", 8249}, {"rsaquo", 8250},
    {"euro", 8364},
};

// UTF-8 bytes of a value up to U+1FFFFF, surrogates included; larger values give nothing.
void AppendCodePoint(std::string& out, std::uint64_t cp) {
    // Each branch puts the top bits in the lead byte and six bits in each byte after it: U+4E2D
    // takes the third branch and gives E4 B8 AD.
    if (cp <= 0x7F) {
        out += char(cp);
    } else if (cp <= 0x7FF) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp <= 0xFFFF) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp <= 0x1FFFFF) {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The 99 lies above both bases in use, so a character that is no digit gives -1, as does a digit
// too big for the base: 'a' is 10 and fails in base 10.
int DigitValue(char c, int base) {
    int v = c >= '0' && c <= '9' ? c - '0'
          : c >= 'a' && c <= 'f' ? c - 'a' + 10
          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                 : 99;
    return v < base ? v : -1;
}

// Digits only, in the base; at most nine of them, so the value cannot overflow.
bool ParseNumber(std::string_view digits, int base, std::uint64_t& value) {
    // An empty text returns true with value 0, so the caller has to check for missing digits and
    // for zero itself.
    value = 0;
    for (char c : digits) {
        int d = DigitValue(c, base);
        if (d < 0) return false;
        value = value * std::uint64_t(base) + std::uint64_t(d);
    }
    return true;
}

}  // namespace

// Names stay views into the string literals of kEntities, which live as long as the program. Each
// code point is encoded here once, so that a lookup just hands out a pointer.
HtmlEntityTable::HtmlEntityTable() {
    for (const NamedChar& e : kEntities) {
        std::string_view name = e.name;
        if (int(name.size()) > longest) longest = int(name.size());
        // The name length is the index, so a seven-letter name needs eight buckets.
        if (buckets.size() <= name.size()) buckets.resize(name.size() + 1);
        std::string text;
        AppendCodePoint(text, e.code);
        buckets[name.size()].push_back(Entry{name, std::move(text)});
        ++count;
    }
}

const HtmlEntityTable& HtmlEntityTable::Instance() {
    // Built at the first call; C++ runs the initialisation of a local static once even when
    // several threads arrive together.
    static const HtmlEntityTable table;
    return table;
}

// A name longer than the longest listed one has no bucket, and an empty name lands in bucket 0,
// which holds no entries. The returned pointer stays valid because the buckets do not change after
// the constructor.
const std::string* HtmlEntityTable::Find(std::string_view name) const {
    if (name.size() >= buckets.size()) return nullptr;
    for (const Entry& e : buckets[name.size()])
        if (e.name == name) return &e.text;
    return nullptr;
}

std::string HtmlDecode(const char* text, int length) {
    std::string out;
    if (text == nullptr || length <= 0) return out;
    const HtmlEntityTable& table = HtmlEntityTable::Instance();
    const std::string_view in(text, size_t(length));
    const size_t n = in.size();
    // A decoded reference is longer than its replacement (the four bytes of "&ne;" become three),
    // so the result fits in n bytes.
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        if (in[i] != '&') {
            out += in[i++];
            continue;
        }
        if (i + 1 == n) {
            out += '&';
            break;
        }
        const char next = in[i + 1];
        if (next == '&') {
            out += '&';
            // Steps over one '&' alone, since the second may open a reference: "&&amp;" gives
            // "&&".
            i += 1;
        } else if (next == ';') {
            out += "&;";
            i += 2;
        } else if (next == '#') {
            if (i + 2 == n) {
                out += "&#";
                break;
            }
            // Only a lower-case 'x' marks hexadecimal; "&#X41;" fails as a decimal number and is
            // copied.
            const bool hex = in[i + 2] == 'x';
            const size_t digits = i + (hex ? 3 : 2);
            const std::string_view prefix = in.substr(i, digits - i);
            size_t semi = std::string_view::npos;
            // At most nine digits may stand before the ';'. Nine hexadecimal digits are 36 bits,
            // which fits easily in the 64-bit value.
            for (size_t j = digits; j < n && j < digits + 10; ++j)
                if (in[j] == ';') {
                    semi = j;
                    break;
                }
            std::uint64_t value = 0;
            if (semi == std::string_view::npos || semi == digits ||
                !ParseNumber(in.substr(digits, semi - digits), hex ? 16 : 10, value) || value == 0) {
                // Copies just the "&#" or "&#x" and goes on at the digits, so a reference that
                // starts there is still decoded: "&#&lt;" gives "&#<".
                out += prefix;
                i = digits;
                continue;
            }
            // A value above U+1FFFFF adds nothing here, yet the whole reference is consumed.
            AppendCodePoint(out, value);
            i = semi + 1;
        } else {
            size_t semi = std::string_view::npos;
            // The furthest place for the ';' after the longest name: with i at 0 and seven
            // letters, index 8.
            const size_t limit = i + 1 + size_t(table.GetLongestName());
            for (size_t j = i + 1; j < n && j <= limit; ++j)
                if (in[j] == ';') {
                    semi = j;
                    break;
                }
            // With no ';' in reach the '&' is plain text. Scanning resumes right after it, so a
            // later '&' gets its own turn.
            if (semi == std::string_view::npos) {
                out += '&';
                i += 1;
                continue;
            }
            const std::string_view name = in.substr(i + 1, semi - i - 1);
            // An unknown name is copied with its '&' and ';' and skipped whole, along with an '&'
            // inside it, so "&lt &gt;" comes out unchanged.
            if (const std::string* replacement = table.Find(name))
                out += *replacement;
            else
                out += in.substr(i, semi - i + 1);
            i = semi + 1;
        }
    }
    return out;
}

}  // namespace qvbase
