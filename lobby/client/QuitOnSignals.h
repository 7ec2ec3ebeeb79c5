#pragma once
// SIGTERM, SIGINT and SIGHUP (the session's end) quit as the user would, so the shutdown runs
// in its order. The signals arrive through the GLib loop: also inside a modal loop.
#include <glib.h>

#include <vector>

namespace lobby {

class Client;

class QuitOnSignals {
public:
    explicit QuitOnSignals(Client& client);
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    static gboolean OnSignal(gpointer data);
    std::vector<guint> sources;
};

}  // namespace lobby
