/*
 * Writes desktop launchers for games, fetching the icon first where it is not yet kept. Create
 * checks its input, then either writes at once or queues a job and starts a download. A finished
 * download stores its picture as PNG; a posted callback then drops the downloader and completes
 * the oldest job waiting for that address. The job's done callback may delete the object, so each
 * path calls it last.
 */
#include "lobby/shortcut/AsyncShortCut.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/shell/ShellLink.h"
#include "base/util/Digest.h"
#include "kit/core/Path.h"
#include "kit/core/TimeCallback.h"
#include "kit/core/WString.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/Raster.h"
#include "sys/log/Logging.h"

namespace lobby {
namespace {

constexpr char kLauncherExt[] = ".desktop";
constexpr char kLobbyIconName[] = "lobby";  // the installed program's icon
constexpr int kMaxNameTries = 99;

bool HasControl(std::string_view text) {
    // Taken as unsigned char, so the bytes of UTF-8 text, 0x80 and up, do not turn negative and
    // pass for control characters.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// None (the launcher only starts the lobby), or "/url=" and an http or https address, all on
// one line.
bool IsGameArgument(const std::string& arguments) {
    if (arguments.empty()) return true;
    if (HasControl(arguments)) return false;
    return arguments.starts_with("/url=http://") || arguments.starts_with("/url=https://");
}

// The absolute path with links resolved, or empty when it cannot be resolved. realpath allocates
// the result here, so it must be freed.
std::string Canonical(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out = real;
    std::free(real);
    return out;
}

// A launcher name we make ourselves: one plain name inside the desktop folder.
bool IsInDesktopFolder(const std::string& linkPath) {
    std::string name = kit::GetFileName(linkPath);
    // sizeof counts the closing zero, hence the - 1: the name must be longer than the 8 bytes of
    // ".desktop".
    if (name.size() <= sizeof kLauncherExt - 1 || !name.ends_with(kLauncherExt) || name[0] == '.' ||
        HasControl(name))
        return false;
    std::string desktop = Canonical(qvbase::GetDesktopFolder());
    // Without the empty check, two folders that cannot be resolved would compare equal.
    return !desktop.empty() && Canonical(kit::GetFileFolder(linkPath)) == desktop;
}

bool IsNameFree(const std::string& path) {
    struct stat st;
    // lstat looks at the link itself, so a symbolic link to nothing still counts as a taken name.
    return ::lstat(path.c_str(), &st) != 0;
}

// linkPath, or linkPath with " (n)" before its extension when the name holds something that
// is not a launcher of target.
std::string ChooseLinkPath(const std::string& linkPath, const std::string& target) {
    // Relies on linkPath ending in ".desktop", which Create has checked by then.
    const std::string stem = linkPath.substr(0, linkPath.size() - (sizeof kLauncherExt - 1));
    for (int n = 1; n <= kMaxNameTries; ++n) {
        std::string path = n == 1 ? linkPath : stem + " (" + std::to_string(n) + ")" + kLauncherExt;
        // For "Chess.desktop" the names tried are that one, then "Chess (2).desktop" up to "Chess
        // (99).desktop". Only the target is compared, so an earlier launcher of the same program
        // is replaced even when its arguments differ.
        if (IsNameFree(path) || qvbase::GetShortcutTarget(path) == target) return path;
    }
    return {};
}

// Whole UTF-8 characters of text up to max bytes.
std::string CutUtf8(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    // Steps back while the first byte cut off continues a character. With 34 characters of 3 bytes
    // and max 100, byte 100 is a continuation and byte 99 starts a character, so 33 whole
    // characters stay.
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string GameShortcutPath(const std::string& desktopFolder, const std::string& title) {
    std::string name;
    for (char32_t c : kit::ToUtf32(title)) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == 0xFFFD || (c >= 0x80 && c < 0xA0)) continue;
        kit::AppendUtf8(name, c);
    }
    // When only dots and spaces are left, the search gives npos and erase empties the name.
    name.erase(0, name.find_first_not_of(". "));
    // Cut before the trailing spaces are trimmed, since the cut itself can leave a space at the
    // end.
    name = CutUtf8(name, kMaxShortcutTitleBytes);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) name = "game";
    return desktopFolder + "/" + name + kLauncherExt;
}

AsyncShortCut::~AsyncShortCut() {
    // Posted callbacks hold this object's address, so they are removed before anything else goes.
    // Jobs still waiting are deleted without their done being called.
    kit::KillTimeCallback(this);
    downloads.clear();  // each cancels its request
    for (Job* job : jobs) delete job;
}

std::string AsyncShortCut::IconPath(const std::string& url) {
    std::string folder = qvbase::Config::Instance().Read(qvbase::kRunConfigDir);
    if (folder.empty()) return {};
    // The digest turns an address of any length and spelling into a fixed-length file name, the
    // same each time.
    return folder + "/shortcut/" + qvbase::Md5Hex(url) + ".png";
}

void AsyncShortCut::Create(const std::string& linkPath, const std::string& target, const std::string& arguments,
                           const std::string& iconUrl, kit::Callback1<bool> done) {
    const std::string iconPath = IconPath(iconUrl);
    // A missing config folder matters only when an icon is wanted.
    if ((iconPath.empty() && !iconUrl.empty()) || !IsInDesktopFolder(linkPath) || !IsGameArgument(arguments)) {
        LOG(LS_WARNING) << "[ShortCut]refused: " << linkPath;
        done(false);
        return;
    }
    Job job{linkPath, target, iconUrl, arguments, std::move(done)};
    // No download needed: done runs before Create returns.
    if (iconUrl.empty() || kit::FileExists(iconPath)) {
        bool result = WriteShortcut(job);
        job.done(result);
        return;
    }
    // Queued before the download starts, so that its completion finds the job.
    AddJob(std::move(job));
    StartDownload(iconUrl);
}

void AsyncShortCut::AddJob(Job job) { jobs.push_back(new Job(std::move(job))); }

void AsyncShortCut::StartDownload(const std::string& url) {
    // Held by pointer, so d stays valid in the callbacks when the vector grows.
    auto* d = downloads.emplace_back(std::make_unique<FileDownloader>()).get();
    d->path = IconPath(url);
    d->http.WhenDone = [this, d, url] {
        OnIconDownloaded(*d);
        // The rest runs outside the request's completion, which must not see its owner go.
        kit::PostCallback([this, d, url] { OnDownloadEnded(d, url); }, this);
    };
    qvbase::HttpReqEx* r = d->http.Request();
    r->SetUrl(url.c_str());
    r->SetLimits({kMaxIconBytes, qvbase::kImageLimits.lowSpeed});
    r->SetVerb("GET");
    r->SetHeader("Keep-Alive", "300");
    r->SetHeader("Connection", "keep-alive");
    r->SetHeader("Content-Type", "application/x-www-form-urlencoded");
    d->http.Start(true);
}

void AsyncShortCut::OnDownloadEnded(FileDownloader* d, const std::string& url) {
    std::erase_if(downloads, [d](const std::unique_ptr<FileDownloader>& p) { return p.get() == d; });
    OnJobIconReady(url);  // may delete this object: nothing may follow
}

// Reports no result: failures are at most logged, and OnJobIconReady judges by whether the icon
// file exists. The first failure text stops the steps after it.
void AsyncShortCut::OnIconDownloaded(FileDownloader& d) {
    qvbase::HttpReqEx* r = d.http.Request();
    if (r->GetStatusCode() != 200) return;
    const std::string& body = r->GetResponseBody();
    std::string failure;
    kit::Image icon;
    if (body.size() > kMaxIconBytes) failure = "icon larger than " + std::to_string(kMaxIconBytes) + " bytes";
    else icon = kit::StreamRaster::LoadStringAny(body, kit::int64(kMaxIconSide) * kMaxIconSide);  // never more than is kept
    if (failure.empty() && icon.IsEmpty()) failure = "not a picture";
    // The limit on pixels alone is not enough: 2048 x 512 has as many as 1024 x 1024, yet is too
    // wide.
    if (failure.empty() && (icon.GetWidth() > kMaxIconSide || icon.GetHeight() > kMaxIconSide))
        failure = "picture larger than " + std::to_string(kMaxIconSide) + " pixels";
    if (failure.empty() && !kit::RealizePath(d.path, 0700)) failure = "cannot create the icon folder";
    // Stored as PNG whatever format arrived, matching the name IconPath gives, and readable by the
    // user only.
    if (failure.empty() && !kit::SaveFile(d.path, kit::PNGEncoder().SaveString(icon), 0600)) failure = "cannot save";
    if (!failure.empty()) LOG(LS_INFO) << "[AsyncShortCut]" << "[ConvertFailed]" << failure;
}

void AsyncShortCut::OnJobIconReady(const std::string& url) {
    // Matches the first job by address, not by download. Two requests for one icon start two
    // downloads, and each completes one job.
    auto it = std::find_if(jobs.begin(), jobs.end(), [&](const Job* j) { return j->iconUrl == url; });
    if (it == jobs.end()) return;
    // Takes the job over before it leaves the list, so a destructor run from done cannot delete it
    // a second time.
    std::unique_ptr<Job> job(*it);
    jobs.erase(it);
    const bool result = kit::FileExists(IconPath(url)) && WriteShortcut(*job);
    job->done(result);
}

bool AsyncShortCut::WriteShortcut(const Job& job) {
    std::string path = ChooseLinkPath(job.linkPath, job.target);
    const std::string icon = job.iconUrl.empty() ? std::string(kLobbyIconName) : IconPath(job.iconUrl);
    // An empty path means all 99 names were taken; nothing is written and the result is false.
    return !path.empty() && qvbase::CreateShortcut(path, job.target, job.arguments, icon, 0);
}

}  // namespace lobby
