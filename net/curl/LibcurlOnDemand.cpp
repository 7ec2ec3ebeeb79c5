/*
 * Defines the libcurl functions the program calls under their own names and forwards them to
 * libcurl.so.4, which is opened at the first call. Callers include curl.h and call as usual.
 * Curl() does the loading once and hands out a table of pointers that is either complete or
 * entirely null. Each wrapper tests its own pointer and, when it is null, returns a value its
 * caller already treats as failure, so a system without libcurl gives errors and not a program
 * that cannot start.
 */
#include "net/curl/LibcurlOnDemand.h"

#define CURL_DISABLE_TYPECHECK  // the definitions below carry the names the checking macros use
#include <curl/curl.h>
#include <dlfcn.h>
#include <openssl/ssl.h>

#include <cstdarg>
#include <mutex>

namespace {

// The one list of forwarded functions, expanded once into the fields of Api and once into their
// lookups. A function added here also needs its wrapper below.
#define LIBCURL_FUNCTIONS(F)                                                                              \
    F(curl_global_init) F(curl_easy_init) F(curl_easy_cleanup) F(curl_easy_setopt) F(curl_easy_getinfo) \
    F(curl_easy_perform) F(curl_easy_strerror) F(curl_slist_append) F(curl_slist_free_all)               \
    F(curl_multi_init) F(curl_multi_cleanup) F(curl_multi_setopt) F(curl_multi_add_handle)             \
    F(curl_multi_remove_handle) F(curl_multi_perform) F(curl_multi_info_read) F(curl_multi_timeout)     \
    F(curl_multi_poll) F(curl_multi_wakeup) F(curl_url) F(curl_url_cleanup) F(curl_url_set)             \
    F(curl_url_get) F(curl_getdate) F(curl_free)

struct Api {
// The type comes from the declaration in curl.h; the leading "::" names the global function and
// not the field being declared.
#define LIBCURL_POINTER(name) decltype(&::name) name = nullptr;
    LIBCURL_FUNCTIONS(LIBCURL_POINTER)
#undef LIBCURL_POINTER
};

// Every function or none: a library that lacks one is not used at all.
bool Resolve(void* library, Api& api) {
    bool complete = true;
// Looks in the given library handle, not in the whole process, where the wrappers of the same
// names could be found instead.
#define LIBCURL_RESOLVE(name)                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name));     \
    complete = complete && api.name != nullptr;
    LIBCURL_FUNCTIONS(LIBCURL_RESOLVE)
#undef LIBCURL_RESOLVE
    return complete;
}

// libcurl's start-up initialises OpenSSL, which then loads its error texts: half a megabyte of
// its pages and heap for texts no message shows (curl_easy_strerror answers libcurl's own).
// OpenSSL keeps its first choice, so it is initialised without them before libcurl's start-up.
// Nothing to do for a libcurl built on another TLS library.
void InitTlsWithoutErrorTexts() {
    // RTLD_NOLOAD gives a handle only if the library is already in the process. It is there as a
    // dependency of libcurl, so this must run after libcurl was opened.
    void* ssl = dlopen("libssl.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (!ssl) return;
    auto init = reinterpret_cast<decltype(&OPENSSL_init_ssl)>(dlsym(ssl, "OPENSSL_init_ssl"));
    if (init) init(OPENSSL_INIT_NO_LOAD_SSL_STRINGS | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
    dlclose(ssl);  // the reference taken above; libcurl keeps the library loaded
}

// Threads that call at the same time wait for the first one's load. A failed load counts as done:
// the table stays null and no later call tries again.
const Api& Curl() {
    static Api api;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        Api loaded;
        if (!library || !Resolve(library, loaded)) return;
        InitTlsWithoutErrorTexts();
        if (loaded.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
        // Copied last, after start-up succeeded, so no wrapper can reach a library that is only
        // partly set up.
        api = loaded;  // the library stays loaded for the life of the process
    });
    return api;
}

// An option's argument, read as the type its number range gives (the rule of curl.h's
// CURLOPTTYPE_* and of libcurl's own setopt).
template <class Handle, class Option, class Setter>
auto ForwardOption(Setter set, Handle* handle, Option option, va_list args) {
    // Rounds down to the number range: CURLOPT_URL is 10002 and gives 10000, a pointer;
    // CURLOPT_INFILESIZE_LARGE is 30115 and gives 30000, a curl_off_t. Options below 10000 are
    // read as long, so callers must pass a long and not an int.
    int kind = int(option) / 10000 * 10000;
    if (kind == CURLOPTTYPE_LONG) return set(handle, option, va_arg(args, long));
    if (kind == CURLOPTTYPE_OFF_T) return set(handle, option, va_arg(args, curl_off_t));
    return set(handle, option, va_arg(args, void*));
}

}  // namespace

namespace net {
// One pointer answers for all, since the table is filled as a whole.
bool LoadLibcurl() { return Curl().curl_global_init != nullptr; }
}  // namespace net

extern "C" {

// The flags are ignored: the library was started with CURL_GLOBAL_DEFAULT while loading, and
// further calls do not start it again.
CURLcode curl_global_init(long) { return net::LoadLibcurl() ? CURLE_OK : CURLE_FAILED_INIT; }

CURL* curl_easy_init() { return Curl().curl_easy_init ? Curl().curl_easy_init() : nullptr; }

void curl_easy_cleanup(CURL* handle) {
    if (Curl().curl_easy_cleanup) Curl().curl_easy_cleanup(handle);
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!Curl().curl_easy_setopt) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    // Variable arguments cannot be handed on as they are, so the single one is read with its type
    // and passed anew.
    CURLcode result = ForwardOption(Curl().curl_easy_setopt, handle, option, args);
    va_end(args);
    return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!Curl().curl_easy_getinfo) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);  // every kind of information is written through a pointer
    va_end(args);
    return Curl().curl_easy_getinfo(handle, info, out);
}

