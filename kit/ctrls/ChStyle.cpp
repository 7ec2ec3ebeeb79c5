/*
 * Keeps the list of style refills and runs them before the skin function, so a skin writes onto
 * fresh defaults.
 */
#include "kit/ctrls/ToolTip.h"
#include "kit/ctrls/ChStyle.h"
#include <vector>
#include "kit/ctrl/Ctrl.h"

namespace kit {

namespace {
std::vector<std::function<void()>>& Registry() {
    static auto* r = new std::vector<std::function<void()>>;
    return *r;
}
void (*skin_fn)() = nullptr;

void RunSkin() {
    ChReInitStyles();
    if (skin_fn) skin_fn();
}
}  // namespace

void ChRegisterStyle(std::function<void()> reinit) { Registry().push_back(std::move(reinit)); }

void ChReInitStyles() {
    auto& r = Registry();
    // Indexing with the size read each round also reaches a record that registers itself during
    // the loop.
    for (size_t i = 0; i < r.size(); ++i) r[i]();
}

int ChStyleCount() { return int(Registry().size()); }

void ChSetSkin(void (*skin)()) {
    skin_fn = skin;
    InstallToolTips();
    Ctrl::SetSkin(&RunSkin);
}

}  // namespace kit
