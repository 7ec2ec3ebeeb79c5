/*
 * Draws the image control's frames and placeholders in code and hands them out through one shared
 * list. Get() builds that list on first use, and Register enters the same list under a name, so a
 * picture replaced through Set is seen by later lookups.
 */
#include "ctrls/urlimage/PicFrameImgs.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

namespace ctrls {

namespace {

// A 12 x 12 frame: a one-pixel edge and a white one inside, around a clear centre; its hot
// spot makes the three-pixel border fixed and the centre stretch.
kit::Image Frame(kit::Color edge) {
    kit::ImageDraw iw(kit::Size(12, 12));
    iw.DrawRect(0, 0, 12, 12, edge);
    iw.DrawRect(1, 1, 10, 10, kit::White());
    iw.DrawRect(2, 2, 8, 8, kit::Color(235, 235, 235));
    kit::Image img = iw;
    kit::ImageBuffer b(12, 12);
    // Clears columns and rows 3 to 8, leaving a border three pixels wide: the edge, the white line
    // and a light grey one.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) b[y][x] = x >= 3 && x < 9 && y >= 3 && y < 9 ? kit::RGBA() : img[y][x];
    b.SetHotSpot(kit::Point(3, 3));
    return kit::Image(b);
}

kit::Image Waiting(bool round) {
    kit::ImageDraw iw(kit::Size(30, 30));
    kit::Color paper(225, 228, 232), mark(170, 176, 184);
    if (round) {
        iw.DrawEllipse(kit::RectC(0, 0, 30, 30), paper);
        iw.DrawEllipse(kit::RectC(10, 6, 10, 10), mark);
        // Reaches down to y 34 in a picture 30 high, so its lower part is cut off.
        iw.DrawEllipse(kit::RectC(5, 18, 20, 16), mark);
    } else {
        iw.DrawRect(0, 0, 30, 30, paper);
        iw.DrawRect(6, 8, 18, 14, mark);
        iw.DrawRect(8, 10, 14, 10, paper);
        iw.DrawRect(10, 14, 10, 5, mark);
    }
    return iw;
}

}  // namespace

kit::Iml& PicFrameImgs::Get() {
    // The names stand in the order of the enum, since the index picks the picture. The list is
    // never deleted, so it outlasts other static objects.
    static kit::Iml* list = new kit::Iml({"pic0", "pic1", "waiting", "waiting2"}, [](int i) {
        switch (i) {
        case PIC0: return Frame(kit::Color(200, 200, 200));
        case PIC1: return Frame(kit::Color(51, 153, 255));
        case WAITING: return Waiting(false);
        default: return Waiting(true);
        }
    });
    return *list;
}

void PicFrameImgs::Register() { kit::Register("PicFrameImgs", Get()); }

}  // namespace ctrls
