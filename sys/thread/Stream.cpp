/*
 * Holds the loops that turn single reads and writes into whole transfers, and a stream kept in a
 * string. MemoryStream appends what is written and reads from a position of its own.
 */
#include "sys/thread/Stream.h"
#include <algorithm>
#include <cstring>

namespace sys {

bool StreamInterface::WriteAll(const void* bytes, size_t length) {
    const char* p = static_cast<const char*>(bytes);
    while (length > 0) {
        size_t written = 0;
        // A success that wrote nothing counts as failure, or the loop might never end. Bytes
        // written before a failure stay written.
        if (Write(p, length, &written) != SR_SUCCESS || written == 0) return false;
        p += written;
        length -= written;
    }
    return true;
}

bool StreamInterface::ReadAll(std::string& out) {
    char buffer[16384];
    for (;;) {
        size_t read = 0;
        StreamResult r = Read(buffer, sizeof buffer, &read);
        // The end of the stream is the only good way out. From a MemoryStream of 20000 bytes come
        // 16384, then 3616, then SR_EOS. On failure out keeps what was read so far.
        if (r == SR_EOS) return true;
        if (r != SR_SUCCESS) return false;
        out.append(buffer, read);
    }
}

StreamResult MemoryStream::Read(void* buffer, size_t length, size_t* read) {
    if (position >= data.size()) {
        if (read) *read = 0;
        return SR_EOS;
    }
    size_t n = std::min(length, data.size() - position);
    std::memcpy(buffer, data.data() + position, n);
    position += n;
    if (read) *read = n;
    return SR_SUCCESS;
}

StreamResult MemoryStream::Write(const void* bytes, size_t length, size_t* written) {
    // Goes to the end wherever the read position is, so a reader that had met the end can read on.
    data.append(static_cast<const char*>(bytes), length);
    if (written) *written = length;
    return SR_SUCCESS;
}

}  // namespace sys
