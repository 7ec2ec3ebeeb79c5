#pragma once
// An animated picture button that plays a cycle of pictures while the mouse is away.
#include <vector>
#include "ctrls/picbutton/AnimatePicButton.h"
#include "kit/core/TimeCallback.h"

namespace ctrls {

class SectionAnimatePicBtn : public AnimatePicButton {
public:
    SectionAnimatePicBtn();

    void Paint(kit::Draw& w) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;

    // A picture shown for ms milliseconds in the cycle.
    void AddSection(const kit::Image& img, int ms);
    void RestartSections();
    void StopSections();
    void Play();
    void StopAndHide();
    void StopAndDisable();

    int GetSection() const { return section; }
    int GetSectionCount() const { return int(sections.size()); }
    bool IsPlaying() const { return section_timer.Exists(); }

private:
    void Advance();

    struct Section {
        kit::Image img;
        int ms;
    };
    std::vector<Section> sections;
    int section = 0;
    kit::TimeCallback section_timer;
};

}  // namespace ctrls
