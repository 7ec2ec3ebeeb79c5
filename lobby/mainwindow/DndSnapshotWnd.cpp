#include "lobby/mainwindow/DndSnapshotWnd.h"

#include "ctrls/prompt/PromptSkin.h"
#include "kit/image/ImageOps.h"
#include "kit/host/HostWindow.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/profile/EllipsizeText.h"

namespace lobby {

DndSnapshotWnd::DndSnapshotWnd(MainWindow* owner) : owner(owner) {
    ToolWindow();
    ctrls::BindFrameWindow(*this, "dndsnapshotwnd");
    icon.LeftPos(11, 16).TopPos(8, 16);
    picture.HSizePos(1, 1).VSizePos(28, 1);
    Add(icon);
    Add(picture);
    SetRect(0, 0, 358, 248);
    CenterScreen();
    SetTimeCallback(kFollowMs, [this] { Follow(); });
}

DndSnapshotWnd::~DndSnapshotWnd() = default;

kit::Image DndSnapshotWnd::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    kit::Image cursor = ctrls::NcWindow::MouseEvent(event, p, zdelta, keyflags);
    if (event == LEFTUP && owner) owner->SetDragging(false);
    return cursor;
}

void DndSnapshotWnd::State(int reason) {
    if (reason == OPEN) {
        SetAlpha(kAlpha);
        if (kit::HostWindow* host = GetHostWindow()) host->SetInputTransparent(true);
    }
    ctrls::NcWindow::State(reason);
}

void DndSnapshotWnd::SetTab(const kit::String& title, const kit::Image& image) {
    SetCaption(EllipsizeText(title, 5, false));
    icon.SetImage(image.IsEmpty() ? image : kit::Rescale(image, 16, 16));
}

void DndSnapshotWnd::SetSnapshot(const kit::Image& image) {
    kit::Size size = GetRect().GetSize();
    snapshot = kit::Rescale(image, std::max(size.cx - 2, 1), std::max(size.cy - 31, 1));
    picture.SetImage(snapshot);
}

void DndSnapshotWnd::Follow() {
    const bool dragged = owner && owner->IsDragging() && owner->HasCapture();
    if (dragged) {
        kit::Point m = kit::GetMousePos();
        kit::Rect r = GetRect();
        SetRect(m.x - 30, m.y - 10, r.Width(), r.Height());
    } else if (IsShown() && IsOpen()) {
        Hide();
    }
    // Hidden and without a drag, a tick would find nothing to do: the next drag starts it again.
    if (dragged || IsShown()) SetTimeCallback(kFollowMs, [this] { Follow(); });
}

void DndSnapshotWnd::StartFollowing() {
    if (!ExistsTimeCallback()) SetTimeCallback(kFollowMs, [this] { Follow(); });
}

}  // namespace lobby
