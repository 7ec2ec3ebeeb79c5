#pragma once
// The skin's icon glyphs: line drawings on a 16-unit grid, stroked with round caps, so one
// glyph serves a 9-pixel close mark and a 48-pixel status picture alike.
#include "Canvas.h"

namespace art {

enum class G {
    Close, Max, Min, Restore, Menu, Plus, Minus, Check, CheckBold,
    ChevronUp, ChevronDown, ChevronLeft, ChevronRight, DoubleUp,
    TriUp, TriDown, TriLeft, TriRight,
    Home, Back, Forward, Reload, Fit, PopOut, PopIn, SoundOn, SoundOff, Clock, Wrench,
    Shortcut, Search, User, Users, AddUser, Gear, Help, Bubble, Shield, Flame, Pencil,
    Pad, Card, Desktop, Info, Warn, Error, BrokenImage, Logo, Dots, Feed, Eye
};

// Draws glyph g centred at (cx, cy), size pixels across, in colour c with a stroke of lw
// pixels (filled parts ignore lw).
void DrawGlyph(Canvas& cv, G g, double cx, double cy, double size, const Rgb& c, double lw);

// The round spinner: 12 spokes, the brightest at step.
void DrawSpinner(Canvas& cv, double cx, double cy, double r, int step, const Rgb& c);

}  // namespace art
