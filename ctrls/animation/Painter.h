#pragma once
// Painting that follows an animation: a control hands part of its painting to a painter.
namespace kit {
class Draw;
struct Rect;
}

namespace ctrls {

class Painter {
public:
    virtual ~Painter() = default;
    virtual void Paint(kit::Draw& w, const kit::Rect& r) = 0;
};

// A control that keeps a painter and calls it while it paints. It is handed null when the
// painter goes away.
class WithPainterBase {
public:
    virtual ~WithPainterBase() = default;
    virtual void SetPainter(Painter* painter) = 0;
};

// A control that paints through a painter only between BeginTwin and EndTwin.
class WithTwinBase {
public:
    virtual ~WithTwinBase() = default;
    virtual void BeginTwin(Painter* painter) = 0;
    virtual void EndTwin() = 0;
};

}  // namespace ctrls
