#pragma once
// What each kind of request may take: the largest body it accepts and the time the whole
// exchange may last. A request past either ends as a failed transfer. The table with the
// reasons is in docs/net.md.
#include <cstddef>

namespace qvbase {

struct RequestLimits {
    size_t maxBodyBytes;
    int timeoutMs;
};

// The catalogue's answers: the signed game list, and the user's own games (the menu list).
inline constexpr RequestLimits kGameListLimits{4u << 20, 60000};
inline constexpr RequestLimits kMenuListLimits{1u << 20, 60000};
// Pictures: game icons, logos, advertisement and account pictures.
inline constexpr RequestLimits kImageLimits{1u << 20, 30000};
// The background service's package.
inline constexpr RequestLimits kServicePackageLimits{32u << 20, 600000};
// The site's small answers: sign-in, registration, game-service replies, probes, reports.
inline constexpr RequestLimits kSiteAnswerLimits{2u << 20, 30000};

}  // namespace qvbase
