#include "base/crash/CrashReport.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/core/App.h"
#include "sys/crash/CrashHandler.h"

namespace qvbase {

namespace {

struct CrashState {
    std::mutex mutex;
    std::unique_ptr<std::map<std::string, std::string>> annotations;  // null: not accepting
    std::string text;
    bool installed = false;
    std::string reporterOverride;
};

CrashState& State() {
    static auto* state = new CrashState;
    return *state;
}

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string Escape(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// With the state locked: inserts and republishes the text for the handler.
int Annotate(CrashState& s, const std::string& key, const std::string& value) {
    if (key.find('=') != std::string::npos || key.find('\n') != std::string::npos ||
        value.find('\0') != std::string::npos)
        return 5;
    if (!s.annotations) return 1;
    s.annotations->emplace(key, Escape(value));
    s.text.clear();
    for (const auto& [k, v] : *s.annotations) s.text += k + "=" + v + "\n";
    sys::SetCrashAnnotationText(s.text);
    return 0;
}

}  // namespace

int SetExceptionHandler(const char*, const char* submitUrl) {
    CrashState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.installed) return 2;
    if (IsSet("MOZ_CRASHREPORTER_DISABLE")) return 0;
    sys::CrashSetup setup;
    setup.report = !IsSet("MOZ_CRASHREPORTER_NO_REPORT");
    setup.reporterPath = s.reporterOverride.empty() ? std::string(kit::GetExeDirFile(kCrashReporterName))
                                                    : s.reporterOverride;
    setup.dumpFolder = sys::PrivateCrashFolder();
    if (setup.dumpFolder.empty()) return 4;
    if (!sys::InstallCrashHandler(setup)) return 3;
    s.installed = true;
    s.annotations = std::make_unique<std::map<std::string, std::string>>();
    s.text.clear();
    if (submitUrl && *submitUrl) Annotate(s, "ServerURL", submitUrl);
    Annotate(s, "StartupTime", std::to_string(std::time(nullptr)));
    return 0;
}

int AnnotateCrashReportRaw(const std::string& key, const std::string& value) {
    CrashState& s = State();
    std::lock_guard lock(s.mutex);
    return Annotate(s, key, value);
}

int UnsetExceptionHandler() {
    CrashState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.installed) return 1;
    sys::RemoveCrashHandler();
    s.annotations.reset();
    s.text.clear();
    s.installed = false;
    return 0;
}

std::string CrashAnnotationText() {
    CrashState& s = State();
    std::lock_guard lock(s.mutex);
    return s.text;
}

void SetCrashReporterProgram(const std::string& path) {
    CrashState& s = State();
    std::lock_guard lock(s.mutex);
    s.reporterOverride = path;
}

bool InstallCrashHandler() {
    std::string host = Config::Instance().Read(qvbase::kCrashReportHost);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return SetExceptionHandler(".", (host + kCrashSubmitPath).c_str()) == 0;
}

bool AnnotateCrashReport(const std::string& key, const std::string& value) {
    return AnnotateCrashReportRaw(key, value) == 0;
}

bool RemoveCrashHandler() {
    UnsetExceptionHandler();
    return true;
}

}  // namespace qvbase
