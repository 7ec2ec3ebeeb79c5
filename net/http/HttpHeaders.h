#pragma once
#include <string>
#include <vector>

namespace net {

struct HttpHeader {
    std::string name;
    std::string value;
};

// Response headers in the order received; names compare without regard to case.
class HttpHeaders {
public:
    void Add(std::string name, std::string value) { items.push_back({std::move(name), std::move(value)}); }
    void Clear() { items.clear(); }
    bool Has(const std::string& name) const;
    // The first value of a header; empty when absent.
    std::string Get(const std::string& name) const;
    std::vector<std::string> GetAll(const std::string& name) const;
    const std::vector<HttpHeader>& All() const { return items; }

private:
    std::vector<HttpHeader> items;
};

bool SameHeaderName(const std::string& a, const std::string& b);

}  // namespace net
