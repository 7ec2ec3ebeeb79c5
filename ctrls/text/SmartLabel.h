#pragma once
// A label that cuts its text to its size: one line ending in "..." when the text is too
// long, or as many lines as fit, the last one ending in "..." when text remains.
#include <functional>
#include <vector>
#include "kit/core/Value.h"
#include "kit/core/WString.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/draw/Font.h"

namespace ctrls {

class SmartLabel : public kit::Ctrl {
public:
    enum { ALIGN_LEFT = 1, ALIGN_CENTER = 3 };

    SmartLabel();
    void Paint(kit::Draw& w) override;
    void SetText(const kit::Value& v);

    // Splits text into the lines shown in a width x height area; widthOf measures one
    // character, lineHeight is the font height.
    static std::vector<kit::WString> BuildLines(const kit::WString& text, bool multiline, int width, int height,
                                                int lineHeight, const std::function<int(char16_t)>& widthOf);

    bool multiline = false;
    kit::WString text;
    kit::Font font;
    kit::Color ink;
    std::vector<kit::WString> lines;
    int alignment = ALIGN_LEFT;
};

}  // namespace ctrls
