/*
 * Shows due reminders in one shared window. The first Show creates and places it, later ones add
 * to it, and its buttons are passed on to the join, dismiss and closed handlers.
 */
#include "lobby/reminderpopup/ReminderPopUp.h"

#include <cstdio>

#include "kit/ctrl/Ctrl.h"

namespace lobby {

std::string ReminderDueText(const kit::Time& due) {
    char text[96];
    // Hour and minute are not padded: 9:05 reads 9时5分, while ReminderTimeText gives 09:05.
    std::snprintf(text, sizeof text, "您设置的提醒时间%d时%d分已到!", due.hour, due.minute);
    return text;
}

std::string ReminderTimeText(const kit::Time& due) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", due.month, due.day, due.hour, due.minute);
    return text;
}

ReminderPopUp::~ReminderPopUp() {
    // The handler captures this object, so it is removed before the window is destroyed.
    if (window) window->WhenClose.Clear();
}

void ReminderPopUp::Show(const AppTimer& timer, const AppItem& game) {
    kit::String due = ReminderDueText(timer.time), when = ReminderTimeText(timer.time);
    if (window) {
        window->AddReminder(game.id, game.logo, game.name, due, timer.tip, when);
        return;
    }
    window = std::make_unique<TipWindow>(game.id, game.logo, game.name, due, timer.tip, when);
    window->WhenJoin = [this](int id) {
        if (join) join(id);
    };
    window->WhenDismiss = [this](int id, bool on) {
        if (dismiss) dismiss(id, on);
    };
    window->WhenClose = [this] {
        // A closed handler replaces the default deletion.
        if (closed)
            closed();
        else
            DeleteWindow();
    };
    kit::Rect area = kit::GetWorkArea();
    kit::Size size = window->GetStdSize();
    window->SetRect(area.right - size.cx, area.bottom - size.cy, size.cx, size.cy);
    window->Open();
}

void ReminderPopUp::DeleteWindow() {
    // Deletion is deferred because the window's own WhenClose may be running; with the pointer
    // released, the next Show creates a new window.
    if (window) window.release()->DeleteLater();
}

}  // namespace lobby
