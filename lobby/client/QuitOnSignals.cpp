#include "lobby/client/QuitOnSignals.h"

#include <glib-unix.h>
#include <signal.h>

#include "lobby/client/Client.h"
#include "sys/log/Logging.h"

namespace lobby {

QuitOnSignals::QuitOnSignals(Client& client) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sources.push_back(g_unix_signal_add(signal, &QuitOnSignals::OnSignal, &client));
}

QuitOnSignals::~QuitOnSignals() {
    for (guint id : sources) g_source_remove(id);
}

gboolean QuitOnSignals::OnSignal(gpointer data) {
    LOG(LS_INFO) << "quit on a signal";
    static_cast<Client*>(data)->Quit();
    return G_SOURCE_CONTINUE;
}

}  // namespace lobby
