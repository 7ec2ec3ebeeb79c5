/*
 * Logs one warning for a skin value that does not read, staying silent when the text is absent or
 * empty and cutting it after 80 bytes.
 */
#include <string>
#include "skin/values/RecordLoader.h"
#include "sys/log/Logging.h"

namespace skin {

void ReportUnreadable(const qvbase::DataLoader& l, const std::string& path) {
    std::string text;
    if (!l.GetValue(path, text) || text.empty()) return;
    constexpr size_t kShown = 80;
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    LOG(LS_WARNING) << "skin: " << path << " = \"" << text << "\" does not read; the default stays";
}

}  // namespace skin
