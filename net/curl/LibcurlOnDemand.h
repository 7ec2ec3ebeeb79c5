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

// Loading maps thirty libraries, and every mapping change of a process interrupts all of its
// threads: a program whose start must not share its time with that holds the load. Until
// ReleaseLibcurl, or for at most limitMs, a first call on any other thread waits before
// loading; on the holding thread a first call loads at once.
inline constexpr int kLibcurlHoldLimitMs = 1000;
void HoldLibcurl(int limitMs = kLibcurlHoldLimitMs);
void ReleaseLibcurl();
// Whether the load has been done (found or not), and how many threads wait for a release.
bool IsLibcurlLoadDone();
int ThreadsWaitingForLibcurl();

}  // namespace net
