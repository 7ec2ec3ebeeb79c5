// Binding a window's controls to skin nodes, and re-skinning open windows: a new skin text,
// a reset of the caches and every bound control loaded again.
#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <vector>
#include "ctrls/ncwindow/skin/NcWindowSkin.h"
#include "kit/host/Host.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace {

// Class nodes and 100 control nodes that refer to them, each with its own position and a
// look of its own; tint varies the colours so a second text is another skin.
std::string SkinText(int tint) {
    std::ostringstream s;
    auto color = [&](int i) {
        char b[16];
        snprintf(b, sizeof b, "\"#%06X\"", (0x102030 + i * 4099 + tint * 77) & 0xFFFFFF);
        return std::string(b);
    };
    s << "Button { look0 " << color(1) << " look1 " << color(2) << " look2 " << color(3) << " look3 "
      << color(4) << " textcolor0 " << color(5) << " pressoffset \"[1,1]\" font { Height 12 } }\n";
    s << "EditField { paper " << color(6) << " text " << color(7) << " edge0 " << color(8) << " }\n";
    s << "ScrollBar { barsize 14 vthumb0 " << color(9) << " up { look0 " << color(10) << " } }\n";
    s << "Panel { Background " << color(11) << " }\n";
    s << "NcCtrlBase { has_nc false title_height 24 bg " << color(12) << " title_color " << color(13) << " }\n";
    s << "NcWindow @NcCtrlBase\n{\n";
    for (const char* box : {"closebox", "maxbox", "restorebox", "minbox"})
        s << "  " << box << " @Button\n  { posx \"right[0,28]\" posy \"top[2,22]\" }\n";
    s << "}\nwin @NcWindow\n{ title_color " << color(14) << " }\n";
    for (int i = 0; i < 100; ++i) {
        static const char* kinds[] = {"Button", "EditField", "ScrollBar", "Panel"};
        s << "ctl_" << i << " @" << kinds[i % 4] << "\n{ posx \"left[" << i % 10 * 30 << ",28]\" posy \"top["
          << i / 10 * 30 << ",24]\" look1 " << color(100 + i) << " }\n";
    }
    return s.str();
}

void LoadSkin(int tint) {
    std::istringstream in(SkinText(tint));
    skin::GetSkinLoader()->LoadStream(in);
    skin::ResetLoadedValues();
}

// A custom-frame window of 100 controls of four kinds, each bound to its own node.
struct SkinnedWindow {
    ctrls::NcWindow win;
    std::vector<std::unique_ptr<kit::Ctrl>> ctrls;
    SkinnedWindow() {
        win.SetRect(0, 0, 320, 320);
        for (int i = 0; i < 100; ++i) {
            switch (i % 4) {
            case 0: ctrls.push_back(std::make_unique<kit::Button>()); break;
            case 1: ctrls.push_back(std::make_unique<kit::EditString>()); break;
            case 2: ctrls.push_back(std::make_unique<kit::ScrollBar>()); break;
            default: ctrls.push_back(std::make_unique<kit::StaticRect>()); break;
            }
            win.Add(*ctrls.back());
        }
    }
    void Bind() {
        skin::BindSkin<ctrls::NcWindow>(win, "win");
        for (int i = 0; i < 100; ++i) {
            const std::string name = "ctl_" + std::to_string(i);
            kit::Ctrl& c = *ctrls[i];
            switch (i % 4) {
            case 0: skin::BindSkin<kit::Button>(c, name); break;
            case 1: skin::BindSkin<kit::EditString>(c, name); break;
            case 2: skin::BindSkin<kit::ScrollBar>(c, name); break;
            default: skin::BindSkin<kit::StaticRect>(c, name); break;
            }
        }
    }
};

// The first window after a skin load: every value is read from the tree.
void BM_BindWindowOf100Controls_Cold(benchmark::State& state) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    LoadSkin(0);
    for (auto _ : state) {
        state.PauseTiming();
        skin::ResetLoadedValues();
        auto w = std::make_unique<SkinnedWindow>();
        state.ResumeTiming();
        w->Bind();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BindWindowOf100Controls_Cold)->Unit(benchmark::kMicrosecond);

// Later windows: the values found are cached; keys the skin lacks are looked up again at each
// get once a skin load has reset the stores (as after any re-skin or colour change).
void BM_BindWindowOf100Controls_Warm(benchmark::State& state) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    LoadSkin(0);
    SkinnedWindow first;
    first.Bind();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<SkinnedWindow>();
        state.ResumeTiming();
        w->Bind();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BindWindowOf100Controls_Warm)->Unit(benchmark::kMicrosecond);

// Twenty open windows of 100 bound controls take a new skin.
void BM_ReskinTwentyOpenWindows(benchmark::State& state) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    LoadSkin(0);
    std::vector<std::unique_ptr<SkinnedWindow>> windows;
    for (int i = 0; i < 20; ++i) {
        windows.push_back(std::make_unique<SkinnedWindow>());
        windows.back()->win.Open();
        windows.back()->Bind();
    }
    const std::string texts[2] = {SkinText(1), SkinText(2)};
    int n = 0;
    for (auto _ : state) {
        std::istringstream in(texts[n++ % 2]);
        skin::GetSkinLoader()->LoadStream(in);
        skin::ResetLoadedValues();
        skin::ReapplyAll();
    }
    state.counters["controls"] = double(skin::GetSkinItems().size());
}
BENCHMARK(BM_ReskinTwentyOpenWindows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
