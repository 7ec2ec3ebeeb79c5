#pragma once
#include <algorithm>
#include <cstdlib>

namespace kit {

struct Size {
    int cx = 0, cy = 0;
    constexpr Size() = default;
    constexpr Size(int cx, int cy) : cx(cx), cy(cy) {}
    bool IsEmpty() const { return cx <= 0 || cy <= 0; }
    bool operator==(const Size&) const = default;
    Size operator+(Size b) const { return {cx + b.cx, cy + b.cy}; }
    Size operator-(Size b) const { return {cx - b.cx, cy - b.cy}; }
    Size operator*(int k) const { return {cx * k, cy * k}; }
    Size operator/(int k) const { return {cx / k, cy / k}; }
};

struct Point {
    int x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(int x, int y) : x(x), y(y) {}
    bool operator==(const Point&) const = default;
    Point operator+(Point b) const { return {x + b.x, y + b.y}; }
    Point operator-(Point b) const { return {x - b.x, y - b.y}; }
    Point operator+(Size b) const { return {x + b.cx, y + b.cy}; }
    Point operator-(Size b) const { return {x - b.cx, y - b.cy}; }
    Point operator-() const { return {-x, -y}; }
    Point& operator+=(Point b) { x += b.x; y += b.y; return *this; }
    Point& operator-=(Point b) { x -= b.x; y -= b.y; return *this; }
    void Offset(int dx, int dy) { x += dx; y += dy; }
};

// Half-open rectangle: right and bottom are outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr Rect(Point p, Size sz) : left(p.x), top(p.y), right(p.x + sz.cx), bottom(p.y + sz.cy) {}
    constexpr Rect(Size sz) : Rect(0, 0, sz.cx, sz.cy) {}
    bool operator==(const Rect&) const = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    int GetWidth() const { return Width(); }
    int GetHeight() const { return Height(); }
    Size GetSize() const { return {Width(), Height()}; }
    Point TopLeft() const { return {left, top}; }
    Point TopRight() const { return {right, top}; }
    Point BottomLeft() const { return {left, bottom}; }
    Point BottomRight() const { return {right, bottom}; }
    Point CenterPoint() const { return {left + Width() / 2, top + Height() / 2}; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Contains(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool Intersects(const Rect& r) const {
        return !IsEmpty() && !r.IsEmpty() && r.left < right && r.right > left && r.top < bottom && r.bottom > top;
    }
    void Set(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetSize(Size sz) { right = left + sz.cx; bottom = top + sz.cy; }
    void Offset(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void Offset(Point p) { Offset(p.x, p.y); }
    Rect Offseted(int dx, int dy) const { Rect r = *this; r.Offset(dx, dy); return r; }
    Rect Offseted(Point p) const { return Offseted(p.x, p.y); }
    void Inflate(int d) { Inflate(d, d); }
    void Inflate(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void Deflate(int d) { Inflate(-d, -d); }
    void Deflate(int dx, int dy) { Inflate(-dx, -dy); }
    void Deflate(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    // Margins given as a Rect (left, top, right, bottom widths).
    void Deflate(const Rect& m) { Deflate(m.left, m.top, m.right, m.bottom); }
    void Inflate(const Rect& m) { Deflate(-m.left, -m.top, -m.right, -m.bottom); }
    Rect Inflated(int d) const { Rect r = *this; r.Inflate(d); return r; }
    Rect Deflated(int d) const { Rect r = *this; r.Deflate(d); return r; }
    Rect Deflated(int l, int t, int r, int b) const { Rect x = *this; x.Deflate(l, t, r, b); return x; }
    void Normalize() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // Intersection; empty rectangles stay empty.
    Rect operator&(const Rect& r) const {
        Rect x(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom));
        if (x.IsEmpty()) return Rect(x.left, x.top, x.left, x.top);
        return x;
    }
    // Smallest rectangle holding both; an empty operand is ignored.
    Rect operator|(const Rect& r) const {
        if (IsEmpty()) return r;
        if (r.IsEmpty()) return *this;
        return Rect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom));
    }
    Rect operator+(Point p) const { return Offseted(p); }
    Rect operator-(Point p) const { return Offseted(-p); }
};

inline Rect RectC(int x, int y, int cx, int cy) { return Rect(x, y, x + cx, y + cy); }

// A scale factor m/d for layout and text sizes; `n * zoom` rounds to the nearest integer.
struct Zoom {
    int m = 1, d = 1;
    constexpr Zoom() = default;
    constexpr Zoom(int m, int d) : m(m), d(d) {}
    bool operator==(const Zoom&) const = default;
    int operator*(int n) const {
        if (d == 0) return n;
        long long p = (long long)n * m;
        return int((p >= 0 ? p + d / 2 : p - d / 2) / d);
    }
};
inline int operator*(int n, Zoom z) { return z * n; }

}  // namespace kit
