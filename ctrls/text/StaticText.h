#pragma once
// The kit's static text painted in the colours of a TextStyle that the skin fills.
#include "ctrls/text/TextStyle.h"
#include "kit/ctrls/StaticText.h"

namespace ctrls {

class StaticText : public kit::StaticText {
public:
    StaticText();
    void Paint(kit::Draw& w) override;

    // Keeps the address: the skin refills the record in place.
    void SetStyle(const TextStyle* s);
    const TextStyle* GetStyle() const { return style; }

protected:
    kit::Color TextInk() const override { return ink; }

    const TextStyle* style;
};

}  // namespace ctrls
