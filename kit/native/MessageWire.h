#pragma once
// The record format on an endpoint's socket. Internal to kit/native.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit::wire {

enum class Kind : std::uint8_t { Post = 1, CopyData = 2, Ack = 3 };

inline constexpr std::uint32_t kMagic = 0x4C4D5347;           // "LMSG"
inline constexpr std::uint32_t kMaxPayloadBytes = 16u << 20;  // one copy-data text

struct Header {
    std::uint32_t magic = kMagic;
    Kind kind = Kind::Post;
    std::uint8_t reserved[3] = {};
    std::uint32_t message = 0;
    std::uint32_t length = 0;  // payload bytes that follow
    std::uint64_t seq = 0;
    std::uint64_t wparam = 0;
    std::int64_t lparam = 0;   // for an Ack: the receiver's result
    std::uint64_t dwdata = 0;
};
static_assert(sizeof(Header) == 48);

struct Record {
    Header header;
    std::string payload;
};

std::string Encode(const Header& h, std::string_view payload);

enum class ParseResult { Record, NeedMore, Malformed };
// Takes one record off the front of buffer when it is complete.
ParseResult TakeRecord(std::string& buffer, Record& out);

// The endpoint path of a window handle inside the private message folder.
std::string EndpointPath(const std::string& folder, std::uint32_t hwnd);

}  // namespace kit::wire
