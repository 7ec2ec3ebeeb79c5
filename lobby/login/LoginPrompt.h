#pragma once
// The modal prompts of the login windows. They all go through one call, which tests replace
// to answer without a nested loop.
#include <functional>
#include "kit/image/Image.h"

namespace kit {
class Ctrl;
}

namespace lobby {

// Answers as ctrls::Prompt: 1 for the first button, 0 for the second or a close.
int LoginPrompt(kit::Ctrl* owner, const char* title, const kit::Image& icon, const char* qtf, const char* button1,
                const char* button2 = nullptr);

using LoginPromptHandler = std::function<int(kit::Ctrl* owner, const char* title, const kit::Image& icon,
                                             const char* qtf, const char* button1, const char* button2)>;
// Null restores the skinned prompt.
void SetLoginPromptHandler(LoginPromptHandler handler);

}  // namespace lobby
