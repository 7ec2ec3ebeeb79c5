#pragma once
// The kit's control: a node of the control tree, painted by the kit, fed by its top window.
#include <cstdint>
#include <memory>
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/Geom.h"
#include "kit/core/Null.h"
#include "kit/core/Ptr.h"
#include "kit/core/String.h"
#include "kit/core/Value.h"
#include "kit/ctrl/Keys.h"
#include "kit/image/Image.h"
#include "kit/native/WindowTypes.h"

namespace kit {

class Draw;
class CtrlFrame;
class TopWindow;
class HostWindow;
class HostEvents;
struct HostWindowOptions;

struct LinkTable;

class Ctrl : public Pte<Ctrl> {
public:
    enum PlacementConstants {
        CENTER = 0, LEFT = 1, RIGHT = 2, SIZE = 3, TOP = 1, BOTTOM = 2,
        MINSIZE = -16380, MAXSIZE = -16381, STDSIZE = -16382,
    };

    // One axis of a logical position: an alignment and two numbers. The default is "not set"
    // (SIZE with both numbers -1: one pixel beyond each edge).
    class Logc {
    public:
        Logc() = default;
        Logc(int align, int a, int b) : align(align), a(a), b(b) {}
        int GetAlign() const { return align; }
        int GetA() const { return a; }
        int GetB() const { return b; }
        void SetAlign(int v) { align = v; }
        void SetA(int v) { a = v; }
        void SetB(int v) { b = v; }
        bool IsEmpty() const { return align == SIZE && a == -1 && b == -1; }
        bool operator==(const Logc&) const = default;

    private:
        int align = SIZE, a = -1, b = -1;
    };

    struct LogPos {
        Logc x, y;
        LogPos() = default;
        LogPos(Logc x, Logc y) : x(x), y(y) {}
        bool operator==(const LogPos&) const = default;
    };

    static Logc PosLeft(int pos, int size) { return Logc(LEFT, pos, size); }
    static Logc PosRight(int pos, int size) { return Logc(RIGHT, pos, size); }
    static Logc PosTop(int pos, int size) { return Logc(TOP, pos, size); }
    static Logc PosBottom(int pos, int size) { return Logc(BOTTOM, pos, size); }
    static Logc PosSize(int lpos, int rpos) { return Logc(SIZE, lpos, rpos); }
    static Logc PosCenter(int size, int delta) { return Logc(CENTER, delta, size); }
    static Logc PosCenter(int size) { return Logc(CENTER, 0, size); }

    // Resolves one axis inside an area of length n; std is the control's size on that axis
    // for STDSIZE/MINSIZE/MAXSIZE.
    static void ResolveLogc(Logc pos, int n, int std_size, int& low, int& high);

    enum MouseEvents {
        BUTTON = 0x0F, ACTION = 0xFF0,
        MOUSEENTER = 0x10, MOUSEMOVE = 0x20, MOUSELEAVE = 0x30, CURSORIMAGE = 0x40, MOUSEWHEEL = 0x50,
        DOWN = 0x80, UP = 0x90, DOUBLE = 0xa0, REPEAT = 0xb0, DRAG = 0xc0, HOLD = 0xd0, TRIPLE = 0xe0,
        MIDDLE = 3,
        LEFTDOWN = LEFT | DOWN, LEFTUP = LEFT | UP, LEFTDOUBLE = LEFT | DOUBLE, LEFTDRAG = LEFT | DRAG,
        LEFTREPEAT = LEFT | REPEAT, LEFTHOLD = LEFT | HOLD, LEFTTRIPLE = LEFT | TRIPLE,
        RIGHTDOWN = RIGHT | DOWN, RIGHTUP = RIGHT | UP, RIGHTDOUBLE = RIGHT | DOUBLE,
        RIGHTDRAG = RIGHT | DRAG,
        MIDDLEDOWN = MIDDLE | DOWN, MIDDLEUP = MIDDLE | UP, MIDDLEDOUBLE = MIDDLE | DOUBLE,
    };

    // Reasons given to State().
    enum StateReason {
        FOCUS = 10, ACTIVATE = 11, DEACTIVATE = 12, SHOW = 13, ENABLE = 14, EDITABLE = 15,
        OPEN = 16, CLOSE = 17, DESTROY = 18, POSITION = 100, LAYOUTPOS = 101,
    };

