#pragma once
// The texts of a session: the cookies handed to game pages, the "Xeferer" value, the login
// error messages, the keep-alive probe addresses, the update notes, the sub-version and the
// feedback address.
// Pure functions; the client fills them with its state.
#include <optional>
#include <string>
#include <utility>

namespace lobby {

struct SiteMap;

// "t=<ticket>; domain=.<D>; path=/; id=<uid>; domain=.<D>; path=/; Xeferer=<x>; domain=.<D>; path=/;".
std::string BuildCookieText(const std::string& ticket, const std::string& uidText, const std::string& xeferer,
                            const std::string& domain);

// The check text the "Xeferer" value starts from: the setting "site.xeferer-check", by default
// the site's 32 hexadecimal digits.
std::string XefererCheckText();
// The first 16 lower-case hexadecimal digits of the MD5 of the check text, followed, for a
// logged-in session, by its ticket and one zero byte.
std::string XefererValue(const std::string& check, const std::string* ticket);

// The QTF message of a login error code over the login window (codes 512 and 4096 are not
// messages: the caller handles them).
std::string LoginErrorMessage(int code, const SiteMap& sites);
// The prompt text of a game that is no longer in the user's list.
std::string DeletedGameMessage(const SiteMap& sites);

// The two addresses a keep-alive probe asks after a game page on pageUrl failed: for a host
// equal to the domain, scheme://host and scheme://g.host; for a host under it, scheme://domain
// and scheme://host; none for any other host.
std::optional<std::pair<std::string, std::string>> ProbeAddresses(const std::string& pageUrl,
                                                                  const std::string& domain);

// The update notes of the updater's change list: after the first "*", each piece that ends
// with a carriage return and holds something other than blanks and line feeds becomes
// "[+75 <line>]&", the line made safe for QTF (its line feeds kept as they are, which QTF
// skips). The text after the last carriage return is not a line. None without a "*".
std::optional<std::string> UpdateNotesQtf(const std::string& changeList);

// The sub-version of the program folder's "info.ini" text: the value of its key "Subver" (so
// written) in its key=value lines; empty without one.
std::string SubVersionOf(const std::string& infoText);

// <feedback page>?ver=<version>&sv=<system version>&uid=<uid>.
std::string FeedbackAddress(const std::string& feedbackPage, const std::string& version,
                            const std::string& systemVersion, int uid);

}  // namespace lobby
