#include "base/info/InfoText.h"

#include <boost/property_tree/ptree.hpp>

namespace qvbase {
namespace {

namespace pt = boost::property_tree;

// The reader's idea of a blank: ASCII white space only.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void SkipBlanks(const char*& p) {
    while (IsBlank(*p)) ++p;
}

// A word ends at a blank, a comment or the end of the line.
void SkipWord(const char*& p) {
    while (*p && !IsBlank(*p) && *p != ';') ++p;
}

// A quoted text from its opening quote; false when the line ends first. With continuation, the
// text may be followed by a '\' that carries the value on to the next line.
bool SkipQuoted(const char*& p, bool* continues) {
    ++p;
    bool escaped = false;
    while (*p && (escaped || *p != '"')) {
        escaped = !escaped && *p == '\\';
        ++p;
    }
    if (*p != '"') return false;
    ++p;
    SkipBlanks(p);
    if (*p != '\\') {
        if (continues) *continues = false;
        return true;
    }
    if (!continues) return false;
    ++p;
    SkipBlanks(p);
    *continues = true;
    return *p == '\0' || *p == ';';
}

// Follows the reader's states over one text: a key, then its value, then perhaps a value
// continued on the next line; "{" opens the block of the last key, "}" closes one.
class ShapeScanner {
public:
    InfoShape Scan(std::string_view text) {
        size_t start = 0;
        while (start <= text.size() && !broken) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            // The reader sees each line up to its first NUL byte.
            std::string line(text.substr(start, end - start));
            if (!ScanLine(line.c_str())) break;
            start = end + 1;
        }
        return shape;
    }

private:
    enum class State { Key, Data, DataContinued };

    // False when the reader would stop here.
    bool ScanLine(const char* p) {
        SkipBlanks(p);
        if (*p == '#') {
            shape.directive = true;
            return false;
        }
        for (;;) {
            SkipBlanks(p);
            if (*p == '\0' || *p == ';') {
                if (state == State::Data) state = State::Key;
                return true;
            }
            if (!Step(p)) {
                broken = true;
                return false;
            }
        }
    }

    bool Step(const char*& p) {
        if (state == State::DataContinued) {
            bool continues = false;
            if (*p != '"' || !SkipQuoted(p, &continues)) return false;
            state = continues ? State::DataContinued : State::Key;
            return true;
        }
        if (*p == '{') {
            if (state == State::Key && !hasNode) return false;
            ++p;
            Open();
            return true;
        }
        if (*p == '}') {
            ++p;
            if (depth == 0) return false;
            --depth;
            hasNode = false;
            state = State::Key;
            return true;
        }
        if (state == State::Key) {
            if (*p == '"' ? !SkipQuoted(p, nullptr) : (SkipWord(p), false)) return false;
            hasNode = true;
            state = State::Data;
            return true;
        }
        bool continues = false;
        if (*p == '"') {
            if (!SkipQuoted(p, &continues)) return false;
        } else {
            SkipWord(p);
        }
        state = continues ? State::DataContinued : State::Key;
        return true;
    }

    void Open() {
        ++depth;
        if (depth > shape.deepest) shape.deepest = depth;
        hasNode = false;
        state = State::Key;
    }

    InfoShape shape;
    State state = State::Key;
    int depth = 0;
    bool hasNode = false;  // a key was read that a "{" may open
    bool broken = false;
};

// Whether the reader takes the text back as it stands when it is written bare.
bool IsBare(const std::string& s) {
    if (s.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(s[0]);
    // '#' starts a directive line; these bytes could be taken for a byte-order mark.
    if (first == '#' || first == 0xEF || first == 0xFE || first == 0xFF) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7F || c == '{' || c == '}' || c == '"' || c == ';' || c == '\\') return false;
    return true;
}

void AppendText(std::string& out, const std::string& s) {
    if (IsBare(s)) {
        out += s;
        return;
    }
    out += '"';
    for (char c : s) {
        switch (c) {
            case '\0': out += "\\0"; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    out += '"';
}

// True when no block below node nests deeper than levels; never looks further down than that.
bool NestsWithin(const pt::ptree& node, int levels) {
    for (const auto& entry : node) {
        if (entry.second.empty()) continue;
        if (levels == 0 || !NestsWithin(entry.second, levels - 1)) return false;
    }
    return true;
}

void WriteChildren(const pt::ptree& node, int level, std::string& out) {
    const std::string indent(size_t(level) * 4, ' ');
    for (const auto& [name, child] : node) {
        out += indent;
        AppendText(out, name);
        if (!child.data().empty() || child.empty()) {
            out += ' ';
            AppendText(out, child.data());
        }
        out += '\n';
        if (child.empty()) continue;
        out += indent + "{\n";
        WriteChildren(child, level + 1, out);
        out += indent + "}\n";
    }
}

}  // namespace

InfoShape ScanInfoText(std::string_view text) { return ShapeScanner().Scan(text); }

bool IsAcceptableInfoText(std::string_view text) {
    InfoShape shape = ScanInfoText(text);
    return !shape.directive && shape.deepest <= kMaxInfoNesting;
}

bool WriteInfoText(const pt::ptree& tree, std::string& out) {
    if (!NestsWithin(tree, kMaxInfoNesting)) return false;
    std::string text;
    WriteChildren(tree, 0, text);
    out = std::move(text);
    return true;
}

}  // namespace qvbase
