// The HTTP listener on 127.0.0.1: turns each request into a Request, runs the site, writes the Reply.
#pragma once

#include <memory>

namespace sitesim {

class Site;

class Server {
public:
    explicit Server(Site& site);
    ~Server();

    // Binds 127.0.0.1:port (0 = any free port). Returns the port, or -1.
    int Bind(int port);
    // Serves until Stop(); returns false when the listener failed.
    bool Run();
    // Safe from any thread; also releases delayed and hanging requests.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sitesim
