#pragma once
// Internal to net/http: settings every libcurl handle of the library gets.
#include <curl/curl.h>
#include <memory>
#include <string>
#include "net/http/HttpHeaders.h"

namespace net::detail {

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// http and https only, no signals, the process proxy, connect and stall limits.
void ApplyCommonOptions(CURL* h);

// Feeds one raw header line into headers and status: a status line starts a new response.
void TakeHeaderLine(const char* data, size_t length, HttpHeaders& headers, int& status);

// True for the redirect statuses a client may follow.
bool IsRedirect(int status);

}  // namespace net::detail
