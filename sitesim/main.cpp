// sitesim: the site's web services on 127.0.0.1, as origin and as HTTP proxy for *.site.test.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <pthread.h>

#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/server/Server.h"
#include "sitesim/server/Site.h"

namespace {

struct Options {
    int port = 0;
    std::string data = "sitesim/data";
};

void Usage(FILE* out) {
    std::fputs("usage: sitesim [--port N] [--data DIR]\n"
               "  --port N   port on 127.0.0.1 (0, the default, picks a free one)\n"
               "  --data DIR demo data folder (default sitesim/data)\n"
               "Prints \"sitesim listening on 127.0.0.1:PORT\" once it accepts connections.\n",
               out);
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (*end || port < 0 || port > 65535) return false;
            options.port = static_cast<int>(port);
        } else if (arg == "--data") {
            options.data = value;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage(stderr);
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.data, ec)) {
        std::fprintf(stderr, "sitesim: data folder not found: %s\n", options.data.c_str());
        return 2;
    }

    // Termination signals are taken by one thread with sigwait; every other thread blocks them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    sitesim::Site site(std::filesystem::absolute(options.data));
    sitesim::RegisterEndpoints(site.Routes());
    sitesim::Server server(site);
    int port = server.Bind(options.port);
    if (port <= 0) {
        std::fprintf(stderr, "sitesim: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stop_signals, &signal);
        server.Stop();
    });
    std::printf("sitesim listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);

    bool ok = server.Run();
    if (!site.Stopping()) {
        // The listener ended on its own: wake the signal thread so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
    }
    stopper.join();
    return ok || site.Stopping() ? 0 : 1;
}
