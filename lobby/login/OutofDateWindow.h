#pragma once
// The notice in the corner of the screen that some game reminders have expired, with one button
// that opens the list of reminders. It closes by itself after 40 seconds.
#include <vector>
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/apps/AppTimer.h"

namespace lobby {

// "有%d条定时提醒已经过期，\n点击“点击查看”按钮查看详情" for n reminders.
std::string OutofDateText(int n);

class OutofDateWindow : public ctrls::NcWindow {
public:
    static constexpr int kWidth = 211;
    static constexpr int kHeight = 120;
    static constexpr int kLifeMs = 40000;

    explicit OutofDateWindow(const std::vector<AppTimer>& expired);
    ~OutofDateWindow() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }
    // Closes the window and deletes it once the event loop is back.
    void Dismiss();

    kit::Callback WhenView;

    kit::StaticText message;
    kit::Button viewButton;
};

}  // namespace lobby
