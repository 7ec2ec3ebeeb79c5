#include "tavlin/service/ServiceLink.h"

#include <cstring>
#include <fstream>

#include "kit/core/WString.h"
#include "kit/native/WindowMessage.h"

namespace qvbase {

namespace {

void PutU32(std::string& out, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
}

std::uint32_t GetU32(const char* bytes) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes[i]);
    return v;
}

}  // namespace

std::string BuildRegistrationRecord(std::string_view programPath, std::string_view clientName,
                                    std::uint32_t processId, kit::Hwnd window) {
    std::string record(kRegistrationBytes, '\0');
    kit::WString path = kit::ToUtf16(programPath);
    std::size_t units = std::min<std::size_t>(path.size(), 259);
    if (units < path.size() && path[units - 1] >= 0xD800 && path[units - 1] <= 0xDBFF) --units;  // keep pairs whole
    for (std::size_t i = 0; i < units; ++i) {
        record[2 * i] = char(path[i] & 0xff);
        record[2 * i + 1] = char(path[i] >> 8);
    }
    std::size_t nameBytes = std::min<std::size_t>(clientName.size(), kClientNameBytes - 1);
    std::memcpy(record.data() + 520, clientName.data(), nameBytes);
    PutU32(record, 620, processId);
    PutU32(record, 624, window);
    return record;
}

bool ReadServerInfoFile(const std::string& path, kit::Hwnd& window, std::uint32_t& processId) {
    window = 0;
    processId = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char bytes[8] = {};
    in.read(bytes, sizeof bytes);
    std::streamsize got = in.gcount();
    if (got >= 4) window = GetU32(bytes);
    if (got >= 8) processId = GetU32(bytes + 4);
    return true;
}

bool SendCopyData(kit::Hwnd target, kit::WPARAM code, const void* data, std::size_t size, int timeout_ms,
                  kit::LRESULT* result) {
    std::string_view bytes(static_cast<const char*>(data), data ? size : 0);
    if (!kit::SendCopyDataWait(target, code, 0, bytes, timeout_ms)) return false;
    if (result) *result = 0;
    return true;
}

}  // namespace qvbase
