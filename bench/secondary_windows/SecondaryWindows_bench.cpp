// The CPU a process uses while idle with every secondary window open (the reminder pop-up, the
// repair window of a game page, the settings window, the batch add-friend window of a site's
// players and an advertisement pop-up), over 20 s on a private X server. Goal: under 0.5% of a
// core. The tlbrowser hosts are processes of their own and not counted.
#include <benchmark/benchmark.h>

#include <sstream>

#include "sitesim/fixture/SiteSim.h"
#include "tests/lobby_app/LobbyProcesses.h"

namespace {

void BM_IdleCpuEveryWindow(benchmark::State& state) {
    const char* bin = std::getenv("LOBBY_BINARY_DIR");
    std::string example = std::string(bin ? bin : "build") + "/bin/secondary_windows_example";
    for (auto _ : state) {
        sitesim::SiteSim site;
        lobbyapp::LobbyDesktop desktop;
        if (!site.Running() || !desktop.Ready()) {
            state.SkipWithError("no sitesim or no Xvfb");
            return;
        }
        // An advertisement that stays through the measurement.
        site.SetFault(sitesim::FaultSpec("/zuviduzedu/window")
                          .Body("<ads><window><url>http://ads.site.test/1.html</url><config><timeout>600</timeout>"
                                "</config></window></ads>"));
        std::vector<std::string> env = desktop.Environment();
        for (const char* e : {"WEBKIT_DISABLE_COMPOSITING_MODE=1", "WEBKIT_DISABLE_DMABUF_RENDERER=1",
                              "DBUS_SESSION_BUS_ADDRESS=disabled:"})
            env.push_back(e);
        lobbyapp::Child child = lobbyapp::StartChild({example, "--proxy", site.ProxyUrl(), "--ready"}, env, true);
        bool ready = lobbyapp::WaitUntil([&] { return child.ReadOut().find("ready") != std::string::npos; }, 90000);
        if (!ready) {
            kill(child.pid, SIGKILL);
            testsupport::WaitChild(child.pid);
            state.SkipWithError("the windows never all showed");
            return;
        }
        poll(nullptr, 0, 2000);  // the pictures and pages settle
        double before = testsupport::CpuSeconds(child.pid);
        poll(nullptr, 0, 20000);  // the idle period measured
        double used = testsupport::CpuSeconds(child.pid) - before;
        state.counters["cpu_percent_of_a_core"] = used / 20.0 * 100.0;  // goal: under 0.5
        kill(child.pid, SIGTERM);
        testsupport::WaitChild(child.pid);
        if (child.out >= 0) close(child.out);
    }
}
BENCHMARK(BM_IdleCpuEveryWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
