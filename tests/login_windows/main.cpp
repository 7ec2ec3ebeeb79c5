// The login windows on their own: the login window for the saved accounts of the user's data
// folder, signing in against the site the proxy in TLBROWSER_PROXY reaches (sitesim). Takes the
// lobby's start switches ("/multilogin /name=N /seq=S"). Prints "signed in NAME UID" for each
// completed login and ends; ends too when the login window is closed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/config/Config.h"
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "base/sysutil/SysUtil.h"
#include "kit/core/App.h"
#include "kit/ctrl/Ctrl.h"
#include "lobby/jingle/JingleTimer.h"
#include "net/http/NetSettings.h"
#include "sys/file/WholeFile.h"
#include "sys/thread/Thread.h"
#include "tests/login_windows/LoginSession.h"

int main(int argc, char** argv) {
    kit::SetCommandLine(argc, argv);
    net::InitNetwork();
    if (const char* proxy = std::getenv("TLBROWSER_PROXY")) net::SetProxy(proxy);
    std::string common, appData, documents;
    qvbase::GetSpecialFolders(common, appData, documents);
    std::string folder = appData + "/lobby";
    sys::RealizeDirectory(folder, 0700);

    sys::ThreadManager::WrapCurrentThread();
    qvbase::HttpKeeper::Init(folder + "/lobby_cache/", 10 << 20, false);
    {
        lobby::JingleTimer jingle;
        jingle.Install();
        lobby::example::LoginSession session(folder);
        session.onSignedIn = [&session](const std::string& name, int uid) {
            std::printf("signed in %s %d\n", name.c_str(), uid);
            std::fflush(stdout);
            session.Quit();
        };
        session.Start();
        if (!session.quit) kit::Ctrl::EventLoop();
        kit::KillTimeCallback(&jingle);
    }
    qvbase::CachedImageDownloader::Instance().Clear();
    qvbase::HttpKeeper::Shutdown();
    return 0;
}
