#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include "base/http/HttpReq.h"
#include "base/log/Logging.h"
#include "net/http/BlockingRequest.h"

namespace qvbase {

namespace {

void Note(const std::string& text) {
    LOG(LS_INFO) << text;
    FlushLogFile();
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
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
    bool written = WriteAll(fd, body);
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
