#include "lobby/store/GroupXml.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "kit/core/App.h"
#include "kit/core/Path.h"

namespace lobby {
namespace {

constexpr std::size_t kReadBlock = 10240;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string GetUserDataDir() {
    std::string base = kit::GetEnv("XDG_DATA_HOME");
    if (!kit::IsFullPath(base)) {
        std::string home = kit::GetHomeDirectory();
        if (home.empty()) return {};
        base = kit::AppendFileName(home, ".local/share");
    }
    return kit::AppendFileName(base, "lobby");
}

std::string GetGroupXmlPath() {
    std::string dir = GetUserDataDir();
    return dir.empty() ? std::string() : std::string(kit::AppendFileName(dir, "group.xml"));
}

namespace {

bool SaveGroupXmlAt(const std::string& path, const std::string& text) {
    return !path.empty() && kit::SaveFile(path, text, 0600);
}

}  // namespace

bool SaveGroupXml(const std::string& text) { return SaveGroupXmlAt(GetGroupXmlPath(), text); }

void QueueSaveGroupXml(std::string text, qvbase::OrderedWriter::Done saved, void* owner) {
    qvbase::OrderedWriter::Stores().Queue(
        [path = GetGroupXmlPath(), text = std::move(text)] { return SaveGroupXmlAt(path, text); },
        std::move(saved), owner);
}

bool LoadGroupXml(std::string& text) {
    qvbase::OrderedWriter::Stores().Flush();
    std::string path = GetGroupXmlPath();
    if (path.empty()) return false;
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
    if (!file) return false;
    text.clear();
    char block[kReadBlock];
    for (;;) {
        std::size_t n = std::fread(block, 1, sizeof block, file.get());
        text.append(block, n);
        if (std::ferror(file.get())) return false;
        if (n < sizeof block || std::feof(file.get())) return true;
    }
}

}  // namespace lobby
