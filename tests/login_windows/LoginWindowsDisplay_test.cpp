// The login windows on a real X display against sitesim, driven by XTEST as a user would: the
// login with a wrong password and a captcha, a saved account from the drop list, the automatic
// login, three accounts started at once, export and import of the saved accounts through the
// desktop's file dialog, and quick registration through the site's page in a tlbrowser host.
#include <gtest/gtest.h>
// Before the X11 headers, whose macros clash with its names.
#include "sitesim/fixture/SiteSim.h"
// X11 names before the kit's own Display.
#include "tests/support/XDisplay.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/jingle/JingleTimer.h"
#include "lobby/login/AccountImportWindow.h"
#include "lobby/login/MultiAccountMode.h"
#include "lobby/login/OutofDateWindow.h"
#include "lobby/store/DataManager.h"
#include "net/http/NetSettings.h"
#include "sys/thread/Thread.h"
#include "tests/lobby_app/LobbyProcesses.h"
#include "tests/login_windows/LoginSession.h"
#include "tests/support/Processes.h"
#include "tests/support/TempDir.h"

using namespace kit;
using kit::test::WaitFor;

namespace {

// A bound on a sign-in or a download against sitesim; a loaded machine with sanitizers needs
// far more than a quiet one, and a passing wait ends as soon as its condition holds.
constexpr int kNetMs = 90000;

void Save(const Rect& r, const char* name) {
    const char* dir = std::getenv("LOBBY_BINARY_DIR");
    String path = String(dir ? dir : ".") + "/" + name;
    EXPECT_TRUE(PNGEncoder().SaveFile(path, CaptureScreen(r))) << path;
}

std::string WindowTitle(::Display* dpy, Window w) {
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False), netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 256, False, utf8, &type, &format, &n, &after, &data) == Success && data)
        title.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return title;
}

// A user at a modal dialog while the program waits inside it: on a thread and an X connection of
// its own, waits for a shown top-level window with the title and the keyboard focus in it, then
// types the text (if any) and presses the keys.
class DialogUser {
public:
    // location: Ctrl+L first (a file dialog's typed location).
    DialogUser(std::string title, std::string text, std::vector<KeySym> keys, bool location = false)
        : location(location), worker([this, title, text, keys] { Run(title, text, keys); }) {}
    ~DialogUser() { worker.join(); }
    bool Done() const { return done; }

private:
    // The shown top-level window of that title, or None.
    static Window Find(::Display* dpy, const std::string& title) {
        Window root = DefaultRootWindow(dpy), parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, root, &root, &parent, &children, &n)) return None;
        Window hit = None;
        for (unsigned i = 0; i < n && hit == None; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
                WindowTitle(dpy, children[i]) == title)
                hit = children[i];
        }
        if (children) XFree(children);
        return hit;
    }
    // The keyboard focus is the window or one of its descendants.
    static bool HasFocus(::Display* dpy, Window window) {
        Window focus, root = DefaultRootWindow(dpy);
        int revert;
        XGetInputFocus(dpy, &focus, &revert);
        for (Window w = focus; w != None && w != root && w != PointerRoot;) {
            if (w == window) return true;
            Window r, p, *c = nullptr;
            unsigned k;
            if (!XQueryTree(dpy, w, &r, &p, &c, &k)) break;
            if (c) XFree(c);
            w = p;
        }
        return false;
    }
    // A sum over the window's pixels as the screen shows them.
    static unsigned long Checksum(::Display* dpy, Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, w, &a)) return 0;
        unsigned long sum = 0;
        for (std::uint32_t px : testsupport::ReadXPixels(dpy, w, 0, 0, a.width, a.height, 2).rgb) sum = sum * 31 + px;
        return sum;
    }
    void Run(const std::string& title, const std::string& text, const std::vector<KeySym>& keys) {
        ::Display* dpy = XOpenDisplay(nullptr);
        if (!dpy) return;
        Window dialog = None;
        if (lobbyapp::WaitUntil([&] { return (dialog = Find(dpy, title)) != None && HasFocus(dpy, dialog); })) {
            // A window that has just taken the focus may not take its first keys yet, and a file
            // dialog makes its location entry when asked: all again until the window is gone.
            for (int attempt = 0; attempt < 10 && !done; ++attempt) {
                if (location) {
                    // The entry shows before it takes keys: wait for the window to change.
                    unsigned long before = Checksum(dpy, dialog);
                    testsupport::XPressKey(dpy, XK_l, {XK_Control_L});
                    lobbyapp::WaitUntil([&] { return Checksum(dpy, dialog) != before; }, 2000);
                }
                if (!text.empty()) {
                    testsupport::XPressKey(dpy, XK_a, {XK_Control_L});
                    testsupport::XTypeText(dpy, text);
                }
                for (KeySym k : keys) testsupport::XPressKey(dpy, k);
                done = lobbyapp::WaitUntil([&] { return Find(dpy, title) == None; }, 1000);
            }
        }
        XCloseDisplay(dpy);
    }

    bool location;
    std::atomic<bool> done{false};
    std::thread worker;
};