    enum BackPaintMode { NOBACKPAINT, FULLBACKPAINT, TRANSPARENTBACKPAINT, EXCLUDEPAINT };

    Ctrl();
    virtual ~Ctrl();
    Ctrl(const Ctrl&) = delete;
    Ctrl& operator=(const Ctrl&) = delete;

    // --- virtual operations ---
    virtual void Paint(Draw& w);
    // Paints frames, the control and its children; clip is in the control's coordinates.
    virtual void CtrlPaint(Draw& w, const Rect& clip);
    virtual void Layout();
    virtual void State(int reason);
    virtual void CancelMode();

    virtual Image MouseEvent(int event, Point p, int zdelta, dword keyflags);
    virtual Image FrameMouseEvent(int event, Point p, int zdelta, dword keyflags);
    virtual void ChildMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags);
    virtual void ChildFrameMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags);
    virtual void MouseEnter(Point p, dword keyflags);
    virtual void MouseMove(Point p, dword keyflags);
    virtual void MouseLeave();
    virtual void MouseWheel(Point p, int zdelta, dword keyflags);
    virtual void LeftDown(Point p, dword keyflags);
    virtual void LeftUp(Point p, dword keyflags);
    virtual void LeftDouble(Point p, dword keyflags);
    virtual void LeftDrag(Point p, dword keyflags);
    virtual void RightDown(Point p, dword keyflags);
    virtual void RightUp(Point p, dword keyflags);
    virtual void RightDouble(Point p, dword keyflags);
    virtual void MiddleDown(Point p, dword keyflags);
    virtual void MiddleUp(Point p, dword keyflags);
    virtual Image CursorImage(Point p, dword keyflags);

    virtual bool Key(dword key, int count);
    virtual bool HotKey(dword key);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void ChildGotFocus();
    virtual void ChildLostFocus();
    virtual void ChildAdded(Ctrl* child);
    virtual void ChildRemoved(Ctrl* child);

    virtual Size GetMinSize() const;
    virtual Size GetStdSize() const;
    virtual Size GetMaxSize() const;

    virtual void SetData(const Value& data);
    virtual Value GetData() const;

    // After the control's native window was created (top-level controls only).
    virtual void NcCreate();
    // Messages addressed to the control's native window: posted and copy-data records from
    // other processes, and the kit's own notices (WM_MOVE, WM_SHOWWINDOW, WM_SETTEXT, WM_PAINT).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // --- tree ---
    void AddChild(Ctrl* child);
    void AddChild(Ctrl* child, Ctrl* insert_after);
    void AddChildBefore(Ctrl* child, Ctrl* insert_before);
    void RemoveChild(Ctrl* child);
    void Remove();
    Ctrl& Add(Ctrl& child) { AddChild(&child); return *this; }
    Ctrl& operator<<(Ctrl& child) { return Add(child); }
    Ctrl* GetParent() const { return parent; }
    Ctrl* GetFirstChild() const { return first_child; }
    Ctrl* GetLastChild() const { return last_child; }
    Ctrl* GetNext() const { return next; }
    Ctrl* GetPrev() const { return prev; }
    int GetChildCount() const;
    bool HasChild(const Ctrl* c) const { return c && c->parent == this; }
    bool IsChild() const { return parent != nullptr; }
    int GetChildIndex(const Ctrl* child) const;  // -1 when not a child
    Ctrl* GetIndexChild(int i) const;
    bool HasChildDeep(const Ctrl* c) const;
    Ctrl* GetTopCtrl();
    const Ctrl* GetTopCtrl() const;
    TopWindow* GetTopWindow();
    // The window this control's top window was opened over (pop-ups), or null.
    Ctrl* GetOwner() const;
    bool InFrame() const { return inframe; }
    // Frame children sit in the frame area, positioned against the whole rectangle.
    Ctrl& AddFrameChild(Ctrl& child);

    // --- placement ---
    Ctrl& SetPos(LogPos p, bool inframe_ = false);
    Ctrl& SetPos(Logc x, Logc y) { return SetPos(LogPos(x, y)); }
    Ctrl& SetPosX(Logc x);
    Ctrl& SetPosY(Logc y);
    LogPos GetPos() const { return pos; }
    Ctrl& SetRect(const Rect& r);
    Ctrl& SetRect(int x, int y, int cx, int cy) { return SetRect(RectC(x, y, cx, cy)); }
    Ctrl& SetRectX(int x, int cx);
    Ctrl& SetRectY(int y, int cy);
    Ctrl& LeftPos(int a, int size = STDSIZE) { return SetPosX(PosLeft(a, size)); }
    Ctrl& RightPos(int a, int size = STDSIZE) { return SetPosX(PosRight(a, size)); }
    Ctrl& TopPos(int a, int size = STDSIZE) { return SetPosY(PosTop(a, size)); }
    Ctrl& BottomPos(int a, int size = STDSIZE) { return SetPosY(PosBottom(a, size)); }
    Ctrl& HSizePos(int a = 0, int b = 0) { return SetPosX(PosSize(a, b)); }
    Ctrl& VSizePos(int a = 0, int b = 0) { return SetPosY(PosSize(a, b)); }
    Ctrl& SizePos() { return HSizePos().VSizePos(); }
    Ctrl& HCenterPos(int size = STDSIZE, int delta = 0) { return SetPosX(PosCenter(size, delta)); }
    Ctrl& VCenterPos(int size = STDSIZE, int delta = 0) { return SetPosY(PosCenter(size, delta)); }
    Ctrl& LeftPosZ(int a, int size = STDSIZE) { return LeftPos(HZoom(a), HZoom(size)); }
    Ctrl& RightPosZ(int a, int size = STDSIZE) { return RightPos(HZoom(a), HZoom(size)); }
    Ctrl& TopPosZ(int a, int size = STDSIZE) { return TopPos(VZoom(a), VZoom(size)); }
    Ctrl& BottomPosZ(int a, int size = STDSIZE) { return BottomPos(VZoom(a), VZoom(size)); }
    Ctrl& HSizePosZ(int a = 0, int b = 0) { return HSizePos(HZoom(a), HZoom(b)); }
    Ctrl& VSizePosZ(int a = 0, int b = 0) { return VSizePos(VZoom(a), VZoom(b)); }
    Ctrl& HCenterPosZ(int size = STDSIZE, int delta = 0) { return HCenterPos(HZoom(size), HZoom(delta)); }
    Ctrl& VCenterPosZ(int size = STDSIZE, int delta = 0) { return VCenterPos(VZoom(size), VZoom(delta)); }
    // Layout zoom: sizes designed for the standard font scaled to the font in use.
    static int HZoom(int cx);
    static int VZoom(int cy);
    static void SetLayoutZoom(Size numerator, Size denominator);

    // The rectangle in the parent's view (a top control: on the screen).
    Rect GetRect() const { return rect; }
    // The view (inside the frames), in the control's own coordinates.
    Rect GetView() const;
    Size GetSize() const { return GetView().GetSize(); }
    Rect GetScreenRect() const;
    Rect GetScreenView() const;
    Rect GetVisibleScreenRect() const;
    // Re-runs frame and child layout (and Layout) now.
    void SyncLayout();
    // Lays out the control and everything inside it again, outermost first (frames, children,
    // Layout at every level), and paints it again: the way to show style records refilled in
    // place, which their controls cannot notice.
    void RefreshLayoutDeep();

    // --- frames ---
    Ctrl& SetFrame(int i, CtrlFrame& frame);
    Ctrl& SetFrame(CtrlFrame& frame) { return SetFrame(0, frame); }
    Ctrl& AddFrame(CtrlFrame& frame);
    Ctrl& InsertFrame(int i, CtrlFrame& frame);
    void RemoveFrame(int i);
    void RemoveFrame(CtrlFrame& frame);
    CtrlFrame& GetFrame(int i = 0) const;
    int GetFrameCount() const { return int(frames.size()); }
    void ClearFrames();
    void RefreshFrame();
    void RefreshFrame(const Rect& r);

    // --- state ---
    void Show(bool show = true);
    void Hide() { Show(false); }
    bool IsShown() const { return visible; }
    bool IsVisible() const;
    void Enable(bool enable = true);
    void Disable() { Enable(false); }
    bool IsEnabled() const { return enabled; }
    bool IsShowEnabled() const;
    Ctrl& SetEditable(bool e = true);
    Ctrl& SetReadOnly() { return SetEditable(false); }
    bool IsEditable() const { return editable; }
    bool IsReadOnly() const { return !editable; }
    Ctrl& Transparent(bool t = true) { transparent = t; return *this; }
    Ctrl& NoTransparent() { return Transparent(false); }
    bool IsTransparent() const { return transparent; }
    Ctrl& BackPaint(int mode = FULLBACKPAINT) { backpaint = mode; return *this; }
    int GetBackPaint() const { return backpaint; }
    Ctrl& IgnoreMouse(bool i = true) { ignoremouse = i; return *this; }
    Ctrl& NoIgnoreMouse() { return IgnoreMouse(false); }
    bool IsIgnoreMouse() const { return ignoremouse; }
    Ctrl& Tip(const String& text);
    // Keys reach the control untranslated by the input method while it has the focus
    // (password boxes).
    Ctrl& NoInputMethod(bool no = true);
    bool IsNoInputMethod() const { return no_input_method; }
    const String& GetTip() const { return tip; }
    void SetModify() { modified = true; }
    void ClearModify() { modified = false; }
    bool IsModified() const { return modified; }
    // The whole control, or a part of it (control coordinates), is painted again.
    void Refresh();
    void Refresh(const Rect& r);
    void Refresh(int x, int y, int cx, int cy) { Refresh(RectC(x, y, cx, cy)); }
    // Paints what is invalid now.
    void Sync();
    // Paints the control with its frames and children into w at (x, y), off-screen too.
    void DrawCtrl(Draw& w, int x = 0, int y = 0);

    // --- time callbacks keyed inside the control (id below sizeof(Ctrl)); killed with it ---
    void SetTimeCallback(int delay_ms, Callback cb, int id = 0);
    void KillTimeCallback(int id = 0);
    void KillSetTimeCallback(int delay_ms, Callback cb, int id = 0);
    bool ExistsTimeCallback(int id = 0) const;
    void PostCallback(Callback cb, int id = 0);

    // --- focus ---
    bool SetFocus();
    bool HasFocus() const { return focus_ctrl == this; }
    bool HasFocusDeep() const;
    Ctrl& WantFocus(bool w = true) { wantfocus = w; return *this; }
    Ctrl& NoWantFocus() { return WantFocus(false); }
    bool IsWantFocus() const { return wantfocus; }
    bool SetWantFocus() { return IsWantFocus() && IsEnabled() && IsVisible() ? SetFocus() : false; }
    static Ctrl* GetFocusCtrl() { return focus_ctrl; }
    // Moves the focus to the next (or previous) control that wants it in this top window.
    bool IterateFocus(bool forward);

    // --- mouse ---
    bool HasMouse() const { return mouse_ctrl == this; }
    bool HasMouseDeep() const;
    static Ctrl* GetMouseCtrl() { return mouse_ctrl; }
    bool SetCapture();
    bool ReleaseCapture();
    bool HasCapture() const { return capture_ctrl == this; }
    static Ctrl* GetCaptureCtrl() { return capture_ctrl; }
    static bool ReleaseCtrlCapture();

    // --- actions and data ---
    Callback WhenAction;
    void Action() { WhenAction(); }
    Ctrl& operator<<=(const Value& v) { SetData(v); return *this; }
    Value operator~() const { return GetData(); }
    // Dialog validation: Accept answers whether every child accepts its data; Reject undoes.
    virtual bool Accept();
    virtual void Reject();

    // --- native window (top-level controls) ---
    // Opens the control as a pop-up window over owner (screen rectangle from SetRect).
    void PopUp(Ctrl* owner = nullptr, bool savebits = true, bool activate = true,
               bool dropshadow = false, bool topmost = false);
    // A pop-up that shows an image with per-pixel alpha (UpdateLayered) instead of painting.
    void PopUpLayered(Ctrl* owner = nullptr);
    void UpdateLayered(const Image& img);
    bool IsOpen() const;
    bool IsPopUp() const { return popup; }
    virtual void Close();
    // The control's own native window: a top control's window, a DHCtrl's child window; else 0.
    virtual Hwnd GetHWND() const;
    // Lets other processes send messages to the control's own native window: the posted
    // messages and copy-data codes that `table` gives to `side` reach WindowProc on the GUI
    // thread. The control owns the endpoint, which follows its native window as it comes and
    // goes.
    void ReceiveMessages(const LinkTable& table, unsigned side);
    // Constant opacity of the control's window (a compositing manager shows it).
    void SetAlpha(byte alpha);
    // Window shape: only these rectangles (window coordinates) show and take input.
    void SetWindowRegion(const std::vector<Rect>& rects);
    void ClearWindowRegion();
    bool IsForeground() const;
    void SetForeground();
    HostWindow* GetHostWindow() const { return host.get(); }

    // Runs action once, right after the first paint of a top-level window of the process (at
    // once when that is past): the moment a start has something on the screen. It runs inside
    // that paint, so it must be short.
    static void WhenFirstPaint(Callback action);
    static void InstallStateHook(bool (*hook)(Ctrl*, int));
    static void DeinstallStateHook(bool (*hook)(Ctrl*, int));
    // Seen before any control gets a mouse event (the control it goes to, whether it falls in
    // its frame, the event, the point on the screen); answering true eats the event. Tool tips
    // follow the pointer through this.
    using MouseHook = bool (*)(Ctrl* ctrl, bool inframe, int event, Point screen_p, int zdelta, dword keyflags);
    static void InstallMouseHook(MouseHook hook);
    static void DeinstallMouseHook(MouseHook hook);
    // Called when the control under the pointer (GetMouseCtrl) changes and when a tip is set on
    // it or a parent of it: a tool tip watch can sleep while nothing under the pointer has one.
    static void SetMouseCtrlWatch(void (*watch)());
    // Seen before the focused control gets a key; answering true eats it.
    using KeyHook = bool (*)(Ctrl* ctrl, dword key, int count);
    static void InstallKeyHook(KeyHook hook);
    static void DeinstallKeyHook(KeyHook hook);
    // The control whose own native window this is, or null.
    static Ctrl* FromHWND(Hwnd hwnd);
    // The top control of the active (foreground) window of this process, or null.
    static Ctrl* GetActiveCtrl();

    // The skin function runs now and again whenever the look of every control must be rebuilt.
    static void SetSkin(void (*skin)());
    static void ReSkin();

    // A text caret (control view coordinates) shown blinking while the control has the focus.
    void SetCaret(int x, int y, int cx, int cy);
    void SetCaret(const Rect& r) { SetCaret(r.left, r.top, r.Width(), r.Height()); }
    void KillCaret() { SetCaret(0, 0, 0, 0); }
    Rect GetCaret() const { return caret; }

    // Deletes the control on a later pass of the event loop, so it may be called from inside
    // the control's own callbacks. It is hidden and disabled at once.
    void DeleteLater();

    // Top-level controls that have a native window, in opening order.
    static std::vector<Ctrl*> GetTopCtrls();
    // The event loop: runs until `until` closes (or its modal loop breaks); without it, until
    // no top window is open.
    static void EventLoop(Ctrl* until = nullptr);
    // Runs every pending event and deferred task without waiting.
    static bool ProcessEvents();
    // Ends the innermost running EventLoop.
    static void EndLoop();
    // Deletes the controls given to DeleteLater.
    static void ProcessDeferredDeletes();

    // --- weak reference ---
    // A reference that turns null when the control is destroyed.
    class Ref {
    public:
        Ref() = default;
        Ref(Ctrl* c) : alive(c ? c->alive : nullptr), ctrl(c) {}
        Ctrl* Get() const { return alive && *alive ? ctrl : nullptr; }
        explicit operator bool() const { return Get() != nullptr; }
        Ctrl* operator->() const { return Get(); }

    private:
        std::shared_ptr<bool> alive;
        Ctrl* ctrl = nullptr;
    };

    // Hands the event to the deepest control under p (window coordinates of this top control).
    Image DispatchMouse(int event, Point p, int zdelta, dword keyflags);
    // Hands a key to the focused control and its parents, then as a hot key to the window.
    bool DispatchKey(dword key, int count);
    void StateH(int reason);
    void StateDeep(int reason);
    // Closes the control's window and takes it from its parent so it can open as a pop-up;
    // answers the options every pop-up opens with.
    HostWindowOptions BeginPopUp();

