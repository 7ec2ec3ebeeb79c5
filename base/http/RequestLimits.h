#pragma once
// What each kind of request may take: the largest body it accepts, and the slowest transfer it
// waits for. A request past either ends as a failed transfer. The table with the reasons is in
// docs/net.md.
#include <cstddef>

namespace qvbase {

// A transfer that moves fewer than bytesPerSecond bytes a second, on average over a window of
// seconds, fails: a trickle is cut while a slow but steady link gets its whole answer.
struct LowSpeedLimit {
    long bytesPerSecond;
    int seconds;
};
inline constexpr LowSpeedLimit kLowSpeedLimit{1024, 30};

struct RequestLimits {
    size_t maxBodyBytes;
    LowSpeedLimit lowSpeed = kLowSpeedLimit;
};

// The catalogue's answers: the signed game list, and the user's own games (the menu list).
inline constexpr RequestLimits kGameListLimits{4u << 20};
inline constexpr RequestLimits kMenuListLimits{1u << 20};
// Pictures: game icons, logos, advertisement and account pictures.
inline constexpr RequestLimits kImageLimits{1u << 20};
// The pictures' non-blocking requests (base/keeper) end after this time instead.
inline constexpr int kImageTimeoutMs = 30000;
// The background service's package.
inline constexpr RequestLimits kServicePackageLimits{32u << 20};
// The site's small answers: sign-in, registration, game-service replies, probes, reports.
inline constexpr RequestLimits kSiteAnswerLimits{2u << 20};

}  // namespace qvbase
