/*
 * Lets a test drive an AppList without a running event loop. Bind fills the store and attaches the
 * tree, Settle runs the callbacks that are due and then syncs the rows, and only after that do
 * Lines and NodeNamed give a current picture. Games opened and timers asked for are merely
 * recorded in vectors, and Paint renders the control into an image.
 */
#pragma once
// A small catalogue in a store, a tree bound to it, and the tree's lines as text: one line per
// row in view, indented two blanks per level, groups as "+name(count)" closed or "-name(count)"
// open (the count only when positive).
#include <string>
#include <vector>

#include "kit/core/TimeCallback.h"
#include "kit/draw/ImageDraw.h"
#include "lobby/applist/AppList.h"
#include "lobby/store/DataManager.h"
#include "skin/builtin/SkinLoading.h"

namespace lobby::test {

inline void EnsureSkin() {
    // The static's initializer runs once per process, however many fixtures are built.
    static const bool done = [] {
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
        return true;
    }();
    (void)done;
}

inline AppItem Game(int id, const std::string& name) {
    AppItem item;
    item.id = id;
    item.name = name;
    item.logo = "http://img.site.test/icons/" + std::to_string(id) + "s.png";
    return item;
}

inline AppGroup Group(const std::string& name, std::vector<AppItem> items, std::vector<AppGroup> subgroups = {}) {
    AppGroup g;
    g.name = name;
    g.items = std::move(items);
    g.subgroups = std::move(subgroups);
    // Counts g.items, as the parameter has been moved from. With sub-groups the sum replaces this:
    // "角色扮演" gets 1 + 2 = 3.
    g.count = int(g.items.size());
    if (!g.subgroups.empty()) {
        g.count = 0;
        for (const AppGroup& sub : g.subgroups) g.count += sub.count;
    }
    return g;
}

// The demo site's catalogue in small.
inline AppGroup Catalogue() {
    AppGroup root;
    // Holds awkward cases on purpose: games 103 and 105 sit in two groups each, two groups are
    // both named "休闲", and one name contains markup characters.
    root.subgroups = {
        Group("热门推荐", {Game(101, "星海传说"), Game(103, "三国风云"), Game(105, "仙剑奇缘")}),
        Group("角色扮演", {}, {Group("仙侠", {}, {Group("经典", {Game(105, "仙剑奇缘")})}),
                              Group("战争", {Game(103, "三国风云"), Game(106, "Pirate Bay Battle")})}),
        Group("休闲", {Game(104, "Farm Days"), Game(108, "Jpeg Kingdom")}),
        Group("休闲", {Game(102, "Dragon Road"), Game(107, "Lost Icon")}),
        Group("棋牌", {Game(109, "中国象棋"), Game(110, "<b>Tom & \"Jerry\"</b>")}),
    };
    return root;
}

inline std::vector<AppItem> MyGames() { return {Game(101, "星海传说"), Game(102, "Dragon Road")}; }

inline std::vector<std::string> Lines(AppList& tree) {
    std::vector<std::string> out;
    for (int i = 0; i < tree.GetLineCount(); ++i) {
        const int id = tree.GetItemAtLine(i);
        std::string line(size_t(2 * tree.GetLevel(id)), ' ');
        if (const AppItemGroup* g = tree.FindGroupRow(id)) {
            line += (tree.IsOpen(id) ? "-" : "+") + g->name;
            if (g->count > 0) line += "(" + std::to_string(g->count) + ")";
        } else if (const AppItemCtrl* game = tree.FindGameRow(id)) {
            line += std::string(game->title);
        }
        // A row that is neither group nor game still yields a line, so indexes here match the
        // tree's line numbers.
        out.push_back(line);
    }
    return out;
}

// The first line showing a row of this name.
inline int NodeNamed(AppList& tree, const std::string& name, int skip = 0) {
    // Rows inside a closed group are not in view and give -1. skip passes over that many matches:
    // with "休闲" and 1, the second group of that name is returned.
    for (int i = 0; i < tree.GetLineCount(); ++i) {
        const int id = tree.GetItemAtLine(i);
        const AppItemGroup* g = tree.FindGroupRow(id);
        const AppItemCtrl* game = tree.FindGameRow(id);
        if ((g && g->name == name) || (game && std::string(game->title) == name))
            if (skip-- == 0) return id;
    }
    return -1;
}

inline void RunPosted() {
    // Repeats because a callback may post another one that is due at once; later ones are left
    // waiting. A pass that reports zero ends the loop, which could otherwise spin forever.
    while (kit::GetTimeCallbackDelay() == 0)
        if (kit::ProcessTimeCallbacks() == 0) break;
}

struct TreeFixture {
    // Declared before the tree, so it is destroyed after the tree bound to it.
    DataManager store{"tree_test"};
    AppList tree;
    std::vector<int> opened, timers;

    TreeFixture() {
        EnsureSkin();
        tree.SetRect(0, 0, 250, 600);
        // Both callbacks capture this, so a fixture must not be copied or moved once built.
        tree.WhenOpenApp = [this](int id) { opened.push_back(id); };
        tree.WhenSetTimer = [this](int id) { timers.push_back(id); };
    }
    void Bind(std::vector<AppItem> mine = MyGames(), AppGroup catalogue = Catalogue()) {
        store.apps = std::move(mine);
        store.groupTree = std::move(catalogue);
        tree.BindStore(store);
        Settle();
    }
    void Settle() {
        RunPosted();
        tree.SyncTree();
    }
    kit::Image Paint(kit::Size size = kit::Size(250, 400)) {
        // The new size stays after the call, so later line and position checks see it too.
        tree.SetRect(0, 0, size.cx, size.cy);
        tree.SyncTree();
        kit::ImageDraw iw(size);
        // Gives pixels the tree does not paint a known colour.
        iw.DrawRect(0, 0, size.cx, size.cy, kit::White());
        tree.DrawCtrl(iw, 0, 0);
        return iw;
    }
};

}  // namespace lobby::test
