#include <gtest/gtest.h>
#include <memory>
#include "ctrls/list/ListView.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {

struct Item : Ctrl {
    explicit Item(int cy = 20) : cy(cy) { WantFocus(); }
    Size GetStdSize() const override { return Size(10, cy); }
    int cy;
};

struct Fixture {
    explicit Fixture(int n, Size win = Size(330, 200)) : w(win) {
        w.win << list.SizePos();
        for (int i = 0; i < n; ++i) items.push_back(std::make_unique<Item>(20 + i % 3));
        for (auto& it : items) list.Add(*it);
    }
    Window w;
    ctrls::ListView list;
    std::vector<std::unique_ptr<Item>> items;
};

}  // namespace

TEST(ListView, GridPlacesCellsEvenlyAndShowsOnlyThoseInView) {
    Fixture f(9);
    f.list.CellSpace(10, 10).CellSize(100, 50);
    f.w.Open();
    EXPECT_EQ(f.list.GetColumns(), 3);
    // (330 - 3 x 100) / 4 = 7 between the cells; rows 60 apart, 5 down.
    EXPECT_EQ(f.list.GetItemRect(0), RectC(7, 5, 100, 50));
    EXPECT_EQ(f.list.GetItemRect(1), RectC(115, 5, 100, 50));
    EXPECT_EQ(f.list.GetItemRect(5), RectC(222, 65, 100, 50));
    EXPECT_FALSE(f.list.GetScrollBar().IsShown()) << "three rows of 60 fit 200";
    f.list.EmptyEndPage();
    ASSERT_TRUE(f.list.GetScrollBar().IsShown());
    int narrower = f.list.GetSize().cx;
    EXPECT_LT(narrower, 330);
    EXPECT_EQ(f.list.GetColumns(), narrower / 110) << "the scroll bar took width: placed again";
    f.list.ScrollTo(130);
    for (int i = 0; i < 9; ++i) {
        Rect r = f.list.GetItemRect(i);
        bool in_view = r.bottom > 130 && r.top < 330;
        EXPECT_EQ(f.items[size_t(i)]->IsShown(), in_view) << i;
        if (in_view) {
            EXPECT_EQ(f.items[size_t(i)]->GetRect().top, r.top - 130) << i;
        }
    }
}

TEST(ListView, LinesTakeTheFullWidthAndTheItemsHeight) {
    Fixture f(4, Size(200, 300));
    f.list.CellSpace(4, 6);
    f.w.Open();
    EXPECT_EQ(f.list.GetItemRect(0), RectC(2, 3, 196, 20));
    EXPECT_EQ(f.list.GetItemRect(1), RectC(2, 29, 196, 21));
    EXPECT_EQ(f.list.GetItemRect(2), RectC(2, 56, 196, 22));
    EXPECT_EQ(f.list.GetScrollBar().GetTotal(), 20 + 21 + 22 + 20 + 4 * 6);
}

TEST(ListView, EmptyOrZeroSizedListsLayOutAndScroll) {
    for (Size cell : {Size(0, 0), Size(0, 40), Size(40, 0)}) {
        Fixture f(0);
        f.list.CellSize(cell);
        f.w.Open();
        f.list.SetFocus();
        f.list.ScrollTo(100);
        EXPECT_TRUE(f.w.Key(K_PAGEDOWN));
        EXPECT_TRUE(f.w.Key(K_END));
        f.w.Wheel(Point(5, 5), -120);
        f.w.Render();
        Item a;
        f.list.Add(a);
        f.list.RefreshLayout(true);
        EXPECT_GE(f.list.GetColumns(), 1);
    }
    Fixture tiny(5);
    tiny.list.CellSize(50, 50);
    tiny.w.Open();
    tiny.list.SetRect(0, 0, 0, 0);
    EXPECT_EQ(tiny.list.GetLastVisible(), -1) << "nothing shows in no room";
}

TEST(ListView, KeysMoveTheFocusAndTheCurrentItemIntoView) {
    Fixture f(30);
    f.list.CellSpace(10, 10).CellSize(100, 50);
    int sels = 0;
    f.list.WhenSel = [&] { ++sels; };
    f.w.Open();
    f.items[0]->SetFocus();
    EXPECT_EQ(f.list.GetCurrent(), f.items[0].get());
    int cols = f.list.GetColumns();
    f.w.Key(K_RIGHT);
    EXPECT_EQ(f.list.GetCurrent(), f.items[1].get());
    f.w.Key(K_DOWN);
    EXPECT_EQ(f.list.GetCurrent(), f.items[size_t(1 + cols)].get());
    EXPECT_TRUE(f.w.Key(K_UP));
    EXPECT_TRUE(f.w.Key(K_UP)) << "a move past the first row is taken and does nothing";
    EXPECT_EQ(f.list.GetCurrent(), f.items[1].get());
    f.w.Key(K_END);
    EXPECT_EQ(f.list.GetCurrent(), f.items[29].get());
    EXPECT_TRUE(f.items[29]->HasFocus());
    Rect last = f.list.GetItemRect(29);
    EXPECT_LE(last.bottom - f.list.GetScroll(), f.list.GetSize().cy) << "scrolled into view";
    EXPECT_EQ(sels, 5);
    f.w.Key(K_HOME);
    EXPECT_EQ(f.list.GetScroll(), 0);
    f.w.Wheel(Point(50, 50), -240);
    EXPECT_EQ(f.list.GetScroll(), 2 * 60);
    f.w.Key(K_PAGEDOWN);
    EXPECT_EQ(f.list.GetScroll(), 2 * 60 + 200);
}

TEST(ListView, RemovedChildrenLeaveTheTablesAndTheCurrentItem) {
    Fixture f(5);
    f.w.Open();
    f.items[2]->SetFocus();
    ASSERT_EQ(f.list.GetCurrent(), f.items[2].get());
    f.items[2].reset();
    EXPECT_EQ(f.list.GetCount(), 4);
    EXPECT_EQ(f.list.GetCurrent(), nullptr);
    EXPECT_EQ(f.list.Find(f.items[3].get()), 2);
    f.list.Move(*f.items[4], 0);
    EXPECT_EQ(f.list.GetItem(0), f.items[4].get());
    EXPECT_EQ(f.list.GetItemRect(0).top, 0);
    f.items[1]->Action();
    EXPECT_EQ(f.list.GetCurrent(), f.items[1].get()) << "an item's action makes it current";
    f.list.Clear();
    EXPECT_EQ(f.items[0]->GetParent(), nullptr);
}
