#include "kit/core/Thread.h"

#include <system_error>

namespace kit {

bool Thread::Start(Callback cb) {
    try {
        std::thread(std::move(cb)).detach();
        return true;
    } catch (const std::system_error&) {  // no thread could be created (resource limits)
        return false;
    }
}

bool Thread::Run(Callback cb) {
    if (worker.joinable()) return false;
    try {
        worker = std::thread(std::move(cb));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void Thread::Wait() {
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}

void Thread::Detach() {
    if (worker.joinable()) worker.detach();
}

}  // namespace kit
