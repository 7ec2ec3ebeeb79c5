/*
 * Drives step-by-step animations from a kit time callback and keeps a table from each control to
 * its animators. The constructor enters an animator under its control; the destructor takes it out
 * and kills its timer. Start runs Tick once directly, and the timer repeats it; Tick works out the
 * step from the clock, fires the callbacks and ends the run. The state hook deletes a control's
 * animators when the control is destroyed.
 */
#include "ctrls/animation/Animator.h"
#include <algorithm>
#include <unordered_map>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

namespace {

// Control -> its animators in the order they were made. Owns nothing.
using AnimatorTable = std::unordered_map<kit::Ctrl*, std::vector<Animator*>>;

AnimatorTable& Table() {
    static AnimatorTable table;
    return table;
}

const bool hook_installed = (InstallAnimatorStateHook(), true);

}  // namespace

void InstallAnimatorStateHook() {
    static bool done = false;
    if (done) return;
    done = true;
    kit::Ctrl::InstallStateHook(AnimatorStateHook);
}

bool AnimatorStateHook(kit::Ctrl* ctrl, int reason) {
    if (reason == kit::Ctrl::DESTROY && ctrl) StopAnimators(ctrl, nullptr);
    return false;
}

// Returns a copy, so callers can delete animators while looping over it although each deletion
// edits the table.
std::vector<Animator*> GetAnimators(kit::Ctrl* ctrl) {
    auto it = Table().find(ctrl);
    return it == Table().end() ? std::vector<Animator*>() : it->second;
}

int GetAnimatorCount() {
    size_t n = 0;
    for (auto& [ctrl, list] : Table()) n += list.size();
    return int(n);
}

void StopAnimators(kit::Ctrl* ctrl, Animator* spare) {
    // Deleting one animator may lead to the deletion of another on the list; its Ptr then reads
    // null, and deleting null does nothing.
    std::vector<kit::Ptr<Animator>> doomed;
    for (Animator* a : GetAnimators(ctrl))
        if (a != spare) doomed.emplace_back(a);
    for (auto& a : doomed) delete a.Get();
}

Animator::Animator(kit::Ctrl* c) : key(c), ctrl(c) {
    (void)hook_installed;
    // Covers an animator made by another source file's static initialiser before hook_installed is
    // set.
    InstallAnimatorStateHook();
    Table()[key].push_back(this);
}

Animator::~Animator() {
    kit::KillTimeCallback(this);
    // Looks up by key because ctrl may already read null here.
    auto it = Table().find(key);
    if (it == Table().end()) return;
    auto& list = it->second;
    auto me = std::find(list.begin(), list.end(), this);
    if (me != list.end()) list.erase(me);
    if (list.empty()) Table().erase(it);
}

kit::Ctrl* Animator::GetCtrl() const { return ctrl.Get(); }

bool Animator::IsValid() const { return ctrl.Get() != nullptr; }

void Animator::SetTiming(int interval_ms, int n) {
    interval = interval_ms > 0 ? interval_ms : 100;
    steps = n > 0 ? n : 1;
}

void Animator::Start() {
    kit::KillTimeCallback(this);
    start_tick = kit::GetTickCount();
    // Tick increments first, so -1 makes the direct call below step 0.
    step = -1;
    ++runs;
    // The timer is set before Tick because that tick may delete the animator; the destructor then
    // kills the timer.
    kit::SetTimeCallback(-interval, kit::pteback(this, &Animator::Tick), this);
    Tick();
}

void Animator::Stop(bool finish) {
    kit::KillTimeCallback(this);
    step = steps;
    // Comes last, since the callback may delete the animator.
    if (finish) WhenFinish();
}

void Animator::DeleteSelf() { delete this; }

void Animator::Tick() {
    ++step;
    // Step k owns the time after start + k * interval up to start + (k + 1) * interval.
    // Elapsed time is taken modulo 2^32 so that the tick counter's wrap changes nothing.
    kit::dword elapsed = kit::GetTickCount() - start_tick;
    while (std::uint64_t(elapsed) > std::uint64_t(step + 1) * std::uint64_t(interval) && step < steps) ++step;
    // Stop leaves step at steps, so a later call of Tick would otherwise count past the end.
    if (step > steps) step = steps;

    if (!ctrl || !IsValid()) {
        DeleteSelf();
        return;
    }
    // Any callback may delete this animator or its control.
    kit::Ptr<Animator> self(this);
    if (step == 0 && WhenStart) {
        WhenStart();
        if (!self) return;
    }
    if (step >= steps) {
        Arrive();
        if (!self) return;
        if (WhenFinish) {
            // If WhenFinish calls Start, runs changes and Tick returns, leaving the new run's
            // timer and step alone.
            int run = runs;
            WhenFinish();
            if (!self || runs != run) return;   // deleted, or started again
        }
        if (auto_delete) {
            DeleteSelf();
        } else {
            kit::KillTimeCallback(this);
            step = -1;
        }
        return;
    }
    kit::Ctrl* c = ctrl.Get();
    if (!c) return;
    if (WhenStep) {
        WhenStep(c, step, steps);
        if (!self || !ctrl) return;
    }
    Step();
}

}  // namespace ctrls
