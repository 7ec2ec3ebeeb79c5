#include "base/image/PictureDecoder.h"
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include "kit/core/Thread.h"
#include "kit/core/TimeCallback.h"

namespace qvbase {

struct PictureDecoder::State {
    using Job = std::pair<std::uint64_t, Decode>;

    std::mutex lock;
    std::deque<Job> queue;  // under lock
    bool draining = false;  // under lock: a thread takes the queue's jobs

    std::map<std::uint64_t, Done> waiting;  // GUI thread only
    std::uint64_t next = 1;                 // GUI thread only
};

PictureDecoder::PictureDecoder() : state(std::make_shared<State>()) {}

PictureDecoder::~PictureDecoder() { CancelAll(); }

std::uint64_t PictureDecoder::Start(Decode decode, Done done) {
    const std::uint64_t ticket = state->next++;
    state->waiting.emplace(ticket, std::move(done));
    bool startThread;
    {
        std::lock_guard<std::mutex> hold(state->lock);
        state->queue.emplace_back(ticket, std::move(decode));
        startThread = !state->draining;
        state->draining = true;
    }
    if (startThread && !kit::Thread::Start([s = state] { Drain(s); })) {
        std::deque<State::Job> left;
        {
            std::lock_guard<std::mutex> hold(state->lock);
            left.swap(state->queue);
            state->draining = false;
        }
        for (const State::Job& job : left)
            kit::PostCallback([s = state, t = job.first] { Deliver(*s, t, kit::Image()); });
    }
    return ticket;
}

void PictureDecoder::Drain(const std::shared_ptr<State>& s) {
    for (;;) {
        State::Job job;
        {
            std::lock_guard<std::mutex> hold(s->lock);
            if (s->queue.empty()) {
                s->draining = false;
                return;
            }
            job = std::move(s->queue.front());
            s->queue.pop_front();
        }
        const kit::Image image = job.second();
        job.second = nullptr;  // the bytes go before the next picture is decoded
        kit::PostCallback([s, t = job.first, image] { Deliver(*s, t, image); });
    }
}

void PictureDecoder::Deliver(State& s, std::uint64_t ticket, const kit::Image& image) {
    auto it = s.waiting.find(ticket);
    if (it == s.waiting.end()) return;
    Done done = std::move(it->second);
    s.waiting.erase(it);
    done(image);
}

void PictureDecoder::Cancel(std::uint64_t ticket) {
    state->waiting.erase(ticket);
    State::Job dropped;
    {
        std::lock_guard<std::mutex> hold(state->lock);
        for (auto it = state->queue.begin(); it != state->queue.end(); ++it) {
            if (it->first != ticket) continue;
            dropped = std::move(*it);
            state->queue.erase(it);
            break;
        }
    }
}

void PictureDecoder::CancelAll() {
    state->waiting.clear();
    std::deque<State::Job> dropped;
    std::lock_guard<std::mutex> hold(state->lock);
    dropped.swap(state->queue);
}

std::size_t PictureDecoder::GetPendingCount() const { return state->waiting.size(); }

}  // namespace qvbase
