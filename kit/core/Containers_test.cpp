#include <gtest/gtest.h>

#include "kit/core/Index.h"
#include "kit/core/Ptr.h"
#include "kit/core/String.h"
#include "kit/core/Vector.h"
#include "kit/core/VectorMap.h"

using namespace kit;

TEST(Index, DuplicatesAreFoundInOrder) {
    Index<String> ix;
    ix.Add("a");
    ix.Add("b");
    ix.Add("a");
    ix.Add("c");
    ix.Add("a");
    EXPECT_EQ(ix.Find("a"), 0);
    EXPECT_EQ(ix.FindNext(0), 2);
    EXPECT_EQ(ix.FindNext(2), 4);
    EXPECT_EQ(ix.FindNext(4), -1);
    EXPECT_EQ(ix.FindLast("a"), 4);
    EXPECT_EQ(ix.FindPrev(4), 2);
    EXPECT_EQ(ix.Find("zz"), -1);

    ix.Remove(0);  // positions shift; the hash follows
    EXPECT_EQ(ix.Find("a"), 1);
    EXPECT_EQ(ix.Find("c"), 2);
    EXPECT_EQ(ix.RemoveKey("a"), 2);
    EXPECT_EQ(ix.GetCount(), 2);
    EXPECT_EQ(ix.Find("a"), -1);
    ix.Set(0, "q");
    EXPECT_EQ(ix.Find("q"), 0);
    EXPECT_EQ(ix.Find("b"), -1);
    EXPECT_EQ(ix.FindAdd("c"), 1);
    EXPECT_EQ(ix.FindAdd("d"), 2);
}

// Edits that shift positions, checked against a plain scan after every step.
TEST(Index, LookupsStayRightThroughInsertsAndRemovals) {
    Index<int> ix;
    std::vector<int> model;
    unsigned seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return int((seed >> 16) & 0x7fff); };
    for (int step = 0; step < 600; ++step) {
        int op = next() % 4, key = next() % 13;
        if (op < 2 || model.empty()) {
            ix.Add(key);
            model.push_back(key);
        } else if (op == 2) {
            int at = next() % int(model.size() + 1);
            ix.Insert(at, key);
            model.insert(model.begin() + at, key);
        } else {
            int at = next() % int(model.size());
            ix.Remove(at);
            model.erase(model.begin() + at);
        }
        for (int k = 0; k < 13; ++k) {
            std::vector<int> expected, found;
            for (int i = 0; i < int(model.size()); ++i)
                if (model[size_t(i)] == k) expected.push_back(i);
            for (int i = ix.Find(k); i >= 0; i = ix.FindNext(i)) found.push_back(i);
            ASSERT_EQ(found, expected) << "step " << step << " key " << k;
        }
    }
}

TEST(VectorMap, KeepsInsertionOrderAndFindsByKey) {
    VectorMap<String, int> m;
    m.Add("one", 1);
    m.Add("two", 2);
    m.Add("one", 11);
    EXPECT_EQ(m.GetCount(), 3);
    EXPECT_EQ(m.Get("one"), 1);
    EXPECT_EQ(m.Get("zero", -1), -1);
    EXPECT_EQ(m.FindPtr("zero"), nullptr);
    EXPECT_EQ(m[m.FindNext(m.Find("one"))], 11);
    EXPECT_EQ(m.GetKey(1), "two");

    m.GetAdd("three") = 3;
    EXPECT_EQ(m.GetCount(), 4);
    EXPECT_EQ(m.GetAdd("two"), 2);
    m.Put("two", 22);
    EXPECT_EQ(m.Get("two"), 22);

    m.Remove(0);
    EXPECT_EQ(m.Get("one"), 11);
    EXPECT_EQ(m.GetKey(0), "two");
    EXPECT_EQ(m.RemoveKey("one"), 1);
    EXPECT_EQ(m.Find("one"), -1);
    m.SetKey(0, "deux");
    EXPECT_EQ(m.Get("deux"), 22);

    int sum = 0;
    for (int v : m) sum += v;
    EXPECT_EQ(sum, 25);
}

TEST(VectorMap, GetOfAMissingKeyEndsTheProgram) {
    VectorMap<int, int> m;
    EXPECT_DEATH(m.Get(5), "key not present");
}

TEST(Array, ElementsStayPutAndMayBeDerived) {
    struct Base { virtual ~Base() = default; virtual int Id() const { return 1; } };
    struct Derived : Base { int Id() const override { return 2; } };
    Array<Base> a;
    Base& first = a.Add();
    a.Create<Derived>();
    for (int i = 0; i < 100; ++i) a.Add();
    EXPECT_EQ(&first, &a[0]);
    EXPECT_EQ(a[1].Id(), 2);
    EXPECT_EQ(a.GetIndex(&first), 0);
    std::unique_ptr<Base> d(a.Detach(1));
    EXPECT_EQ(d->Id(), 2);
    EXPECT_EQ(a.GetCount(), 101);

    Vector<int> v{3, 1, 2};
    EXPECT_EQ(v.Find(2), 2);
    v.Remove(0);
    EXPECT_EQ(v.Pop(), 2);
    EXPECT_EQ(v.GetCount(), 1);
}

namespace {
struct Target : Pte<Target> {
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

TEST(Ptr, BecomesNullWhenTheTargetDies) {
    Ptr<Target> p, q;
    Callback cb;
    {
        Target t;
        p = &t;
        q = p;
        cb = pteback(&t, &Target::Hit);
        cb();
        EXPECT_EQ(t.hits, 1);
        EXPECT_EQ(p.Get(), &t);
        Target copy = t;  // a copy has its own life
        Ptr<Target> c = &copy;
        EXPECT_TRUE(c);
    }
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_FALSE(q);
    EXPECT_TRUE(IsNull(p));
    cb();  // no effect, no crash
}
