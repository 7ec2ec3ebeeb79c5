#pragma once
// One saved site account, copied by value.

#include <cstdint>
#include <string>

#include "kit/core/Time.h"

namespace tavlin {

struct Account {
    std::string name;    // the login name as typed; the key of the saved list
    std::string passwd;  // in clear inside the encrypted store; empty when not remembered
    int32_t uid = 0;     // the site user id; 0 until a login reported it
    bool autologin = true;
    bool savepasswd = true;  // false: every writer stores an empty password
    kit::Time logintime = kit::Null;  // local time of the last login; Null until known
};

}  // namespace tavlin