// The site, the network thread with its pump, and a session in a fresh user folder.
class LoginDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(sim.Running()) << sim.Error();
        net::SetProxy(sim.ProxyUrl());
        setenv("TLBROWSER_PROXY", sim.ProxyUrl().c_str(), 1);
        setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
        setenv("XDG_CACHE_HOME", home.File("cache").c_str(), 1);
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
        std::filesystem::create_directories(home.File("data/lobby"));
        sys::ThreadManager::WrapCurrentThread();
        qvbase::HttpKeeper::Init(home.File("cache") + "/", 1 << 20, false);
        jingle.Install();
        const char* bin = std::getenv("LOBBY_BINARY_DIR");
        binDir = std::string(bin ? bin : ".") + "/bin";
        ctrls::BrowserCtrl::SetHostProgram(binDir + "/tlbrowser");
    }
    void TearDown() override {
        session.reset();
        Ctrl::ProcessDeferredDeletes();
        KillTimeCallback(&jingle);
        qvbase::CachedImageDownloader::Instance().Clear();
        qvbase::HttpKeeper::Shutdown();
        net::SetProxy({});
    }
    lobby::example::LoginSession& Session() {
        if (!session) {
            session = std::make_unique<lobby::example::LoginSession>(home.File("data/lobby"));
            session->onSignedIn = [this](const std::string& name, int uid) { signedIn.push_back(name + " " + std::to_string(uid)); };
        }
        return *session;
    }
    lobby::LoginWindow& StartWindow() {
        Session().Start();
        lobby::LoginWindow* w = Session().loginWindow;
        EXPECT_TRUE(w);
        EXPECT_TRUE(WaitFor([&] { return w->IsOpen() && w->Panel().nameBox.HasFocus(); }));
        kit::test::Settle(*x);
        return *w;
    }
    void SaveAccount(const char* name, const char* password, bool autologin, int minute) {
        tavlin::Account a;
        a.name = name;
        a.passwd = password;
        a.autologin = autologin;
        a.logintime = kit::Time(2021, 6, 1, 12, minute, 0);
        Session().accounts.Update(a);
    }
    void Click(Ctrl& c) { x.Click(c.GetScreenRect().CenterPoint()); }
    void Replace(Ctrl& box, const std::string& text) {
        Click(box);
        x.Key(XK_End);
        for (int i = 0; i < 40; ++i) x.Key(XK_BackSpace);
        testsupport::XTypeText(*x, text);
    }
    std::string LastCaptchaCode() {
        sitesim::RawResponse r = sim.ProxyGet("www", "/__login/captcha/last");
        return r.status == 200 ? r.body : std::string();
    }

    kit::test::XDisplay x;
    sitesim::SiteSim sim;
    testsupport::TempDir home{"login-display"};
    lobby::JingleTimer jingle;
    std::string binDir;
    std::unique_ptr<lobby::example::LoginSession> session;
    std::vector<std::string> signedIn;
};

