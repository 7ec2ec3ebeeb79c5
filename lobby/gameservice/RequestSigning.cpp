#include "lobby/gameservice/RequestSigning.h"

#include <cstdio>

#include "base/http/HttpReq.h"
#include "base/threading/AsyncHttp.h"
#include "base/util/Digest.h"
#include "tavlin/weblogin/CookieText.h"

#ifndef LOBBY_SIGNING_WORD
#error "LOBBY_SIGNING_WORD comes from the build setting of the same name"
#endif

namespace lobby {
namespace {

std::function<std::time_t()>& Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

std::time_t Now() { return Clock() ? Clock()() : std::time(nullptr); }

std::string& WordInUse() {
    static std::string word;
    return word;
}

}  // namespace

std::string SignTimeText(const std::tm& t) {
    char text[64];
    if (t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0)
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                      t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string SignatureOf(std::string_view timeText, std::string_view checkWord) {
    std::string bytes(timeText);
    bytes += checkWord;
    return qvbase::Md5Hex(bytes);
}

std::string SignedFields() {
    std::time_t now = Now();
    std::tm local{};
    localtime_r(&now, &local);
    std::string time = SignTimeText(local);
    return "time=" + time + "&date=" + SignatureOf(time, SigningWord());
}

void SetSigningClock(std::function<std::time_t()> clock) { Clock() = std::move(clock); }

std::string SigningWord() { return WordInUse().empty() ? std::string(LOBBY_SIGNING_WORD) : WordInUse(); }

void SetSigningWord(std::string word) { WordInUse() = std::move(word); }

void StartSignedPost(qvbase::AsyncHttp& request, const std::string& url, const std::string& body,
                     const std::string& cookieText) {
    request.Cancel();
    qvbase::HttpReqEx* r = request.Request();
    r->SetUrl(url.c_str());
    r->SetVerb("POST");
    r->SetHeader("Content-Type", "application/x-www-form-urlencoded");
    r->SetPostData(body);
    qvbase::SetCookie(url, "id", tavlin::GetCookieValue("id", cookieText));
    qvbase::SetCookie(url, "t", tavlin::GetCookieValue("t", cookieText));
    request.Start(true);
}

}  // namespace lobby
