#pragma once
// Desktop entry files ("[Desktop Entry]" key files): value escapes, Exec lines, and launchers
// written and read without following a link.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The string level of a value: a backslash doubled, line breaks and tabs as \n \r \t.
std::string EscapeDesktopValue(std::string_view text);
// Undoes it (\s \n \t \r \\).
std::string UnescapeDesktopValue(std::string_view value);

// The unescaped value of key in the file text's [Desktop Entry] group.
std::optional<std::string> DesktopEntryValue(std::string_view fileText, std::string_view key);

// One argument of an Exec value (before the string-level escape): in double quotes, with '"',
// '`', '$' and '\' escaped, when it needs them or always is set; every '%' doubled.
std::string QuoteExecWord(std::string_view arg, bool always);
// The Exec value of a program (always quoted) and its arguments.
std::string MakeExecValue(const std::vector<std::string>& args);
// The arguments of an unescaped Exec value: quotes removed, escapes and "%%" undone, other
// field codes kept as written. nullopt for an unbalanced quote.
std::optional<std::vector<std::string>> SplitExecValue(std::string_view exec);

// The text of an entry file when it is a regular file no larger than 64 KiB; a link is not
// followed.
std::optional<std::string> ReadDesktopEntryFile(const std::string& path);

struct Launcher {
    std::string name;               // the Name= text
    std::vector<std::string> exec;  // the program and its arguments
    std::string icon;               // an icon file or theme name; none when empty
};

// Writes an application launcher, executable by its owner, through a temporary file in the
// same folder renamed over path: a file there is replaced, a link there is replaced and never
// written through.
bool WriteLauncher(const std::string& path, const Launcher& launcher);

// Tells the desktops that ask for it that the user trusts the launcher (GNOME's
// metadata::trusted, Xfce's checksum). False where no metadata store is running; the
// launcher works all the same on desktops that need only the executable bit.
bool MarkLauncherTrusted(const std::string& path);

}  // namespace sys
