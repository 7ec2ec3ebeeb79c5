#pragma once
#include <memory>
#include <thread>
#include "kit/core/Callback.h"
#include "kit/core/Null.h"

namespace kit {

// A thread of the kit. Start() runs a callback on a new detached thread; a Thread object runs one
// it can wait for. Results go back to the GUI thread through PostCallback / SetTimeCallback.
class Thread : NoCopy {
public:
    ~Thread() { Detach(); }

    // Starts cb on a new thread that nobody waits for; false when no thread could be created.
    static bool Start(Callback cb);

    // Starts cb on this object's thread; false when a thread is already attached or none could
    // be created.
    bool Run(Callback cb);
    // Waits until the thread ends; at once when none is attached.
    void Wait();
    // Lets the thread run on without this object.
    void Detach();
    bool IsOpen() const { return worker.joinable(); }

private:
    std::thread worker;
};

}  // namespace kit
