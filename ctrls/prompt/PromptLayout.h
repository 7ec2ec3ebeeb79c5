#pragma once
// Where the parts of a prompt go: the message-box rules of the kit with the prompt layout's
// margins, offsets, button size and alignment. Pure arithmetic on measured sizes.
#include <functional>
#include <vector>
#include "kit/core/Geom.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

// The buttons' alignment (0 centred, 1 right-aligned), offsets added to every button's place,
// the gap between buttons (-1: half the font height) and the button size before layout zoom.
struct PromptLayout {
    int mode = 1;
    int x = 0, y = 0;
    int spacing = -1;
    kit::Size button = kit::Size(72, 24);
};

struct PromptMeasures {
    int font_cy = 0;                          // f: the standard font's height
    kit::Size button;                         // the button size after layout zoom
    std::vector<int> label_widths;            // one per present button
    kit::Size icon;                           // 0 x 0 without an icon
    int text_width = 0;                       // the text's natural width
    std::function<int(int)> text_height;      // its height laid out at a width
    std::function<int(int)> second_height;    // the second text's, when there is one
    int scroll_bar = 0;                       // a scroll bar's width
    int width = 0;                            // asked for; 0 automatic
    int min_width = 0, max_width = 580;
    kit::Rect margins;                        // extra left, top, right, bottom
    PromptLayout layout;
    bool remember = false;                    // with the remember check box
    kit::Size extra_image;                    // a picture below the text
    kit::Point icon_offset, text_offset;
};

struct PromptPlan {
    kit::Size size;                           // the whole window, caption band included
    int button_width = 0;
    kit::Rect icon, text;
    std::vector<kit::LogPos> buttons;
    kit::LogPos check, extra_image, second_text;
};

// The modal prompt's rules.
PromptPlan PlanModalPrompt(const PromptMeasures& m);
// The modeless notice's: no scroll-bar room below the width limit of 550, three font heights
// beside an icon, and the optional second text below the first.
PromptPlan PlanModelessPrompt(const PromptMeasures& m);

}  // namespace ctrls
