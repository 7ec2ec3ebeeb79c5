#pragma once
// A shared library opened on its first use, with every function the caller names resolved at
// once: the caller's Api struct holds a pointer per function, all set or none (a library that
// lacks one is not used at all). The library stays loaded for the life of the process.
//
//   #define ZLIB_FUNCTIONS(F) F(compress) F(uncompress)
//   struct Api { ZLIB_FUNCTIONS(SYS_ON_DEMAND_POINTER) };
//   bool Resolve(void* library, Api& api) { bool complete = true; ZLIB_FUNCTIONS(SYS_ON_DEMAND_RESOLVE) return complete; }
//   const Api& Zlib() { return sys::LoadOnDemand<Api>("libz.so.1", Resolve); }
#include <dlfcn.h>

#include <mutex>

// A member pointer for the function `name`, typed as the library's header declares it.
#define SYS_ON_DEMAND_POINTER(name) decltype(&::name) name = nullptr;
// Inside Resolve(void* library, Api& api): sets api.name, clearing `complete` when it is missing.
#define SYS_ON_DEMAND_RESOLVE(name)                                          \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
    complete = complete && api.name != nullptr;

namespace sys {

// The library soname's functions, loaded on the first call (thread-safe); resolve(library, api)
// fills a fresh Api and answers whether every function was found.
template <class Api, class Resolve>
const Api& LoadOnDemand(const char* soname, Resolve resolve) {
    static Api api;
    static std::once_flag once;
    std::call_once(once, [&] {
        void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        Api loaded;
        if (library && resolve(library, loaded)) api = loaded;
    });
    return api;
}

}  // namespace sys
