#pragma once
// The test mode of the modal prompts: each prompt still opens its window and runs its own
// nested loop, and once that loop runs, the script runs inside it. The script may re-enter the
// program there as a timer, a signal, another window's notice or a quit would, and then answers
// the prompt (or leaves it to whoever closed it meanwhile).
#include <functional>
#include <optional>
#include "kit/core/String.h"

namespace ctrls {

class PromptDlgWnd__;

struct PromptShown {
    PromptDlgWnd__& window;
    kit::String title;
    kit::String qtf;
};

// The answer the prompt gives, unless something closed it while the script ran (a quit); none
// leaves the prompt open.
using PromptScript = std::function<std::optional<int>(PromptShown&)>;

// An empty script ends the test mode.
void SetPromptScript(PromptScript script);
const PromptScript& GetPromptScript();

}  // namespace ctrls
