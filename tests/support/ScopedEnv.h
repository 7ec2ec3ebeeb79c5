#pragma once
// Sets or unsets one environment variable for a scope and restores the old value after.

#include <stdlib.h>

#include <string>

namespace testsupport {

class ScopedEnv {
public:
    // A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) saved = old, had = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() {
        if (had) setenv(name.c_str(), saved.c_str(), 1);
        else unsetenv(name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name, saved;
    bool had = false;
};

}  // namespace testsupport