// A wrong password brings its prompt; the account that always needs a captcha brings the
// captcha window, where a wrong code is refused and the right one signs in.
TEST_F(LoginDisplay, WrongPasswordThenCaptchaThenSignedIn) {
    lobby::LoginWindow& w = StartWindow();
    Save(w.GetScreenRect(), "login_window_empty.png");
    lobby::LoginCtrl& panel = w.Panel();
    testsupport::XTypeText(*x, "alice");
    Click(panel.passwordBox);
    testsupport::XTypeText(*x, "wrong-pw");
    {
        DialogUser user("错误", "", {XK_Return});
        Click(panel.loginButton);
        ASSERT_TRUE(WaitFor([&] { return user.Done() && panel.loginButton.IsEnabled(); }, kNetMs));
    }
    ASSERT_EQ(Session().errors, std::vector<int>{4});

    Replace(panel.nameBox, "bob");
    Replace(panel.passwordBox, "demo-bob-2");
    Click(panel.loginButton);
    ASSERT_TRUE(WaitFor([&] { return Session().authCodeWindow && Session().authCodeWindow->IsOpen(); }, kNetMs));
    lobby::AuthCodeWnd& captcha = *Session().authCodeWindow;
    ASSERT_TRUE(WaitFor([&] { return !captcha.picture.GetEntryKey().empty(); }, kNetMs));
    kit::test::Settle(*x);
    Save(captcha.GetScreenRect(), "login_captcha_window.png");
    EXPECT_FALSE(panel.loginButton.IsEnabled()) << "the panel waits for the captcha";

    Click(captcha.codeBox);
    testsupport::XTypeText(*x, "zzzz");
    Click(captcha.okButton);
    ASSERT_TRUE(WaitFor([&] { return captcha.message.GetText() == "验证码错误，请重新输入。"; }, kNetMs));
    ASSERT_TRUE(WaitFor([&] { return captcha.codeBox.GetText().empty() && !captcha.picture.GetEntryKey().empty(); }, kNetMs));
    std::string code = LastCaptchaCode();
    ASSERT_FALSE(code.empty());
    Click(captcha.codeBox);
    testsupport::XTypeText(*x, code);
    testsupport::XPressKey(*x, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty(); }, kNetMs));
    EXPECT_EQ(signedIn[0], "bob 10002");
    EXPECT_FALSE(Session().loginWindow);
    EXPECT_FALSE(Session().authCodeWindow);
    ASSERT_TRUE(Session().accounts.Find("bob"));
    EXPECT_EQ(Session().accounts.Find("bob")->uid, 10002);
}

// A captcha picture the site fails to serve shows the failure picture; "换一张" asks for another
// under a new address, and the code of that one signs in.
TEST_F(LoginDisplay, CaptchaPictureThatFailsIsAskedForAgain) {
    ASSERT_TRUE(sim.SetFault(sitesim::FaultSpec("/getcode.do").Host("captcha.site.test").Times(1).Field("status", "500")));  // Xlib makes Status a macro
    lobby::LoginWindow& w = StartWindow();
    lobby::LoginCtrl& panel = w.Panel();
    testsupport::XTypeText(*x, "bob");
    Click(panel.passwordBox);
    testsupport::XTypeText(*x, "demo-bob-2");
    Click(panel.loginButton);
    ASSERT_TRUE(WaitFor([&] { return Session().authCodeWindow && Session().authCodeWindow->IsOpen(); }, kNetMs));
    lobby::AuthCodeWnd& captcha = *Session().authCodeWindow;
    std::string first = captcha.picture.GetUrl().ToString();
    auto& images = qvbase::CachedImageDownloader::Instance();
    ASSERT_TRUE(WaitFor([&] { return sim.Hits("/getcode.do") == 1 && !images.IsDownloading(first); }, kNetMs));
    kit::test::Settle(*x);
    EXPECT_TRUE(captcha.picture.GetImage().IsEmpty());
    EXPECT_TRUE(captcha.picture.GetEntryKey().empty());
    Save(captcha.GetScreenRect(), "login_captcha_failed.png");

    Click(captcha.changeLink);
    ASSERT_TRUE(WaitFor([&] { return !captcha.picture.GetEntryKey().empty(); }, kNetMs));
    EXPECT_NE(captcha.picture.GetUrl().ToString(), first);
    std::string code = LastCaptchaCode();
    ASSERT_FALSE(code.empty());
    Click(captcha.codeBox);
    testsupport::XTypeText(*x, code);
    testsupport::XPressKey(*x, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty(); }, kNetMs));
    EXPECT_EQ(signedIn[0], "bob 10002");
}