protected:
    // For TopWindow: the native window was opened or will close. The window opened is owned by
    // owner_top's (none when it is null).
    void OpenHost(HostWindowOptions options, Ctrl* owner_top);
    void CloseHost();
    virtual void HostActivated(bool active);
    virtual void HostCloseRequested();
    virtual void HostMovedOrResized(const Rect& screen_rect);
    virtual void HostIconify(bool iconified);

private:
    friend class TopWindow;
    friend class DHCtrl;
    friend class CtrlHostEvents;
    struct FrameRec {
        CtrlFrame* frame;
        Rect view;
    };

    void UpdateRect(bool force_layout = false);
    // SyncLayout without the native children's sync; false when it was running already or the
    // control died meanwhile.
    bool LayoutSelf();
    void LayoutDeep();
    void LayoutChildren();
    Rect CalcRect(const Rect& parent_view, const Rect& parent_rect) const;
    void RefreshTop(const Rect& r_in_top);
    Point GetOffsetInTop() const;
    Ctrl* ChildFromPoint(Point& p, bool& in_frame);
    void MouseEnterChain(Ctrl* target, Point p, dword keyflags);
    Image DeliverMouse(Ctrl* target, int event, Point p, int zdelta, dword keyflags, bool frame);
    void PaintChildren(Draw& w, const Rect& clip, const Rect& view);
    static void SetFocus0(Ctrl* c, bool activate);
    static void KillFocusIn(Ctrl* top);
    void DetachFromStatics();
    // Opens or closes the message endpoint as the native window came or went.
    void SyncInbox();

    Ctrl* parent = nullptr;
    Ctrl* first_child = nullptr;
    Ctrl* last_child = nullptr;
    Ctrl* prev = nullptr;
    Ctrl* next = nullptr;
    LogPos pos;
    Rect rect;
    std::vector<FrameRec> frames;
    String tip;
    std::shared_ptr<bool> alive;
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<HostEvents> host_events;
    struct Inbox;
    std::unique_ptr<Inbox> inbox;  // null unless the control receives messages
    Ref owner;
    Ref active_focus;
    Rect caret;      // top controls: the focused control while the window is inactive
    int backpaint = TRANSPARENTBACKPAINT;
    bool visible = true;
    bool enabled = true;
    bool editable = true;
    bool wantfocus = false;
    bool ignoremouse = false;
    bool transparent = false;
    bool inframe = false;
    bool modified = false;
    bool popup = false;
    bool delete_pending = false;
    bool layout_running = false;
    bool layout_again = false;  // asked for while running: a frame shown or hidden by the layout
    bool is_open = false;
    bool no_input_method = false;

    static Ctrl* focus_ctrl;
    static Ctrl* capture_ctrl;
    static Ctrl* mouse_ctrl;
};

using LogPos = Ctrl::LogPos;
using Logc = Ctrl::Logc;

// The desktop.
Point GetMousePos();
bool GetMouseLeft();
bool GetMouseRight();
bool GetShift();
bool GetCtrl();
bool GetAlt();
bool GetCapsLock();
// True when a compositing manager shows window alpha (SetAlpha, layered pop-ups).
bool IsCompositedDesktop();
Rect GetWorkArea();
// The work area of the monitor that shows the middle of r.
Rect GetWorkArea(const Rect& r);
Rect GetScreenSize();
// What the screen shows in r (other programs' windows too); white outside the screen.
Image CaptureScreen(const Rect& r);
// Whether the pointer is over the top window of ctrl or anything inside it, windows of other
// processes embedded in it included: 1 yes, 0 no, -1 unknown.
int PointerOverWindow(const Ctrl& ctrl);
void WriteClipboardText(const String& text);
String ReadClipboardText();

}  // namespace kit
