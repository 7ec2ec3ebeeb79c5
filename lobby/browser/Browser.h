#pragma once
// One game tab: a page view (its page runs in a tlbrowser host) under a row of toolbar
// buttons, plus the three pieces the tab strip shows for it (close button, icon, title). The
// tab keeps the page's title, icon, addresses and game key from the host's reports and turns
// toolbar clicks into page commands, usage events and callbacks; its owner places the
// toolbar and the header pieces and connects the callbacks. A home tab (a site page) keeps
// the title "首页" and the lobby's icon. When the page's host ends (it crashed, or its web
// process did) the tab shows a note in the page's place until a reload or a reopening of the
// game starts a new host there.
#include "ctrls/ncwindow/NcWindowT.h"
#include "ctrls/text/SmartLabel.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/browser/GameTabKey.h"
#include "lobby/browser/LobbyBrowserCtrl.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;
class GameTabClient;
struct AppItem;

class Browser : public ctrls::NcWindowT<kit::Button>::ParentCtrl<kit::ParentCtrl>,
                public sigslot::has_slots<sigslot::single_threaded> {
public:
    Browser(GameTabClient* client, DataManager* store, bool isGameTab);
    ~Browser() override;

    // Sound on or off: the button's look and tip, and the host's sound.
    void SetSound(bool on);
    // In a popped-out window or back in the strip: the pop-out button's look and tip.
    void SetPopped(bool popped);
    kit::String GetTitle() const { return title; }
    bool IsGameTab() const { return isGameTab; }
    bool IsPopped() const { return popped; }
    bool IsSoundOn() const { return soundOn; }
    // The strip's tab count: the last home tab cannot be torn off.
    void OnTabCount(int count);

    // The page view's notices.
    void OnNavigating();
    void OnDocumentUrl(kit::String url);
    void OnTitle(kit::String text);
    void OnFavicon(kit::String url);
    void OnIconReady();
    // The page's host went away: the note takes the page's place, back and forward go off.
    void OnHostClosed();

    bool IsPageEnded() const { return pageEnded; }
    // For an ended page: a new host in this tab at the page's address, with the cookie text
    // the page control keeps. False when the page has not ended or no host could start.
    bool StartPageAgain();
    // The page's address: the document's, else the one the tab was opened with.
    kit::String PageAddress() const;

    // Toolbar actions.
    void OnBack();
    void OnForward();
    void OnRefresh();
    void OnFitSize();
    void OnFix();
    void OnShortcut();

    // Tab header pieces (placed by the owner).
    kit::Button closeButton;
    ctrls::SmartLabel titleLabel;
    ctrls::AsyncImageCtrl tabIcon;
    LobbyBrowserCtrl page;
    // Toolbar.
    kit::Button timerButton, homeButton, fitButton, popButton, soundButton;
    kit::Button friendButton, repairButton, shortcutButton;
    kit::StaticRect toolbar;

    kit::Callback1<Browser*> WhenFriend;
    kit::Callback1<Browser*> WhenTimer;
    kit::Callback WhenTitle;
    kit::Callback WhenIcon;
    kit::Callback1<Browser*> WhenFix;
    kit::Callback1<Browser*> WhenPop;
    kit::Callback1<Browser*> WhenFit;
    kit::Callback1<Browser*> WhenShortcut;

    kit::Button backButton, forwardButton, refreshButton;
    // Shown in the page's place while the page has ended.
    kit::StaticRect endedPane;
    kit::StaticText endedText;

    kit::String previousUrl;
    kit::String currentUrl;
    kit::String initialUrl;
    kit::String transferUrl;
    kit::String cookies;
    kit::String gameKey;
    // Opened for a page's new-window request that came without the user's input.
    bool openedByPageAlone = false;

private:
    // The catalogue game of the document address, or null.
    const AppItem* CatalogueGame();
    void EnablePageButtons(bool enable);

    const bool isGameTab;
    DataManager* store;
    GameTabClient* client;
    kit::String title;
    bool popped = false;
    bool soundOn = true;
    bool pageEnded = false;
};

}  // namespace lobby
