#pragma once
// The notice shown once after the program was updated: the new version with the release
// notes below. It stays on top and closes itself after 40 seconds.
#include <string>
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/richtext/RichTextView.h"

namespace lobby {

class UpdatePromptWnd : public ctrls::NcWindow {
public:
    // notes: QTF paragraphs; version: the version text. The caller opens the window.
    UpdatePromptWnd(const std::string& notes, const std::string& version);
    ~UpdatePromptWnd() override;
    kit::Size GetStdSize() const override { return kit::Size(width, height); }

    // Shows qtf and sizes the window to it: its height as shown, plus 40, kept within 50 and 500.
    int FitToText(const kit::String& qtf);
    // The window height for a text height.
    static int HeightFor(int text_height);

    static constexpr int kCloseAfterMs = 40000;

    int height = 0;
    int width = 345;
    kit::RichTextCtrl text;
};

}  // namespace lobby
