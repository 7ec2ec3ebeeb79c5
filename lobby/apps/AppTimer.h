#pragma once
#include <string>

#include "kit/core/Time.h"

namespace lobby {

// One reminder: a row of the store's table appsettimelist.
struct AppTimer {
    int appid = 0;
    kit::Time time;  // due, local wall-clock time; Null for a mark
    int type = 0;    // stored with the row, never interpreted
    std::string tip;
    std::string appname;
};

}  // namespace lobby
