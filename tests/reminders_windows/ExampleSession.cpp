/*
 * Runs reminders without the rest of the lobby: the constructor loads the skin, fills a store with
 * three demo games and starts the reminder manager on it. A due reminder travels from the
 * manager's SignalFired through OnFired to the replaceable showFired. The destructor ends the
 * windows before the store saves its reminders.
 */
#include "tests/reminders_windows/ExampleSession.h"

#include <cstdio>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/Prompt.h"
#include "kit/richtext/RichText.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/loader/ImageLists.h"

namespace lobby::example {

ExampleSession::ExampleSession(const std::string& configDir) {
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    // Set before the store is made and loaded, since the store's file goes into this folder.
    qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, configDir);
    store = std::make_unique<DataManager>("10001");
    store->Load();
    store->SetApps({AppItem{101, "", "", "星海传说", "http://g.site.test/101/"},
                    AppItem{102, "", "", "三国风云", "http://g.site.test/102/"},
                    AppItem{103, "", "", "梦幻西游", "http://g.site.test/103/"}});
    windows = std::make_unique<ReminderWindows>(store.get(), this);
    windows->SignalFired.connect(this, &ExampleSession::OnFired);
    windows->StartManager();
    showFired = [](const AppTimer& timer) {
        // DeQtf escapes the text, so formatting characters in a user's tip show as typed.
        ctrls::Prompt(nullptr, "提醒", skin::AppImgs::information(), kit::DeQtf(FiredMessage(timer)).c_str(), "确定");
    };
}

ExampleSession::~ExampleSession() {
    windows.reset();
    store->SaveAppTimers();
}

std::string ExampleSession::FiredMessage(const AppTimer& timer) {
    char text[96];
    // The buffer holds just the fixed sentence and two numbers; name and tip are appended outside
    // it, at any length.
    std::snprintf(text, sizeof text, "您设置的提醒时间%d时%d分已到!", timer.time.hour, timer.time.minute);
    return std::string(text) + "\n" + timer.appname + ": " + timer.tip;
}

void ExampleSession::OnFired(const AppTimer& timer) {
    if (showFired) showFired(timer);
}

}  // namespace lobby::example
