#pragma once
// The table of one link between programs: every posted message and every copy-data code that
// may cross it, with its name, the sides that handle it and its payload. A message endpoint
// opened for one side delivers only what that side handles and logs the rest by name.
#include <cstdint>
#include <span>

namespace kit {

struct LinkMessage {
    std::uint32_t id;    // message number (posted) or copy-data code (wParam of WM_COPYDATA)
    const char* name;
    unsigned receivers;  // bits of the link's sides that handle it
    const char* payload;
};

struct LinkTable {
    const char* name;  // for the log
    std::span<const LinkMessage> posted;
    std::span<const LinkMessage> copyData;

    static constexpr const LinkMessage* Find(std::span<const LinkMessage> list, std::uint32_t id) {
        for (const LinkMessage& m : list)
            if (m.id == id) return &m;
        return nullptr;
    }
    constexpr const LinkMessage* FindPosted(std::uint32_t id) const { return Find(posted, id); }
    constexpr const LinkMessage* FindCopyData(std::uint32_t id) const { return Find(copyData, id); }
};

}  // namespace kit
