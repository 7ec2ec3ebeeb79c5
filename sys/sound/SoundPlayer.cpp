#include "sys/sound/SoundPlayer.h"

#include <canberra.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "sys/log/Logging.h"

namespace sys {
namespace {

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class DesktopSoundPlayer : public SoundPlayer {
public:
    ~DesktopSoundPlayer() override {
        {
            std::lock_guard hold(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (worker.joinable()) worker.join();
        if (context) ca_context_destroy(context);
    }

    void PlayFile(const std::string& path) override {
        if (!IsRegularFile(path)) {
            if (!missingLogged.exchange(true)) LOG(LS_WARNING) << "sound file missing: " << path;
            return;
        }
        std::lock_guard hold(mutex);
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
        queue.push_back(path);
        wake.notify_one();
    }

private:
    void Run() {
        std::unique_lock hold(mutex);
        for (;;) {
            wake.wait(hold, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            std::string path = std::move(queue.front());
            queue.pop_front();
            hold.unlock();
            Play(path);
            hold.lock();
        }
    }

    // Worker thread only.
    void Play(const std::string& path) {
        if (!context && !failed) {
            int rc = ca_context_create(&context);
            if (rc == CA_SUCCESS) rc = ca_context_open(context);
            if (rc != CA_SUCCESS) {
                LOG(LS_WARNING) << "no event-sound service: " << ca_strerror(rc);
                failed = true;
                return;
            }
        }
        if (failed) return;
        int rc = ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_EVENT_DESCRIPTION,
                                 "reminder alert", nullptr);
        if (rc != CA_SUCCESS) LOG(LS_WARNING) << "sound not played: " << ca_strerror(rc);
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;
    bool stopping = false;
    std::thread worker;
    ca_context* context = nullptr;  // the worker's
    bool failed = false;            // the worker's
    std::atomic<bool> missingLogged{false};
};

std::atomic<SoundPlayer*> chosen{nullptr};

}  // namespace

std::unique_ptr<SoundPlayer> MakeDesktopSoundPlayer() { return std::make_unique<DesktopSoundPlayer>(); }

SoundPlayer& GetSoundPlayer() {
    if (SoundPlayer* p = chosen.load()) return *p;
    static std::unique_ptr<SoundPlayer> desktop = MakeDesktopSoundPlayer();
    return *desktop;
}

void SetSoundPlayer(SoundPlayer* player) { chosen.store(player); }

}  // namespace sys
