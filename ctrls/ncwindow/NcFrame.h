#pragma once
// Paints a custom frame: the background look, the logo and the caption with its soft shadow.
#include "ctrls/ncwindow/NcCtrlBase.h"
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace ctrls {

// r and cache are not used; the frame covers the window rectangle (0, 0, size).
void PaintNcFrame(const NcCtrlBase::Style* style, const kit::String& caption, bool focus, const kit::Rect& window_rect,
                  kit::Size size, kit::Draw& w, const kit::Rect& r, kit::Image* cache);

// The background image made opaque for ring shadows: colours divided by their alpha, alpha
// 255, fully transparent pixels mid grey; hot spots kept.
kit::Image MakeOpaqueBackground(const kit::Image& img);

}  // namespace ctrls
