#pragma once
// A game tab popped out of the main window's strip: a window of its own holding the tab's
// page (whose host keeps running), with the tab's icon, and its title and the user's name as
// caption. Its geometry is kept in the settings, so the next one opens where this one was.
#include <memory>
#include <vector>

#include "ctrls/ncwindow/NcWindow.h"
#include "kit/core/Callback.h"

namespace lobby {

class Browser;
class MainWindow;

class TabDlg : public ctrls::NcWindow {
public:
    static constexpr int kFitWidth = 835;
    static constexpr int kFitHeight = 720;

    TabDlg();
    ~TabDlg() override;

    void State(int reason) override;
    kit::Size GetMinSize() const override { return kit::Size(468, 278); }

    // Holds b: its page fills the window below the caption band, its icon sits in the caption.
    void SetBrowser(Browser* b);
    Browser* GetBrowser() const { return browser; }
    void UpdateCaption();
    void UpdateIcon();
    // Restored when maximised, then 835 x 720 at its place.
    void FitSize();
    // Opens with the top-left at this screen point instead of the stored place.
    void PlaceAt(kit::Point p);

    // The close box: the window does not close itself; its owner deletes it and the tab.
    kit::Callback1<Browser*> WhenCloseTab;
    MainWindow* owner = nullptr;

private:
    Browser* browser = nullptr;
    bool placeAtPoint = false;
    int placeX = 0, placeY = 0;
};

// The main window's popped-out tabs, in the order they were made. Each window owns its tab.
class TabDlgPop {
public:
    explicit TabDlgPop(MainWindow* owner) : owner(owner) {}
    ~TabDlgPop();
    TabDlgPop(const TabDlgPop&) = delete;
    TabDlgPop& operator=(const TabDlgPop&) = delete;

    // A new window at index (the owner appends), its close box wired to OnClose.
    TabDlg& Add(int index);
    int Find(const Browser* b) const;
    // The close box of the window holding b: the window and its tab go.
    void OnClose(Browser* b);
    // The window at index goes (on the next loop pass); its tab stays (taken back by the strip).
    void Remove(int index);
    // Every tab and window goes.
    void CloseAll();

    int GetCount() const { return int(windows.size()); }
    TabDlg& operator[](int i) const { return *windows[size_t(i)]; }

private:
    std::unique_ptr<TabDlg> Take(int index);

    MainWindow* owner;
    std::vector<std::unique_ptr<TabDlg>> windows;
};

}  // namespace lobby
