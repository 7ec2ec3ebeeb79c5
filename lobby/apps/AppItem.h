#pragma once
#include <string>

namespace lobby {

// One game of the catalogue or of the user's own list.
struct AppItem {
    int id = 0;
    std::string logo;    // small icon URL
    std::string logo75;  // large icon URL
    std::string name;
    std::string url;     // where the game opens
};

}  // namespace lobby
