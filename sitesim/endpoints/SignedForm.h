// Signed forms of the game service: the body ends with "time=T&date=S", T the sender's local
// time ("MM/DD/YYYY hh:mm:ss", the date alone at midnight, sent unencoded) and S the MD5 of T
// followed by the check word the lobby is built with.
#pragma once

#include <cstdint>
#include <string>

#include "sitesim/server/Exchange.h"

namespace sitesim {

// How far T may be from the site's clock.
inline constexpr int64_t kSignedSkewSeconds = 600;

// Empty when the form is signed with the right word at a time within the skew; else why not.
std::string CheckSignedForm(const Request& request);

// The signature the site expects for a time text.
std::string SignatureFor(const std::string& timeText);

}  // namespace sitesim
