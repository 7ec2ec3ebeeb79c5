#include "base/util/InfoShape.h"

#include <algorithm>

namespace qvbase {
namespace {

// The reader's white space: ASCII only.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// One line as the reader walks it: it stops at the line's first NUL.
class Line {
public:
    explicit Line(std::string_view text) : text(text.substr(0, std::min(text.find('\0'), text.size()))) {}
    char Peek() const { return at < text.size() ? text[at] : '\0'; }
    void Next() { ++at; }
    void SkipSpace() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }
    bool AtEnd() {
        SkipSpace();
        return Peek() == '\0' || Peek() == ';';
    }
    // A bare word runs to white space, ';' or the end.
    void SkipWord() {
        while (at < text.size() && !IsSpace(text[at]) && text[at] != ';') ++at;
    }
    // A quoted text from its opening quote; false when it has no closing quote.
    bool SkipQuoted() {
        Next();
        bool escaped = false;
        while (at < text.size() && (escaped || text[at] != '"')) {
            escaped = !escaped && text[at] == '\\';
            ++at;
        }
        if (at >= text.size()) return false;
        Next();
        return true;
    }

private:
    std::string_view text;
    size_t at = 0;
};

enum class Expect { Key, Data, Continuation };

// After a quoted data text: a trailing '\' continues it on the next line.
bool QuotedData(Line& line, Expect& expect) {
    if (!line.SkipQuoted()) return false;
    line.SkipSpace();
    if (line.Peek() != '\\') {
        expect = Expect::Key;
        return true;
    }
    line.Next();
    if (!line.AtEnd()) return false;
    expect = Expect::Continuation;
    return true;
}

}  // namespace

InfoShape ScanInfoShape(std::string_view text) {
    InfoShape shape;
    Expect expect = Expect::Key;
    int depth = 0;
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = std::min(text.find('\n', pos), text.size());
        Line line(text.substr(pos, end - pos));
        pos = end + 1;
        line.SkipSpace();
        if (line.Peek() == '#') {
            shape.directive = true;
            continue;
        }
        while (!line.AtEnd()) {
            char c = line.Peek();
            if (expect != Expect::Continuation && (c == '{' || c == '}')) {
                line.Next();
                depth = c == '{' ? depth + 1 : std::max(0, depth - 1);
                shape.depth = std::max(shape.depth, depth);
                expect = Expect::Key;
            } else if (expect == Expect::Key) {
                if (c == '"') {
                    if (!line.SkipQuoted()) return shape;
                    line.SkipSpace();
                    if (line.Peek() == '\\') return shape;
                } else {
                    line.SkipWord();
                }
                expect = Expect::Data;
            } else if (c == '"') {
                if (!QuotedData(line, expect)) return shape;
            } else if (expect == Expect::Data) {
                line.SkipWord();
                expect = Expect::Key;
            } else {
                return shape;  // a continuation must be quoted
            }
        }
        if (expect == Expect::Data) expect = Expect::Key;
    }
    return shape;
}

}  // namespace qvbase
