#pragma once
// Game shortcuts on the desktop: a launcher that starts the lobby with "/url=<game address>"
// and shows the game's own icon. The icon is downloaded first when it is not yet kept in
// "<run.config-dir>/shortcut/". GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "base/threading/AsyncHttp.h"
#include "kit/core/Callback.h"

namespace lobby {

// The launcher path for a game tab's title in the desktop folder: the title without "/",
// control characters or leading dots, at most kMaxShortcutTitleBytes bytes of whole UTF-8
// characters ("game" when nothing is left), then ".desktop".
inline constexpr size_t kMaxShortcutTitleBytes = 100;
std::string GameShortcutPath(const std::string& desktopFolder, const std::string& title);

class AsyncShortCut {
public:
    // Downloaded icons beyond these are refused.
    static constexpr size_t kMaxIconBytes = 1 << 20;
    static constexpr int kMaxIconSide = 1024;

    struct Job {
        std::string linkPath;
        std::string target;
        std::string iconUrl;  // the key a finished download finds its job by
        std::string arguments;
        kit::Callback1<bool> done;
    };

    // An icon download.
    struct FileDownloader {
        qvbase::AsyncHttp http;
        std::string path;  // the icon file to produce
    };

    std::vector<Job*> jobs;  // waiting for their icon, in the order asked

    AsyncShortCut() = default;
    // Cancels the downloads still running: their completions never run. The owner may delete
    // the object from a done callback.
    ~AsyncShortCut();
    AsyncShortCut(const AsyncShortCut&) = delete;
    AsyncShortCut& operator=(const AsyncShortCut&) = delete;

    // Writes a launcher at linkPath (in the desktop folder) starting target with arguments,
    // "/url=" and an http or https address, once the icon at iconUrl is kept; done tells
    // whether it was written. Without arguments and icon address the launcher only starts
    // target and shows the lobby's own icon. A file of that name that starts another program is kept and the
    // launcher takes the name with " (2)", " (3)", ... instead.
    void Create(const std::string& linkPath, const std::string& target, const std::string& arguments,
                const std::string& iconUrl, kit::Callback1<bool> done);

    // "<run.config-dir>/shortcut/<md5 of url>.png"; empty without run.config-dir.
    static std::string IconPath(const std::string& url);

private:
    void AddJob(Job job);
    void StartDownload(const std::string& url);
    void OnIconDownloaded(FileDownloader& downloader);
    void OnDownloadEnded(FileDownloader* downloader, const std::string& url);
    void OnJobIconReady(const std::string& url);
    static bool WriteShortcut(const Job& job);

    std::vector<std::unique_ptr<FileDownloader>> downloads;
};

}  // namespace lobby
