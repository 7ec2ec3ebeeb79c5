// The tlbrowser link's table against the two programs' receivers.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "ctrls/browser/BrowserCtrl.h"
#include "tlbrowser/BrowserWindow.h"
#include "tlbrowser/protocol/TlbProtocol.h"

namespace browser_link {
namespace {

struct Receivers {
    bool (*lobby)(std::uint32_t);
    bool (*host)(std::uint32_t);
};

// Every message is handled by exactly the sides its table entry names: one side for each,
// except WM_TLB_DETACH, which the lobby also takes as its host gone.
TEST(TlbLink, EveryMessageHasExactlyTheReceiversItsTableNames) {
    struct Kind {
        const char* what;
        std::span<const kit::LinkMessage> table;
        Receivers receivers;
    } kinds[] = {
        {"posted", tlb::kLink.posted, {&ctrls::BrowserCtrl::Handles, &tlb::BrowserWindow::Handles}},
        {"copy-data", tlb::kLink.copyData,
         {&ctrls::BrowserCtrl::HandlesCopyData, &tlb::BrowserWindow::HandlesCopyData}},
    };
    for (const Kind& kind : kinds) {
        std::set<std::uint32_t> ids;
        std::set<std::string> names;
        for (const kit::LinkMessage& m : kind.table) {
            EXPECT_TRUE(ids.insert(m.id).second) << kind.what << " id twice: " << m.name;
            EXPECT_TRUE(names.insert(m.name).second) << kind.what << " name twice: " << m.name;
            bool both = m.receivers == (tlb::LOBBY | tlb::HOST);
            EXPECT_TRUE(m.receivers == tlb::LOBBY || m.receivers == tlb::HOST || (both && m.id == tlb::WM_TLB_DETACH))
                << m.name;
            EXPECT_EQ(kind.receivers.lobby(m.id), (m.receivers & tlb::LOBBY) != 0) << kind.what << " " << m.name;
            EXPECT_EQ(kind.receivers.host(m.id), (m.receivers & tlb::HOST) != 0) << kind.what << " " << m.name;
        }
    }
    EXPECT_EQ(tlb::kLink.FindPosted(kit::WM_COPYDATA), nullptr);
    // Nothing outside the table is handled as a link message.
    for (std::uint32_t id = 0; id < 0x1000; ++id) {
        if (!tlb::kLink.FindPosted(id)) {
            EXPECT_FALSE(ctrls::BrowserCtrl::Handles(id)) << id;
            EXPECT_FALSE(tlb::BrowserWindow::Handles(id)) << id;
        }
        if (!tlb::kLink.FindCopyData(id)) {
            EXPECT_FALSE(ctrls::BrowserCtrl::HandlesCopyData(id)) << id;
            EXPECT_FALSE(tlb::BrowserWindow::HandlesCopyData(id)) << id;
        }
    }
}

}  // namespace
}  // namespace browser_link
