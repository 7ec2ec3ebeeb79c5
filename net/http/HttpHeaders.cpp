/*
 * Finds response headers by scanning the list in arrival order, so repeated headers such as
 * Set-Cookie stay separate entries and Get returns the earliest.
 */
#include "net/http/HttpHeaders.h"
#include <strings.h>

namespace net {

bool SameHeaderName(const std::string& a, const std::string& b) {
    // strcasecmp stops at a NUL, so the sizes are compared too; unequal lengths also end the test
    // early.
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool HttpHeaders::Has(const std::string& name) const {
    for (const HttpHeader& h : items)
        if (SameHeaderName(h.name, name)) return true;
    return false;
}

std::string HttpHeaders::Get(const std::string& name) const {
    for (const HttpHeader& h : items)
        if (SameHeaderName(h.name, name)) return h.value;
    return {};
}

std::vector<std::string> HttpHeaders::GetAll(const std::string& name) const {
    std::vector<std::string> values;
    for (const HttpHeader& h : items)
        if (SameHeaderName(h.name, name)) values.push_back(h.value);
    return values;
}

}  // namespace net
