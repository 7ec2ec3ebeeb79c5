#pragma once
// What the lobby and the background service exchange: the service's address file, the
// registration record and the copy-data codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/native/WindowMessage.h"

namespace qvbase {

inline constexpr kit::WPARAM kServiceRegister = 1125;    // lobby → service: registration record
inline constexpr kit::WPARAM kServiceUnregister = 1126;  // lobby → service: registration record
inline constexpr kit::WPARAM kServiceMessage = 1128;     // service → lobby: a service record

inline constexpr std::size_t kRegistrationBytes = 628;
inline constexpr std::size_t kServiceRecordBytes = 2056;
inline constexpr std::size_t kClientNameBytes = 100;

inline constexpr char kServerInfoFile[] = "serverinfo.bin";
inline constexpr char kServiceProgram[] = "TavLinService.exe";
inline constexpr char kServicePackage[] = "TavLinServicePackage.zip";
inline constexpr char kUpdateLocker[] = "UpdateLocker";
inline constexpr char kServicePackagePath[] = "/product/program/TavLinServicePackage.zip";

// The 628-byte record: program path as UTF-16LE (at most 259 units, NUL-terminated) at 0,
// client name (at most 99 bytes, NUL-terminated) at 520, process id at 620, the client's
// window at 624; all other bytes zero.
std::string BuildRegistrationRecord(std::string_view programPath, std::string_view clientName,
                                    std::uint32_t processId, kit::Hwnd window);

// The service's window and process id from the first 8 bytes of serverinfo.bin; a shorter
// file leaves the missing values 0. False when the file cannot be opened.
bool ReadServerInfoFile(const std::string& path, kit::Hwnd& window, std::uint32_t& processId);

// Sends a WM_COPYDATA record (dwData 0, the code in wParam) and waits up to timeout_ms for the
// receiver to take it. True when it was taken in time; result (when given) is then 0, the
// receiver's reply not being examined.
bool SendCopyData(kit::Hwnd target, kit::WPARAM code, const void* data, std::size_t size, int timeout_ms,
                  kit::LRESULT* result = nullptr);

}  // namespace qvbase
