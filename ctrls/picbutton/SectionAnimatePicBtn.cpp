#include "ctrls/picbutton/SectionAnimatePicBtn.h"
#include <algorithm>
#include "kit/draw/ChPaint.h"

namespace ctrls {

SectionAnimatePicBtn::SectionAnimatePicBtn() { Transparent(); }

void SectionAnimatePicBtn::AddSection(const kit::Image& img, int ms) { sections.push_back({img, ms}); }

// The repaint comes after the index moved, so each picture shows for the time of the one
// before it.
void SectionAnimatePicBtn::Advance() {
    if (sections.empty()) return;
    section = std::clamp(section, 0, int(sections.size()) - 1);
    int t = std::max(1, sections[section].ms);
    Refresh();
    section = (section + 1) % int(sections.size());
    section_timer.Set(t, [this] { Advance(); });
}

void SectionAnimatePicBtn::RestartSections() {
    section_timer.Kill();
    section = 0;
    Advance();
}

void SectionAnimatePicBtn::StopSections() { section_timer.Kill(); }

void SectionAnimatePicBtn::Play() {
    RestartSections();
    Show();
}

void SectionAnimatePicBtn::StopAndHide() {
    StopSections();
    Hide();
}

void SectionAnimatePicBtn::StopAndDisable() {
    StopSections();
    state = NO_BACKGROUND;
    Disable();
}

void SectionAnimatePicBtn::Paint(kit::Draw& w) {
    if (state == IDLE && !sections.empty()) {
        kit::ChPaint(w, kit::Rect(GetSize()), sections[section].img);
        return;
    }
    PaintButton(w);
}

void SectionAnimatePicBtn::MouseEnter(kit::Point p, kit::dword keyflags) {
    StopSections();
    AnimatePicButton::MouseEnter(p, keyflags);
}

void SectionAnimatePicBtn::MouseLeave() {
    AnimatePicButton::MouseLeave();
    RestartSections();
}

}  // namespace ctrls
