#pragma once
// An in-process page view. AxCtrl keeps a container widget over the control's native child
// window; IECtrl puts a WebKit page into it through its host site, IECtrlSupply, which exists
// while the control's window is open and turns the page's reports into callbacks.
#include <memory>
#include <string>
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/Geom.h"
#include "kit/core/String.h"
#include "kit/ctrl/DHCtrl.h"
#include "kit/host/InProcessContainer.h"

namespace ctrls {

using kit::String;
class IECtrlSupply;

// A native child window holding one hosted control, named by GetControlName.
class AxCtrl : public kit::DHCtrl {
public:
    AxCtrl();
    ~AxCtrl() override;
    // Creates the child window and its container; nothing when the window exists already or
    // no ancestor has a native window. A container that cannot be made closes the window.
    void OpenHWND() override;
    void CloseHWND() override;
    // The hosted control's name; also the container's widget name.
    virtual std::string GetControlName() const = 0;
    // The container in the top-level window, kept over the child window; null while closed.
    kit::host::InProcessContainer* GetContainer() const { return container; }

private:
    kit::host::InProcessContainer* container = nullptr;
};

class IECtrl : public AxCtrl {
public:
    enum CommandStateChangeType { CSC_OTHER = 0, CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 };

    struct NavigateInfo {
        String url;
        String headers;
        String postData;
        int flags = 0;
        String targetFrame;
        bool cancel = false;
    };

    IECtrl();
    ~IECtrl() override;

    kit::Callback2<CommandStateChangeType, bool> WhenCommandStateChange;
    kit::Callback1<String> WhenTitleChange;
    kit::Callback1<NavigateInfo&> WhenBeforeNavigate;
    kit::Callback2<String, bool> WhenDocumentComplete;
    kit::Callback WhenDownloadBegin;
    kit::Callback WhenDownloadComplete;
    kit::Callback1<bool&> WhenNewWindow2;
    kit::Callback2<String, bool> WhenNavigateComplete;
    kit::Callback1<String> WhenStatusTextChange;
    kit::Callback4<String, String, int, bool&> WhenNavigateError;
    kit::Callback3<String, String, int> WhenNewWindow3;
    kit::Callback2<int, int> WhenProgressChange;
    kit::Callback1<bool> WhenCanGoBack;
    kit::Callback1<bool> WhenCanGoForward;

    void OpenHWND() override;
    void CloseHWND() override;
    void State(int reason) override;
    void GotFocus() override;
    std::string GetControlName() const override { return "WebKitWebView"; }

    bool Navigate(const char* url);
    // Into the frame named targetFrame (the page itself when empty), with post data sent as a
    // form and extra headers ("Name: value" lines, for a plain navigation of the page). The flag
    // selects nothing.
    bool Navigate(const char* url, bool flag, const char* targetFrame, const char* postData, const char* headers);
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();
    void SetPageFocus();

    String GetTitle() const;
    String GetLocationUrl() const;
    int GetReadyState() const;
    int GetPageWidth();
    int GetPageHeight();
    kit::Size GetPageSize();
    bool CanGoBack() const { return canGoBack; }
    bool CanGoForward() const { return canGoForward; }
    void GetFlashSize(int& width, int& height);
    String GetFavIconUrl();
    std::vector<String> GetElementAttributes(const char* element, const char* wanted, const char* filterAttr,
                                             const char* filterValue);
    std::vector<String> GetElementHtml(const char* element, const char* filterAttr, const char* filterValue);

    IECtrl& SetContextMenuMode(int mode);
    int GetContextMenuMode() const { return contextMenuMode; }
    // Adds host flags: 1 no border, 2 no scroll bars, 4 dialog (no text selection). They reach
    // the page when the site is created, so they are set before the window opens.
    void SetHostFlags(int bits);
    int GetHostFlags() const { return hostFlags; }

    void SaveSnapshot(const char* base);
    void LoadSnapshot(const char* base);

    void OnCommandStateChange(CommandStateChangeType type, bool enabled);

    // The host site while the window is open; null otherwise.
    IECtrlSupply* GetSite() const { return site.get(); }

private:
    std::unique_ptr<IECtrlSupply> site;
    bool canGoBack = false;
    bool canGoForward = false;
    int contextMenuMode = 1;
    int hostFlags = 0;
};

// The icon address from the page's icon links (last one wins) and the location URL: a link
// without "://" is put after the location's scheme, "://" and host; without links the result
// is the location's scheme://host/favicon.ico, or "" when the location is empty.
String ResolveFavIconUrl(const std::vector<String>& links, const String& location);

}  // namespace ctrls
