/*
 * Plays sound files through libcanberra from one worker thread per player. PlayFile checks the
 * path on the caller's thread, queues it and wakes the worker, which it starts with the first
 * sound; Run takes paths out one by one and hands them to Play with the lock released. Play sets
 * up the library and its context on first use, and a failed set-up silences that player for good.
 * GetSoundPlayer returns the player set by SetSoundPlayer, or else one shared desktop player.
 */
#include "sys/sound/SoundPlayer.h"

#include <canberra.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "sys/log/Logging.h"
#include "sys/sound/SoundOutput.h"

namespace sys {
namespace {

// libcanberra and the codec libraries under it, loaded by the first sound rather than at every
// start of the program. Null when the library is missing.
struct Canberra {
    // decltype uses only the types of the library's functions, so the program needs no link to the
    // library itself.
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_strerror) strerror = nullptr;
};

const Canberra* LoadCanberra() {
    // The static initialiser runs once even with several threads calling, and a failure is
    // remembered as null. The library is not closed again, so the function pointers stay valid.
    static const Canberra* loaded = [] () -> const Canberra* {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Canberra api;
        api.create = reinterpret_cast<decltype(api.create)>(dlsym(library, "ca_context_create"));
        api.open = reinterpret_cast<decltype(api.open)>(dlsym(library, "ca_context_open"));
        api.play = reinterpret_cast<decltype(api.play)>(dlsym(library, "ca_context_play"));
        api.destroy = reinterpret_cast<decltype(api.destroy)>(dlsym(library, "ca_context_destroy"));
        api.strerror = reinterpret_cast<decltype(api.strerror)>(dlsym(library, "ca_strerror"));
        // A library that lacks one of the five functions is treated like a missing library, so
        // users of the table need no null checks on its members.
        bool complete = api.create && api.open && api.play && api.destroy && api.strerror;
        return complete ? &api : nullptr;
    }();
    return loaded;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class DesktopSoundPlayer : public SoundPlayer {
public:
    ~DesktopSoundPlayer() override {
        {
            std::lock_guard hold(mutex);
            // Set under the mutex, so the change cannot fall between the worker's test of the
            // condition and its sleep, where the wake-up would be lost.
            stopping = true;
        }
        wake.notify_one();
        if (worker.joinable()) worker.join();
        // Only after the join, as the worker uses the context without a lock. This also releases a
        // context that was created but could not be opened.
        if (context) canberra->destroy(context);
    }

    void PlayFile(const std::string& path) override {
        if (!IsRegularFile(path)) {
            // Only the first missing file of this player is logged. The flag is atomic because
            // this path does not take the mutex.
            if (!missingLogged.exchange(true)) LOG(LS_WARNING) << "sound file missing: " << path;
            return;
        }
        std::lock_guard hold(mutex);
        // Started under the mutex, so two simultaneous callers cannot both create a worker.
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
        queue.push_back(path);
        wake.notify_one();
    }

private:
    void Run() {
        std::unique_lock hold(mutex);
        for (;;) {
            wake.wait(hold, [this] { return stopping || !queue.empty(); });
            // Tested before the queue, so sounds still waiting are dropped when the player is
            // destroyed.
            if (stopping) return;
            std::string path = std::move(queue.front());
            queue.pop_front();
            // Opening the device can take long; with the lock released, PlayFile can go on
            // queueing meanwhile.
            hold.unlock();
            Play(path);
            hold.lock();
        }
    }

    // Worker thread only.
    void Play(const std::string& path) {
        if (!context && !failed) {
            if (!HasSoundOutput(SoundPlacesOfThisMachine())) {
                LOG(LS_INFO) << "no sound device or sound server: sounds are not played";
                failed = true;
                return;
            }
            canberra = LoadCanberra();
            if (!canberra) {
                LOG(LS_WARNING) << "no event-sound service: libcanberra could not be loaded";
                failed = true;
                return;
            }
            int rc = canberra->create(&context);
            // rc keeps the first failure, so the log names the step that went wrong.
            if (rc == CA_SUCCESS) rc = canberra->open(context);
            if (rc != CA_SUCCESS) {
                LOG(LS_WARNING) << "no event-sound service: " << canberra->strerror(rc);
                failed = true;
                return;
            }
        }
        // Also needed when context is set: after a failed open it is not null, yet it must not be
        // played on.
        if (failed) return;
        // The property list is variadic and ends at the null pointer.
        int rc = canberra->play(context, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_EVENT_DESCRIPTION,
                                "reminder alert", nullptr);
        if (rc != CA_SUCCESS) LOG(LS_WARNING) << "sound not played: " << canberra->strerror(rc);
    }

    // Guards queue and stopping, and the starting of the worker.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;
    bool stopping = false;
    std::thread worker;
    const Canberra* canberra = nullptr;  // the worker's, with its context
    ca_context* context = nullptr;       // the worker's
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
