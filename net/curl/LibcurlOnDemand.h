#pragma once
// libcurl is not linked into the programs: the curl_* functions they call are defined in
// LibcurlOnDemand.cpp, and the first call on any thread loads "libcurl.so.4" and runs
// curl_global_init, once. Starting the program thus never waits for libcurl and the thirty
// libraries it pulls in; the first request (on the network thread) does.
//
// Without the library every call fails as libcurl reports a failure: CURLE_FAILED_INIT,
// CURLM_INTERNAL_ERROR, CURLUE_OUT_OF_MEMORY, null handles and lists, -1 for curl_getdate.

namespace net {

// Loads libcurl now (once); whether it is there.
bool LoadLibcurl();

}  // namespace net
