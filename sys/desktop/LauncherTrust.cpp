// Launcher trust lives in GIO's file metadata, served by the desktop's metadata daemon.
#include <gio/gio.h>

#include "sys/desktop/DesktopEntry.h"

namespace sys {
namespace {

bool SetMetadata(GFile* file, const char* name, const char* value) {
    GError* error = nullptr;
    bool ok = g_file_set_attribute_string(file, name, value, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, &error);
    if (error) g_error_free(error);
    return ok;
}

}  // namespace

bool MarkLauncherTrusted(const std::string& path) {
    std::optional<std::string> text = ReadDesktopEntryFile(path);
    if (!text) return false;
    GFile* file = g_file_new_for_path(path.c_str());
    bool trusted = SetMetadata(file, "metadata::trusted", "true");
    gchar* sum = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(text->data()),
                                             text->size());
    trusted = SetMetadata(file, "metadata::xfce-exe-checksum", sum) || trusted;
    g_free(sum);
    g_object_unref(file);
    return trusted;
}

}  // namespace sys
