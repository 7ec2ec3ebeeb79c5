#include "base/util/InfoWriter.h"

#include <boost/property_tree/ptree.hpp>

#include "base/util/InfoShape.h"

namespace qvbase {
namespace {

namespace pt = boost::property_tree;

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

bool WriteInfoText(const pt::ptree& tree, std::string& out) {
    if (!NestsWithin(tree, kMaxInfoNesting)) return false;
    std::string text;
    WriteChildren(tree, 0, text);
    out = std::move(text);
    return true;
}

}  // namespace qvbase
