#include "sigslot/sigslot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Receiver : sigslot::has_slots<sigslot::single_threaded> {
    explicit Receiver(std::string name) : name(std::move(name)) {}
    void OnNone() { calls.push_back(name); }
    void OnInt(int v) { calls.push_back(name + ":" + std::to_string(v)); }
    void OnPair(const std::string& a, const std::string& b) { calls.push_back(name + ":" + a + "=" + b); }
    void OnFive(int a, int b, int c, int d, int e) { calls.push_back(name + ":" + std::to_string(a + b + c + d + e)); }
    void OnConst(int v) const { calls.push_back(name + " const:" + std::to_string(v)); }
    std::string name;
};

struct DerivedReceiver : Receiver {
    DerivedReceiver() : Receiver("derived") {}
};

class SigslotTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(SigslotTest, SlotsRunInConnectionOrderWithEveryArity) {
    Receiver a("a"), b("b");
    sigslot::signal0<> s0;
    sigslot::signal1<int, sigslot::single_threaded> s1;
    sigslot::signal2<const std::string&, const std::string&> s2;
    sigslot::signal5<int, int, int, int, int> s5;
    s0.connect(&b, &Receiver::OnNone);
    s0.connect(&a, &Receiver::OnNone);
    s1.connect(&a, &Receiver::OnInt);
    s1.connect(&a, &Receiver::OnConst);
    s2.connect(&a, &Receiver::OnPair);
    s5.connect(&b, &Receiver::OnFive);
    s0();
    s1.emit(7);
    s2("key", "value");
    s5(1, 2, 3, 4, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "a:7", "a const:7", "a:key=value", "b:15"}));
}

TEST_F(SigslotTest, MethodOfABaseClassConnectsThroughTheDerivedReceiver) {
    DerivedReceiver d;
    sigslot::signal1<int> s;
    s.connect(&d, &Receiver::OnInt);
    s(3);
    EXPECT_EQ(calls, std::vector<std::string>{"derived:3"});
}

TEST_F(SigslotTest, DisconnectRemovesEveryConnectionOfOneReceiverOnly) {
    Receiver a("a"), b("b");
    sigslot::signal1<int> s;
    s.connect(&a, &Receiver::OnInt);
    s.connect(&b, &Receiver::OnInt);
    s.connect(&a, &Receiver::OnConst);
    s.disconnect(&a);
    s(1);
    EXPECT_EQ(calls, std::vector<std::string>{"b:1"});
    s.disconnect_all();
    s(2);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(s.is_empty());
}

TEST_F(SigslotTest, ReceiverDestroyedFirstLeavesTheSignalUsable) {
    sigslot::signal1<int> s;
    Receiver keep("keep");
    {
        Receiver gone("gone");
        s.connect(&gone, &Receiver::OnInt);
        s.connect(&keep, &Receiver::OnInt);
    }
    s(4);
    EXPECT_EQ(calls, std::vector<std::string>{"keep:4"});
    EXPECT_EQ(s.connection_count(), 1u);
}

TEST_F(SigslotTest, SignalDestroyedFirstDetachesFromItsReceivers) {
    Receiver r("r");
    sigslot::signal1<int> other;
    other.connect(&r, &Receiver::OnInt);
    {
        auto s = std::make_unique<sigslot::signal0<>>();
        s->connect(&r, &Receiver::OnNone);
    }
    // The receiver must not call back into the destroyed signal when it goes.
    r.disconnect_all();
    other(1);
    EXPECT_TRUE(calls.empty());
}

// A receiver whose slot changes the connections of the signal being emitted.
struct Meddler : sigslot::has_slots<> {
    sigslot::signal0<>* signal = nullptr;
    Receiver* victim = nullptr;
    std::unique_ptr<Receiver> owned;
    std::unique_ptr<sigslot::signal0<>> ownedSignal;
    Receiver late{"late"};
    void DisconnectVictim() { signal->disconnect(victim); }
    void DestroyOwned() { owned.reset(); }
    void ConnectLate() { signal->connect(&late, &Receiver::OnNone); }
    void DestroySignal() { ownedSignal.reset(); }
    void DisconnectSelf() { signal->disconnect(this); calls.push_back("self"); }
};

TEST_F(SigslotTest, ChangesDuringEmissionAreSafe) {
    struct Case {
        const char* name;
        void (Meddler::*slot)();
        std::vector<std::string> first;   // calls of the first emission
        std::vector<std::string> second;  // calls of the second emission
    };
    const Case cases[] = {
        {"disconnect a later receiver", &Meddler::DisconnectVictim, {"a"}, {"a"}},
        {"destroy a later receiver", &Meddler::DestroyOwned, {"a"}, {"a"}},
        {"connect a new receiver", &Meddler::ConnectLate, {"a", "b"}, {"a", "b", "late"}},
        {"disconnect the running receiver", &Meddler::DisconnectSelf, {"a", "self", "b"}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        sigslot::signal0<> s;
        Meddler m;
        Receiver a("a");
        m.owned = std::make_unique<Receiver>("b");
        m.signal = &s;
        m.victim = m.owned.get();
        s.connect(&a, &Receiver::OnNone);
        s.connect(&m, c.slot);
        s.connect(m.owned.get(), &Receiver::OnNone);
        s();
        EXPECT_EQ(calls, c.first);
        calls.clear();
        // ConnectLate adds one more each time; after the first emission it is connected once.
        if (c.slot == &Meddler::ConnectLate) s.disconnect(&m);
        s();
        EXPECT_EQ(calls, c.second);
    }
}

TEST_F(SigslotTest, SignalDestroyedByItsOwnSlotStopsTheEmission) {
    Meddler m;
    Receiver a("a"), b("b");
    m.ownedSignal = std::make_unique<sigslot::signal0<>>();
    sigslot::signal0<>* s = m.ownedSignal.get();
    s->connect(&a, &Receiver::OnNone);
    s->connect(&m, &Meddler::DestroySignal);
    s->connect(&b, &Receiver::OnNone);
    s->emit();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_EQ(m.ownedSignal, nullptr);
}

TEST_F(SigslotTest, CopiedReceiverAndSignalKeepTheirOwnConnections) {
    sigslot::signal1<int> s;
    auto original = std::make_unique<Receiver>("orig");
    s.connect(original.get(), &Receiver::OnInt);
    Receiver copy(*original);
    copy.name = "copy";
    sigslot::signal1<int> s2(s);
    original.reset();
    s(1);
    s2(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"copy:1", "copy:2"}));
}

}  // namespace
