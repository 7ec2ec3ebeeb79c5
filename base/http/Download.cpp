#include <string>
#include "base/http/HttpReq.h"
#include "sys/log/Logging.h"
#include "net/http/BlockingRequest.h"
#include "sys/file/FileReplacement.h"

namespace qvbase {

namespace {

void Note(const std::string& text) {
    LOG(LS_INFO) << text;
    sys::FlushLogFile();
}

}  // namespace

bool DownloadToString(const std::string& url, std::string& out, int, const RequestLimits& limits) {
    Note("in wait download");
    out.clear();
    net::BlockingRequest request;
    request.url = url;
    request.followRedirects = true;
    request.headers = {{"Cache-Control", "no-cache"}};
    request.maxBodyBytes = limits.maxBodyBytes;
    request.lowSpeedBytesPerSecond = limits.lowSpeed.bytesPerSecond;
    request.lowSpeedSeconds = limits.lowSpeed.seconds;
    net::BlockingResponse response;
    net::PerformBlocking(request, response);
    if (response.status == 0) {
        Note("InternetOpenUrl failed!");
        return false;
    }
    if (response.status != 200) {
        Note("response_code_ != 200 download failed!");
        return false;
    }
    if (!response.complete) {
        // A transfer that broke off is a failed download, not a short file.
        Note("download broken off: " + response.error);
        return false;
    }
    out = std::move(response.body);
    return true;
}

bool DownloadToFile(const std::string& url, const std::string& path, int timeValue, const RequestLimits& limits) {
    Note("before create " + path + ".tmp");
    sys::FileReplacement file(path, 0600, sys::FilePermissions::Exactly);
    const std::string tmp = file.TemporaryPath();
    if (!file.IsOpen()) {
        Note("can't create write handle of " + path + ".tmp download failed");
        return false;
    }
    Note("before waitdownload " + tmp);
    std::string body;
    if (!DownloadToString(url, body, timeValue, limits)) {
        Note("downlaod failed");
        return false;
    }
    if (!file.Write(body) || !file.Close()) {
        Note("download tmp file " + tmp + " size not right. begin to delete");
        return false;
    }
    Note("before move download tmp file " + tmp);
    if (!file.Commit()) {
        Note("move download tmp file " + tmp + " failed. errorcode = " + std::to_string(file.Error()));
        return false;
    }
    Note("move download tmp file " + tmp + " success");
    return true;
}

}  // namespace qvbase
