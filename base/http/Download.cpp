#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include "base/http/HttpReq.h"
#include "sys/log/Logging.h"
#include "net/http/BlockingRequest.h"
#include "net/io/WriteAll.h"

namespace qvbase {

namespace {

void Note(const std::string& text) {
    LOG(LS_INFO) << text;
    sys::FlushLogFile();
}

}  // namespace

bool DownloadToString(const std::string& url, std::string& out, int) {
    Note("in wait download");
    out.clear();
    net::BlockingRequest request;
    request.url = url;
    request.followRedirects = true;
    request.headers = {{"Cache-Control", "no-cache"}};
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

bool DownloadToFile(const std::string& url, const std::string& path, int timeValue) {
    std::string tmp = path + ".tmp.XXXXXX";
    Note("before create " + tmp);
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        Note("can't create write handle of " + tmp + " download failed");
        return false;
    }
    Note("before waitdownload " + tmp);
    std::string body;
    if (!DownloadToString(url, body, timeValue)) {
        Note("downlaod failed");
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    bool written = net::WriteAll(fd, body) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        Note("download tmp file " + tmp + " size not right. begin to delete");
        ::unlink(tmp.c_str());
        return false;
    }
    Note("before move download tmp file " + tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Note("move download tmp file " + tmp + " failed. errorcode = " + std::to_string(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    Note("move download tmp file " + tmp + " success");
    return true;
}

}  // namespace qvbase
