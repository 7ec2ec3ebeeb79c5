// Loading a skin text of the built-in skin's size and resolving every key through the
// typed stores.
#include <benchmark/benchmark.h>
#include <boost/property_tree/ptree.hpp>
#include <sstream>
#include "skin/loader/SkinDataLoader.h"
#include "skin/values/ValueTypes.h"

namespace {

// About 40 KB: class nodes, windows inheriting them with caption buttons, buttons with four
// looks, and named pictures.
std::string MakeSkinText() {
    std::ostringstream s;
    s << "Button { look0 \"@btn1.png[3,3]\" look1 \"@btn2.png[3,3]\" look2 \"@btn3.png[3,3]\" "
         "look3 \"@btn4.png[3,3]\" textcolor0 \"#000000\" textcolor3 \"#808080\" pressoffset \"[1,1]\" }\n";
    s << "NcCtrlBase { has_nc false can_drag true bg \"@bg.png[5,60][15,80]\" borders \"[4,4,4,4]\" "
         "title_height 18 size_grip \"[16,16]\" logo null logo_pos \"[-100,-100]\" title_color \"#000000\" "
         "title_pos \"[5,5]\" font { height 12 Bold true } }\n";
    s << "NcWindow @NcCtrlBase\n{\n";
    for (const char* box : {"closebox", "maxbox", "restorebox", "minbox"})
        s << "  " << box << " @Button\n  { posx \"right[0,40]\" posy \"top[0,29]\" }\n";
    s << "}\n";
    // The length is tested only between rounds, so the text ends a little above 40,000 characters
    // and its last window, button and picture are whole.
    for (int i = 0; s.tellp() < 40000; ++i) {
        // The colour starts at 0x100000, which gives six hex digits without padding: round 1
        // writes #100061. The stream must return to decimal afterwards, since i is printed again
        // in the names that follow.
        s << "window_" << i << " @NcWindow\n{\n  bg \"@win" << i << ".png[100,105][444,270]\"\n"
          << "  title_color \"#" << std::hex << (0x100000 + i * 97) % 0xFFFFFF << std::dec << "\"\n"
          << "  logo_pos [0, 0]\n  closebox @Button\n  { posx \"right[0,40]\" look1 \"@close" << i
          << ".png\" }\n}\n";
        s << "button_" << i << " @Button\n{ posx \"left[" << i << ",60]\" posy \"top[4,24]\" look0 \"@b" << i
          << ".png[2,2][4,4]\" }\n";
        s << "picture_" << i << " \"@pic" << i << ".png[1,1]\"\n";
    }
    return s.str();
}

// Walks the tree depth first and appends each node's dotted path, a parent before its children.
// Nodes that only group others are listed as well as those with a value.
void CollectPaths(const boost::property_tree::ptree& node, const std::string& prefix,
                  std::vector<std::string>& out) {
    for (const auto& [key, child] : node) {
        // The top level has an empty prefix and so gets no leading dot: NcWindow, then
        // NcWindow.closebox, then NcWindow.closebox.posx.
        std::string path = prefix.empty() ? key : prefix + "." + key;
        out.push_back(path);
        CollectPaths(child, path, out);
    }
}

const std::string& SkinText() {
    static const std::string text = MakeSkinText();
    return text;
}

void BM_LoadSkinText(benchmark::State& state) {
    skin::SkinDataLoader l;
    for (auto _ : state) {
        // Reading uses the stream up, so each pass needs a new one, and copying the text into it
        // is part of the measured time.
        std::istringstream in(SkinText());
        benchmark::DoNotOptimize(l.LoadStream(in));
        l.ResetCaches();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SkinText().size()));
}
BENCHMARK(BM_LoadSkinText);

// Every key read as a text, a look, a colour and a position, from a freshly reset store.
void BM_ResolveEveryKey(benchmark::State& state) {
    skin::SkinDataLoader l;
    std::istringstream in(SkinText());
    l.LoadStream(in);
    std::vector<std::string> paths;
    // The paths are collected once before timing, as strings of their own, so the loop measures
    // lookups and not the walk.
    CollectPaths(l.GetTree(), "", paths);
    for (auto _ : state) {
        // Inside the timed loop, so the reset is measured too, and no pass finds values kept by
        // the one before.
        l.ResetCaches();
        for (const std::string& p : paths) {
            // Each key is asked for in all four forms whatever it holds, so the time includes
            // reads that do not fit, such as a class node read as a colour.
            benchmark::DoNotOptimize(l.FindString(p));
            benchmark::DoNotOptimize(l.Find<kit::Value>(p));
            benchmark::DoNotOptimize(l.FindColor(p));
            benchmark::DoNotOptimize(l.Find<kit::Ctrl::LogPos>(p));
        }
    }
    // Counts paths, not lookups: 1,000 keys mean 4,000 lookups per iteration.
    state.counters["keys"] = double(paths.size());
}
BENCHMARK(BM_ResolveEveryKey)->Unit(benchmark::kMillisecond);

// The cached path: every key again without a reset.
void BM_CachedGets(benchmark::State& state) {
    skin::SkinDataLoader l;
    std::istringstream in(SkinText());
    l.LoadStream(in);
    std::vector<std::string> paths;
    CollectPaths(l.GetTree(), "", paths);
    // An untimed pass fills the store first. It must ask for the same type as the timed loop,
    // because values are looked up by type.
    for (const std::string& p : paths) l.Find<kit::Value>(p);
    for (auto _ : state)
        for (const std::string& p : paths) benchmark::DoNotOptimize(l.Find<kit::Value>(p));
    // One item is one get, so the rate reads as gets per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(paths.size()));
}
BENCHMARK(BM_CachedGets);

}  // namespace

BENCHMARK_MAIN();
