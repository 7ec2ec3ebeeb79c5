// The server's open client sockets, found through the process's descriptor table: the HTTP
// library does not hand them to handlers, yet a hanging reply must notice its client leaving
// and a stop must not wait for idle keep-alive connections.
//
// Other workers may close descriptors while a scan runs; that only reads metadata of a
// descriptor that is gone or new, and a connection is matched by both its ports, so a reused
// number never passes for another connection. A handler's own connection stays open while it runs.
#pragma once

namespace sitesim {

// The connected socket between our `local_port` and the client's `remote_port`, or -1.
int FindConnection(int local_port, int remote_port);

// True once the client closed its end (or the socket failed).
bool PeerClosed(int fd);

// Shuts down every connected socket on `local_port`, waking the workers that wait on them.
void ShutdownConnections(int local_port);

}  // namespace sitesim
