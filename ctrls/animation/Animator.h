#pragma once
// A stepper bound to one control: runs a number of steps at a fixed interval on the GUI
// thread, skipping the steps whose time has passed when ticks come late.
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/Null.h"
#include "kit/core/Ptr.h"

namespace kit {
class Ctrl;
}

namespace ctrls {

class Animator : public kit::Pte<Animator> {
public:
    // Registers the animator under its control. Always create animators with new: they are
    // deleted by themselves, by StopAnimators or when their control is destroyed.
    explicit Animator(kit::Ctrl* ctrl);
    virtual ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // The animated control; null once it is gone.
    virtual kit::Ctrl* GetCtrl() const;
    // Whether the next tick may go on; an animator that is no longer valid deletes itself.
    virtual bool IsValid() const;
    // The animator's own work for steps 0 .. steps - 1 (after WhenStep).
    virtual void Step() {}

    // Non-positive values become 100 ms and 1 step.
    void SetTiming(int interval_ms, int steps);
    void SetAutoDelete(bool b) { auto_delete = b; }
    int GetSteps() const { return steps; }
    // -1 while idle.
    int GetStep() const { return step; }
    int GetInterval() const { return interval; }
    bool IsRunning() const { return step >= 0 && step < steps; }

    // (Re)starts from step 0 and runs the first tick at once. The animator may be deleted
    // before Start returns (an invalid one, or a one-step run with auto-delete): callers keep a
    // Ptr when they need it afterwards.
    void Start();
    // Ends a run without deleting the animator; finish fires WhenFinish.
    void Stop(bool finish);
    // One timer tick.
    void Tick();

    kit::Callback WhenStart;                          // at step 0
    kit::Callback WhenFinish;                         // when the last step's time has passed
    kit::Callback3<kit::Ctrl*, int, int> WhenStep;    // (control, step, steps) for each step

protected:
    // The run reached its end on the clock (not by Stop), before WhenFinish fires.
    virtual void Arrive() {}

    int steps = 1;
    int step = -1;
    kit::dword start_tick = 0;
    int interval = 100;

private:
    void DeleteSelf();

    kit::Ctrl* key;              // the table's key, kept after the control is gone
    kit::Ptr<kit::Ctrl> ctrl;
    bool auto_delete = true;
    int runs = 0;                // counts Start calls, so a restart from WhenFinish survives
};

// Deletes every animator of the control but spare (in the order they were made).
void StopAnimators(kit::Ctrl* ctrl, Animator* spare = nullptr);
// The animators of the control, in the order they were made.
std::vector<Animator*> GetAnimators(kit::Ctrl* ctrl);
int GetAnimatorCount();

// The same, restricted to animators of the dynamic type T.
template <class T>
void StopAnimators(kit::Ctrl* ctrl, Animator* spare = nullptr) {
    std::vector<kit::Ptr<Animator>> doomed;
    for (Animator* a : GetAnimators(ctrl))
        if (a != spare && dynamic_cast<T*>(a)) doomed.emplace_back(a);
    for (auto& a : doomed) delete a.Get();
}

// Deletes a control's animators when the control is destroyed; never eats the reason.
bool AnimatorStateHook(kit::Ctrl* ctrl, int reason);
// Installs AnimatorStateHook once (done at start-up; calling it again does nothing).
void InstallAnimatorStateHook();

}  // namespace ctrls
