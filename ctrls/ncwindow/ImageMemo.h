#pragma once
// The last few pictures made from source pictures, by the source's serial: making them again
// on every paint would also miss the stretched parts the kit keeps by serial.
#include <cstdint>
#include <utility>
#include <vector>
#include "kit/image/Image.h"

namespace ctrls {

template <class Make>
kit::Image MemoByImage(std::vector<std::pair<std::int64_t, kit::Image>>& memo, const kit::Image& src, Make make) {
    std::int64_t serial = src.GetSerialId();
    for (auto& m : memo)
        if (m.first == serial) return m.second;
    if (memo.size() >= 8) memo.erase(memo.begin());
    memo.emplace_back(serial, make(src));
    return memo.back().second;
}

}  // namespace ctrls
