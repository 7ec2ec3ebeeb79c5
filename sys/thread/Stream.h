#pragma once
#include <cstddef>
#include <string>

namespace sys {

enum StreamResult { SR_ERROR, SR_SUCCESS, SR_BLOCK, SR_EOS };

// A byte stream that a response body is written into or a request body read from.
class StreamInterface {
public:
    virtual ~StreamInterface() = default;
    virtual StreamResult Read(void* buffer, size_t length, size_t* read) = 0;
    virtual StreamResult Write(const void* data, size_t length, size_t* written) = 0;
    virtual bool Rewind() = 0;
    virtual bool GetSize(size_t* size) const = 0;

    // Writes everything or fails.
    bool WriteAll(const void* data, size_t length);
    // Reads to the end into `out` (appending).
    bool ReadAll(std::string& out);
};

// A stream over bytes in memory; reads start where the last Rewind left the position.
class MemoryStream : public StreamInterface {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : data(std::move(bytes)) {}

    StreamResult Read(void* buffer, size_t length, size_t* read) override;
    StreamResult Write(const void* bytes, size_t length, size_t* written) override;
    bool Rewind() override { position = 0; return true; }
    bool GetSize(size_t* size) const override { *size = data.size(); return true; }

    const std::string& GetData() const { return data; }
    void Clear() { data.clear(); position = 0; }

private:
    std::string data;
    size_t position = 0;
};

}  // namespace sys
