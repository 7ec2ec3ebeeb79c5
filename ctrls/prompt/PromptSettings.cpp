#include "ctrls/prompt/PromptSettings.h"
#include "kit/ctrls/ChStyle.h"
#include "skin/loader/SkinDataLoader.h"

namespace ctrls {

namespace {

enum { EXCLAMATION, INFORMATION, QUESTION, ERROR, ICON_COUNT };

kit::Image& Icon(int i) {
    static kit::Image icons[ICON_COUNT];
    return icons[i];
}

kit::Image SkinIcon(int i, const char* name) {
    kit::Image& icon = Icon(i);
    if (icon.IsEmpty()) icon = skin::GetSkinLoader()->GetImage(name);
    return icon;
}

// Registered like a style record, so a reset of the looks empties the pictures.
struct Pictures : kit::ChStyle<Pictures> {
    kit::Image img[4];
};

void ClearPictures(Pictures& p) {
    for (kit::Image& img : p.img) img = kit::Image();
}

Pictures& GetPictures() { return kit::ChStyleInstance<Pictures, ClearPictures>(); }

}  // namespace

PromptSettings& GetPromptSettings() {
    static PromptSettings* s = new PromptSettings;   // used until exit, also by late windows
    return *s;
}

void PromptSetDefaultButton(int index) { GetPromptSettings().default_button = index; }
void PromptSetTextColor(kit::Color c) { GetPromptSettings().text_color = c; }
void PromptSetLabelOffset(kit::Point p) { GetPromptSettings().label_offset = p; }
void PromptSetMargins(const kit::Rect& r) { GetPromptSettings().margins = r; }
void PromptSetTextOffset(kit::Point p) { GetPromptSettings().text_offset = p; }
void PromptSetIcon2Offset(kit::Point p) { GetPromptSettings().icon_offset2 = p; }
void PromptSetNoFocusFrame() { GetPromptSettings().no_focus_frame = true; }
void PromptSetLayout(const PromptLayout& layout) { GetPromptSettings().layout = layout; }
void PromptSetDefaultTitle(const kit::String& title) { GetPromptSettings().default_title = title; }
void PromptSetDialogSkin(const kit::String& name) { GetPromptSettings().dialog_skin = name; }
void PromptSetButtonSkin(const kit::String& name) { GetPromptSettings().button_skin = name; }

void PromptSetWidthLimits(int min_width, int max_width) {
    GetPromptSettings().min_width = min_width;
    GetPromptSettings().max_width = max_width;
}

void PromptSetTextFilter(std::function<kit::String(const kit::String&)> filter) {
    GetPromptSettings().text_filter = std::move(filter);
}

void PromptSetIcons(const kit::Image& exclamation, const kit::Image& information, const kit::Image& question,
                    const kit::Image& error, kit::Point offset) {
    const kit::Image* given[ICON_COUNT] = {&exclamation, &information, &question, &error};
    for (int i = 0; i < ICON_COUNT; ++i)
        if (!given[i]->IsEmpty()) Icon(i) = *given[i];
    GetPromptSettings().icon_offset = offset;
}

kit::Image PromptExclamationIcon() { return SkinIcon(EXCLAMATION, "image_exclamation"); }
kit::Image PromptInformationIcon() { return SkinIcon(INFORMATION, "image_information"); }
kit::Image PromptQuestionIcon() { return SkinIcon(QUESTION, "image_question"); }
kit::Image PromptErrorIcon() { return SkinIcon(ERROR, "image_error"); }

const kit::Image& PromptPicture(int i) {
    static const kit::Image none;
    return i >= 1 && i <= 4 ? GetPictures().img[i - 1] : none;
}

void PromptSetPicture(int i, const kit::Image& img) {
    if (i >= 1 && i <= 4) GetPictures().img[i - 1] = img;
}

}  // namespace ctrls