// Multi-account mode: three accounts added through the add panel and started together, the
// first here, the others in two further processes that sign in one after the other.
TEST_F(LoginDisplay, ThreeAccountsStartedAtOnce) {
    ASSERT_EQ(sim.ProxyGet("www", "/__login/account?name=dave&password=demo-dave-5&uid=10009").status, 200);
    lobby::LoginWindow& w = StartWindow();
    {
        DialogUser user("多帐号登录提示", "", {XK_Return});
        Click(w.Panel().multiAccountButton);
        ASSERT_TRUE(WaitFor([&] { return user.Done() && w.IsInMultiAccountMode(); }, kNetMs));
    }
    lobby::MultiAccountEditorCtrl& editor = w.Editor();
    kit::test::Settle(*x);
    Save(w.GetScreenRect(), "login_multi_account_empty.png");
    struct Added {
        const char* name;
        const char* password;
    } added[] = {{"alice", "demo-alice-1"}, {"carol@site.test", "demo-carol-3"}, {"dave", "demo-dave-5"}};
    for (const Added& a : added) {
        Click(editor.addPicture);
        ASSERT_TRUE(WaitFor([&] { return editor.addPanel.IsShown(); }));
        kit::test::Settle(*x);
        if (&a == &added[1]) Save(w.GetScreenRect(), "login_add_account.png");
        Click(editor.addPanel.nameBox);
        testsupport::XTypeText(*x, a.name);
        Click(editor.addPanel.passwordBox);
        testsupport::XTypeText(*x, a.password);
        Click(editor.addPanel.addButton);
        ASSERT_TRUE(WaitFor([&] { return !editor.addPanel.IsShown(); }));
    }
    ASSERT_EQ(editor.GetCount(), 3);
    kit::test::Settle(*x);
    Save(w.GetScreenRect(), "login_multi_account.png");

    std::vector<lobbyapp::Child> children;
    editor.startProcess = [&](const std::string& name, int seq) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        children.push_back(lobbyapp::StartChild(
            lobby::MultiLoginArguments(binDir + "/login_windows_example", name, seq), env, true));
        return children.back().pid > 0;
    };
    Click(editor.loginButton);
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty(); }, kNetMs));
    EXPECT_EQ(signedIn[0], "alice 10001");
    ASSERT_EQ(children.size(), 2u);
    auto out = [&](size_t i) { return children[i].ReadOut(); };
    ASSERT_TRUE(lobbyapp::WaitUntil([&] { return out(1).find("signed in") != std::string::npos; }, 60000))
        << out(0) << out(1);
    EXPECT_EQ(out(0), "signed in carol@site.test 10003\n");
    EXPECT_EQ(out(1), "signed in dave 10009\n");
    std::vector<std::string> order;
    for (const sitesim::RecordedRequest& r : sim.Requests("/RL.do"))
        order.push_back(r.body.substr(0, r.body.find('&')));
    EXPECT_EQ(order, (std::vector<std::string>{"email=alice", "email=carol%40site.test", "email=dave"}));
    for (lobbyapp::Child& c : children) EXPECT_EQ(lobbyapp::ExitCodeOf(testsupport::WaitChild(c.pid)), 0);
}