CURLcode curl_easy_perform(CURL* handle) {
    return Curl().curl_easy_perform ? Curl().curl_easy_perform(handle) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
    return Curl().curl_easy_strerror ? Curl().curl_easy_strerror(code) : "libcurl could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return Curl().curl_slist_append ? Curl().curl_slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    // Without libcurl curl_slist_append returned null, so there is no list to free.
    if (Curl().curl_slist_free_all) Curl().curl_slist_free_all(list);
}

CURLM* curl_multi_init() { return Curl().curl_multi_init ? Curl().curl_multi_init() : nullptr; }

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return Curl().curl_multi_cleanup ? Curl().curl_multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
    if (!Curl().curl_multi_setopt) return CURLM_INTERNAL_ERROR;
    va_list args;
    va_start(args, option);
    CURLMcode result = ForwardOption(Curl().curl_multi_setopt, multi, option, args);
    va_end(args);
    return result;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    return Curl().curl_multi_add_handle ? Curl().curl_multi_add_handle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    return Curl().curl_multi_remove_handle ? Curl().curl_multi_remove_handle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return Curl().curl_multi_perform ? Curl().curl_multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return Curl().curl_multi_info_read ? Curl().curl_multi_info_read(multi, left) : nullptr;
}

CURLMcode curl_multi_timeout(CURLM* multi, long* ms) {
    return Curl().curl_multi_timeout ? Curl().curl_multi_timeout(multi, ms) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned extraCount, int ms, int* ready) {
    return Curl().curl_multi_poll ? Curl().curl_multi_poll(multi, extra, extraCount, ms, ready)
                                  : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    return Curl().curl_multi_wakeup ? Curl().curl_multi_wakeup(multi) : CURLM_INTERNAL_ERROR;
}

CURLU* curl_url() { return Curl().curl_url ? Curl().curl_url() : nullptr; }

void curl_url_cleanup(CURLU* url) {
    if (Curl().curl_url_cleanup) Curl().curl_url_cleanup(url);
}

// The code only has to differ from CURLUE_OK; ParseUrl and ResolveUrl test for nothing else and
// stop earlier when curl_url gives null.
CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned flags) {
    return Curl().curl_url_set ? Curl().curl_url_set(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned flags) {
    return Curl().curl_url_get ? Curl().curl_url_get(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

// -1 is also libcurl's answer to a date it cannot read, so callers need no separate case.
time_t curl_getdate(const char* text, const time_t* unused) {
    return Curl().curl_getdate ? Curl().curl_getdate(text, unused) : -1;
}

// Text allocated by libcurl must go back to libcurl's own free function.
void curl_free(void* p) {
    if (Curl().curl_free) Curl().curl_free(p);
}

}  // extern "C"
