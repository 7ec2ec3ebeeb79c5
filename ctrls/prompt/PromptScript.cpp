#include "ctrls/prompt/PromptScript.h"

namespace ctrls {

namespace {

PromptScript& Script() {
    static PromptScript script;
    return script;
}

}  // namespace

void SetPromptScript(PromptScript script) { Script() = std::move(script); }
const PromptScript& GetPromptScript() { return Script(); }

}  // namespace ctrls
