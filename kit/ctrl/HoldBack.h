#pragma once
// Holds the kit back while a caller runs the GUI thread's loop for a platform's sake, such as a
// page query that waits for its answer: the kit's time and posted callbacks wait, and input to
// the kit's windows (mouse, keys, activation, moves, close requests) is kept. Both go on, in
// their order, once the last hold ends. Holds nest; GUI thread only.
namespace kit {

class HoldBack {
public:
    HoldBack();
    ~HoldBack();
    HoldBack(const HoldBack&) = delete;
    HoldBack& operator=(const HoldBack&) = delete;

    static bool Active();
};

}  // namespace kit
