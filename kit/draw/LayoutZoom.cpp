/*
 * Scales layout lengths by actual / designed, with one ratio per axis held in process-wide
 * atomics.
 */
#include "kit/draw/LayoutZoom.h"
#include <atomic>

namespace kit {
namespace {

std::atomic<int> designed_x{1}, designed_y{1}, actual_x{1}, actual_y{1};

// The product is taken in long long so it cannot overflow; the division truncates: 15 at 7 / 4
// gives 105 / 4 = 26.
int Scale(int v, int actual, int designed) { return int((long long)v * actual / designed); }

}  // namespace

void SetLayoutZoom(Size designed, Size actual) {
    if (designed.cx <= 0 || designed.cy <= 0 || actual.cx <= 0 || actual.cy <= 0) return;
    designed_x = designed.cx;
    designed_y = designed.cy;
    actual_x = actual.cx;
    actual_y = actual.cy;
}

int HorzLayoutZoom(int cx) { return Scale(cx, actual_x, designed_x); }
int VertLayoutZoom(int cy) { return Scale(cy, actual_y, designed_y); }

}  // namespace kit
