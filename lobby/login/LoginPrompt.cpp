#include "lobby/login/LoginPrompt.h"

#include "ctrls/prompt/Prompt.h"

namespace lobby {

namespace {

LoginPromptHandler& Handler() {
    static LoginPromptHandler handler;
    return handler;
}

}  // namespace

int LoginPrompt(kit::Ctrl* owner, const char* title, const kit::Image& icon, const char* qtf, const char* button1,
                const char* button2) {
    if (Handler()) return Handler()(owner, title, icon, qtf, button1, button2);
    return ctrls::Prompt(owner, title, icon, qtf, button1, button2);
}

void SetLoginPromptHandler(LoginPromptHandler handler) { Handler() = std::move(handler); }


}  // namespace lobby
