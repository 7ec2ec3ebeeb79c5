#pragma once
// Signed form requests to the game service: the body ends with "time=T&date=S", T the local
// time and S the MD5 of T followed by the shared check word; the site cookies "id" and "t"
// go with the request.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace qvbase {
class AsyncHttp;
}

namespace lobby {

// "MM/DD/YYYY hh:mm:ss", or the date alone at exactly 00:00:00.
std::string SignTimeText(const std::tm& local);
// 32 lower-case hexadecimal digits of MD5(timeText + checkWord).
std::string SignatureOf(std::string_view timeText, std::string_view checkWord);
// "time=T&date=S" for the present local time and the check word. T is sent as it stands
// (digits, "/", ":" and one blank); the service reads the field unencoded.
std::string SignedFields();
// The check word shared with the service, set by the build.
std::string SigningWord();

// Replaces the clock signing reads (seconds since the epoch); an empty function restores the
// system clock. Tests only.
void SetSigningClock(std::function<std::time_t()> clock);
// Replaces the check word; an empty word restores the build's. Tests only.
void SetSigningWord(std::string word);

// The common steps of a signed request: cancels the one in flight on request, addresses a
// form POST of body to url, stores the cookies "id" then "t" from cookieText for url (empty
// values when absent) and starts it with the reply body read.
void StartSignedPost(qvbase::AsyncHttp& request, const std::string& url, const std::string& body,
                     const std::string& cookieText);

}  // namespace lobby
