#pragma once
// What the lobby and the background service exchange: the service's address file, the
// registration record and the copy-data codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/native/LinkTable.h"
#include "kit/native/WindowTypes.h"

namespace qvbase {

// Copy-data codes of the link; the link has no posted messages.
inline constexpr kit::WPARAM kServiceRegister = 1125;
inline constexpr kit::WPARAM kServiceUnregister = 1126;
inline constexpr kit::WPARAM kServiceMessage = 1128;

// The sides of the link: the lobby's client window and the service's window.
enum ServiceSide : unsigned { SERVICE_CLIENT = 1, SERVICE_PROGRAM = 2 };

inline constexpr kit::LinkMessage kServiceCopyData[] = {
    {kServiceRegister, "SERVICE_REGISTER", SERVICE_PROGRAM, "registration record (628 bytes)"},
    {kServiceUnregister, "SERVICE_UNREGISTER", SERVICE_PROGRAM, "registration record (628 bytes)"},
    {kServiceMessage, "SERVICE_MESSAGE", SERVICE_CLIENT, "a service record, at most 2056 bytes used"},
};
inline constexpr kit::LinkTable kServiceLink{"service link", {}, kServiceCopyData};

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

// Sends a WM_COPYDATA record (dwData 0, the code in wParam) and waits up to timeout_ms, in all,
// for the receiver to take it. True when it was taken in time; result (when given) is then 0,
// the receiver's reply not being examined.
bool SendCopyData(kit::Hwnd target, kit::WPARAM code, const void* data, std::size_t size, int timeout_ms,
                  kit::LRESULT* result = nullptr);

}  // namespace qvbase