// The saved accounts go into a password-protected file through the desktop's save dialog and come
// back from it, through the open dialog, into the store of a fresh user folder.
TEST_F(LoginDisplay, ExportThenImportInAFreshUserFolder) {
    SaveAccount("alice", "demo-alice-1", true, 30);
    SaveAccount("carol@site.test", "demo-carol-3", false, 10);
    std::string file = home.File("accounts.lob");
    auto run = [&](lobby::AccountManager& accounts, int direction, const char* dialog, const char* shot) {
        kit::Ptr<lobby::AccountImportWindow> w = new lobby::AccountImportWindow(&accounts);
        w->WhenClose = [&] { delete w.Get(); };
        w->CenterScreen();
        w->Open();
        EXPECT_TRUE(WaitFor([&] { return w->IsOpen(); }));
        kit::test::Settle(*x);
        Rect sw = w->selPanel.choice.GetScreenRect();
        x.Click(Point(sw.left + 12, sw.top + 8 + 20 * direction));
        EXPECT_TRUE(WaitFor([&] { return w->selPanel.GetChoice() == direction; }));
        Click(w->selPanel.nextButton);
        lobby::AccountLocationPanel& page = w->locationPanel;
        EXPECT_TRUE(WaitFor([&] { return page.IsShown(); }));
        {
            DialogUser user(dialog, file, {XK_Return}, direction == 1);
            Click(page.browseButton);
            EXPECT_TRUE(WaitFor([&] { return user.Done() && page.GetPath() == file; }, kNetMs)) << page.GetPath();
        }
        Click(page.password);
        testsupport::XTypeText(*x, "abc123");
        if (direction == 0) {
            Click(page.confirm);
            testsupport::XTypeText(*x, "abc123");
        }
        kit::test::Settle(*x);
        if (direction == 0) Save(w->GetScreenRect(), "login_export_page.png");
        Click(page.nextButton);
        EXPECT_TRUE(WaitFor([&] { return w->infoPanel.IsShown(); }));
        kit::test::Settle(*x);
        Save(w->GetScreenRect(), shot);
        Click(w->infoPanel.leftButton);
        EXPECT_TRUE(WaitFor([&] { return !w; }));
    };
    run(Session().accounts, 0, "导出帐号信息", "login_export_done.png");
    ASSERT_TRUE(std::filesystem::exists(file));

    std::string fresh = home.File("fresh");
    std::filesystem::create_directories(fresh);
    qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, fresh);
    lobby::AccountManager accounts;
    accounts.Load(lobby::DataManager::GetDbPath("account"));
    ASSERT_TRUE(accounts.accounts.empty());
    run(accounts, 1, "导入帐号信息", "login_import_done.png");
    lobby::AccountManager reread;
    reread.Load(lobby::DataManager::GetDbPath("account"));
    ASSERT_EQ(reread.accounts.size(), 2u);
    ASSERT_TRUE(reread.Find("alice"));
    EXPECT_EQ(reread.Find("alice")->passwd, "demo-alice-1");
    EXPECT_TRUE(reread.Find("alice")->autologin);
    EXPECT_EQ(reread.Find("carol@site.test")->passwd, "demo-carol-3");
}

