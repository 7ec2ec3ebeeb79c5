#pragma once
// The process-wide prompt settings: titles, skin node names, layout, colours, the icons and
// the button pictures. The live program keeps the initial values; the setters change them.
#include <functional>
#include "ctrls/prompt/PromptLayout.h"
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace ctrls {

struct PromptSettings {
    kit::String default_title = "澜星桌面";
    kit::String dialog_skin = "window_prompt";
    kit::String button_skin = "prompt_button";
    int min_width = 0, max_width = 580;
    kit::Image extra_image;                   // centred below the text
    kit::Point icon_offset, icon_offset2, text_offset;
    kit::Point label_offset = kit::Point(3, 3);
    kit::Color text_color = kit::Color(0, 0, 0);
    PromptLayout layout;
    kit::Rect margins;
    int default_button = 0;                   // 1 to 3; 0 automatic
    bool no_focus_frame = false;
    bool second_returns_2 = false;
    std::function<kit::String(const kit::String&)> text_filter;
};

PromptSettings& GetPromptSettings();

void PromptSetDefaultButton(int index);
void PromptSetTextColor(kit::Color c);
void PromptSetLabelOffset(kit::Point p);
void PromptSetMargins(const kit::Rect& r);
void PromptSetTextOffset(kit::Point p);
void PromptSetIcon2Offset(kit::Point p);
void PromptSetNoFocusFrame();
void PromptSetLayout(const PromptLayout& layout);
void PromptSetDefaultTitle(const kit::String& title);
void PromptSetDialogSkin(const kit::String& name);
void PromptSetButtonSkin(const kit::String& name);
void PromptSetWidthLimits(int min_width, int max_width);
void PromptSetTextFilter(std::function<kit::String(const kit::String&)> filter);
// Each icon only when not empty.
void PromptSetIcons(const kit::Image& exclamation, const kit::Image& information, const kit::Image& question,
                    const kit::Image& error, kit::Point offset);

// The skin's "image_exclamation", "image_information", "image_question" and "image_error",
// kept once found.
kit::Image PromptExclamationIcon();
kit::Image PromptInformationIcon();
kit::Image PromptQuestionIcon();
kit::Image PromptErrorIcon();

// Button pictures 1 (yes), 2 (no), 3 (abort), 4 (retry); emptied whenever the kit resets its looks.
const kit::Image& PromptPicture(int i);
void PromptSetPicture(int i, const kit::Image& img);

}  // namespace ctrls
