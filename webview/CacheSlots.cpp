/*
 * Shares one cache folder between processes by means of flock: whoever holds the lock on a slot's
 * lock file owns that slot. Clearing takes the same locks to tell idle slots from held ones,
 * empties the idle ones itself, and writes a fresh token into the request file for the rest. Each
 * watch sees that file change and runs its callback, unless the token is the one its own process
 * wrote last.
 */
#include "webview/CacheSlots.h"
#include <fcntl.h>
#include <gio/gio.h>
#include <sys/file.h>
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include "sys/log/Logging.h"

namespace webview {

namespace {

namespace fs = std::filesystem;

constexpr const char* kClearRequest = "clear-request";

// What this process last wrote into the clear request, so its own watch passes it by.
std::mutex ownRequestMutex;
std::string ownRequest;

// Process id, counter and time together make the token differ from one request to the next, also
// for two requests within the same process.
std::string NewRequestToken() {
    static std::atomic<unsigned> counter{0};
    return std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" + std::to_string(g_get_real_time());
}

// Removes everything inside folder (links themselves, never what they point to); false when
// something stays.
bool EmptyFolder(const fs::path& folder, bool& removed) {
    std::error_code ec;
    bool ok = true;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rec;
        // An error code of its own for each entry: a failed removal clears ok but does not end the
        // loop over ec.
        fs::remove_all(it->path(), rec);
        if (rec) ok = false;
        else removed = true;
    }
    return ok;
}

bool WriteRequest(const std::string& base) {
    std::string token = NewRequestToken();
    {
        // Stored before the file is written, so a watch in this process already knows the token
        // when the change arrives.
        std::lock_guard lock(ownRequestMutex);
        ownRequest = token;
    }
    std::string path = base + "/" + kClearRequest;
    // O_TRUNC leaves just the latest token in the file; O_NOFOLLOW makes the open fail when the
    // name is a symbolic link.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool ok = write(fd, token.data(), token.size()) == ssize_t(token.size());
    // close comes first in the condition so that the descriptor is closed after a short write too.
    return close(fd) == 0 && ok;
}

}  // namespace

std::string CacheBase() { return std::string(g_get_user_cache_dir()) + "/lobby/tlbrowser"; }

std::string TakeCacheSlot(const std::string& base) {
    if (g_mkdir_with_parents(base.c_str(), 0700) != 0) return {};
    for (int n = 0; n < 64; ++n) {
        std::string slot = base + "/slot-" + std::to_string(n);
        // O_CLOEXEC keeps the descriptor, and with it the lock, out of programs this process
        // starts; one of them could otherwise hold the slot after the host has ended.
        int fd = open((slot + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return slot;  // fd stays open: the lock lives with us
        close(fd);
    }
    return {};
}

bool ClearCaches(const std::string& base, const std::string& own) {
    bool found = false, ok = true, running = false;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with("slot-") || !name.ends_with(".lock")) continue;
        // Cuts the five characters of ".lock": "slot-5.lock" gives the folder "slot-5".
        std::string slot = base + "/" + name.substr(0, name.size() - 5);
        // The caller's own lock would refuse a second descriptor as well, and the caller would
        // count as another running host.
        if (slot == own) continue;
        int fd = open(it->path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // EmptyFolder stands before ok, so an earlier failure does not skip this slot. A slot
            // that is a symbolic link is left alone. The lock is held until close, so a host
            // starting meanwhile takes another slot.
            if (fs::is_directory(fs::symlink_status(slot))) ok = EmptyFolder(slot, found) && ok;
        } else {
            running = true;  // its host clears it when asked below
        }
        close(fd);
    }
    if (running) {
        found = true;
        if (!WriteRequest(base)) {
            LOG(LS_WARNING) << "page caches: the running hosts could not be asked to clear theirs";
            ok = false;
        }
    }
    return ok && found;
}

struct CacheClearWatch::Impl {
    GFileMonitor* monitor = nullptr;
    std::string request;
    std::function<void()> clear;

    ~Impl() {
        if (monitor) {
            // The handler holds a bare pointer to this object, so it is disconnected before the
            // monitor goes.
            g_signal_handlers_disconnect_by_data(monitor, this);
            g_file_monitor_cancel(monitor);
            g_object_unref(monitor);
        }
    }

    static void OnChanged(GFileMonitor*, GFile* file, GFile*, GFileMonitorEvent event, Impl* self) {
        // One write raises several events; waiting for this one runs clear after the token is
        // complete.
        if (event != G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT) return;
        char* name = g_file_get_basename(file);
        bool ours = name && std::string(name) == kClearRequest;
        g_free(name);
        if (!ours) return;
        std::string token;
        std::getline(std::ifstream(self->request), token);
        {
            std::lock_guard lock(ownRequestMutex);
            if (token == ownRequest) return;  // our own request: the caller clears its own cache
        }
        // Called outside the lock: a callback that itself ends in WriteRequest would otherwise
        // lock the same mutex twice.
        if (self->clear) self->clear();
    }
};

CacheClearWatch::CacheClearWatch(const std::string& base, std::function<void()> clear) : impl(std::make_unique<Impl>()) {
    impl->request = base + "/" + kClearRequest;
    impl->clear = std::move(clear);
    GFile* folder = g_file_new_for_path(base.c_str());
    impl->monitor = g_file_monitor_directory(folder, G_FILE_MONITOR_NONE, nullptr, nullptr);
    g_object_unref(folder);
    if (impl->monitor) g_signal_connect(impl->monitor, "changed", G_CALLBACK(Impl::OnChanged), impl.get());
    else LOG(LS_WARNING) << "page caches: no watch on " << base;
}

CacheClearWatch::~CacheClearWatch() = default;

}  // namespace webview