// "快速注册" shows the site's registration page in a tlbrowser host; a registered account uncovers
// the start button, which signs the new account in.
TEST_F(LoginDisplay, RegistrationThroughThePage) {
    lobby::LoginWindow& w = StartWindow();
    Click(w.Panel().registrationLink);
    ASSERT_TRUE(WaitFor([&] { return Session().registrationWindow; }));
    lobby::RegistrationWnd& reg = *Session().registrationWindow;
    ASSERT_TRUE(WaitFor([&] { return reg.GetDocumentUrl().find("reg.site.test/qv6242.do") != std::string::npos; }, 60000));
    kit::test::Settle(*x);
    Rect page = reg.browser.GetScreenRect();
    // A click on the page's empty lower part gives it the keyboard; Tab reaches the name field.
    x.Click(Point(page.CenterPoint().x, page.bottom - 60));
    kit::test::Settle(*x);
    testsupport::XPressKey(*x, XK_Tab);
    testsupport::XTypeText(*x, "newbie1");
    testsupport::XPressKey(*x, XK_Tab);
    testsupport::XTypeText(*x, "pw-newbie1");
    testsupport::XPressKey(*x, XK_Return);
    ASSERT_TRUE(WaitFor([&] { return reg.accountReady; }, 60000)) << reg.GetDocumentUrl();
    EXPECT_EQ(reg.regAccount, "newbie1");
    EXPECT_EQ(reg.browser.GetRect(), RectC(3, 30, 629, 438));
    kit::test::Settle(*x);
    Save(reg.GetScreenRect(), "login_registration_done.png");
    const std::string uid = std::to_string(reg.uid);
    Click(reg.startButton);
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty(); }));
    EXPECT_EQ(signedIn[0], "newbie1 " + uid);
    EXPECT_FALSE(Session().registrationWindow) << "the start button closed it";
    ASSERT_TRUE(Session().accounts.Find("newbie1"));
    EXPECT_EQ(std::to_string(Session().accounts.Find("newbie1")->uid), uid);
    EXPECT_EQ(sim.ProxyGet("www", "/__login/sessions?uid=" + uid).body, "1");
    // The closed window's page host ends before the next test.
    EXPECT_TRUE(WaitFor([] { return testsupport::ChildrenNamed(getpid(), "tlbrowser").empty(); }, 60000))
        << "the registration page's host lives on";
}

// Two saved accounts: the newest shows; the other is chosen from the drop list and signs in.
TEST_F(LoginDisplay, SavedAccountChosenFromTheDropList) {
    SaveAccount("alice", "demo-alice-1", false, 30);
    SaveAccount("carol@site.test", "demo-carol-3", false, 10);
    Session().accounts.accounts.clear();
    Session().accounts.Load(lobby::DataManager::GetDbPath("account"));
    lobby::LoginWindow& w = StartWindow();
    lobby::LoginCtrl& panel = w.Panel();
    EXPECT_EQ(panel.nameBox.GetText().ToString(), "alice");
    Rect box = panel.nameBox.GetScreenRect();
    x.Click(Point(box.right - 8, box.CenterPoint().y));
    ASSERT_TRUE(WaitFor([&] { return panel.nameBox.IsDropped(); }));
    kit::test::Settle(*x);
    Save(w.GetScreenRect() | panel.nameBox.list.GetScreenRect(), "login_drop_list.png");
    Rect list = panel.nameBox.list.GetScreenRect();
    x.Click(Point(list.left + 30, list.top + 20 + 10));
    ASSERT_TRUE(WaitFor([&] { return panel.nameBox.GetText().ToString() == "carol@site.test"; }));
    EXPECT_EQ(panel.passwordBox.GetText().ToString(), "demo-carol-3");
    // The list gives the pointer back when it closes: a press before that went to the list.
    ASSERT_TRUE(WaitFor([&] { return !panel.nameBox.IsDropped() && panel.loginButton.IsEnabled(); }));
    kit::test::Settle(*x);
    Click(panel.loginButton);
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty() || !panel.loginButton.IsEnabled(); })) << "the press was lost";
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty(); }, kNetMs));
    EXPECT_EQ(signedIn[0], "carol@site.test 10003");
}

// An account saved for automatic login signs in at start without a key pressed.
TEST_F(LoginDisplay, AutomaticLogin) {
    SaveAccount("alice", "demo-alice-1", true, 30);
    Session().Start();
    ASSERT_TRUE(WaitFor([&] { return !signedIn.empty(); }, kNetMs));
    EXPECT_EQ(signedIn[0], "alice 10001");
    EXPECT_TRUE(Session().errors.empty());
}

}  // namespace
