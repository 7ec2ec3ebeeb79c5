#pragma once
// Stateless wrappers over the system: start with the desktop session, special folders,
// environment, starting a program, the signature test of a program file, zip extraction and
// the adapters' hardware addresses. Reentrant; any thread.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvbase {

// The arguments a start-with-the-session entry runs the program with.
inline constexpr char kAutoRunSwitch[] = "/background";

// True when the user's entry of that name is active, else when the system's is and this
// user could remove it (the system folder is writable).
bool IsAutoRunEnabled(const std::wstring& valueName);
// Enable: writes the user's entry ("<program path>" /background); the result is the write's.
// Disable: removes the user's entry and the system's where its folder is writable; always true.
bool SetAutoRun(bool enable, const std::wstring& valueName);

// Sets a variable of this process's environment; non-zero on success. Call before other
// threads start.
int SetEnvVar(const std::string& name, const std::string& value);

// Shared data folder (first of $XDG_DATA_DIRS), the user's data folder ($XDG_DATA_HOME) and
// documents folder, UTF-8. Always true: each has a fallback below the home folder.
bool GetSpecialFolders(std::string& commonAppData, std::string& appData, std::string& documents);

// Letting a message through to the program's windows needs nothing here: 1 (success).
int ChangeMessageFilter(std::uint32_t message, std::uint32_t action);

// Starts a program from a command line ("\"/path/prog\" args", split by the Windows rules,
// no shell). Levels 0 to 3 (medium, low, system, high) are accepted and mean the same here;
// another level, or a command line of 260 UTF-16 units or more, fails without starting
// anything. The working folder and environment are the caller's.
bool StartProcessAtIntegrity(const std::wstring& commandLine, int level);

// True only when "<path>.sig" holds a valid Ed25519 signature of the whole file made with
// the service signing key (see SignatureKey).
bool HasEmbeddedSignature(const std::string& path);

// The public key (hexadecimal) the signature test uses. LoadSignatureKey, on the GUI thread,
// takes it from the setting kServiceSigningKey when set, else the built-in key.
inline constexpr char kDefaultSigningKey[] = "872a73d3d397097bda7a02017dc24be55d3c12dc3da67713f3614afe02317dca";
void LoadSignatureKey();
std::string SignatureKey();

// Extracts every entry of the archive into the existing, writable folder; false when the
// archive cannot be opened, an entry is refused (absolute, drive, ".." or a missing
// sub-folder) or cannot be written whole. Links in the folder are never followed.
bool UnzipToFolder(const std::wstring& zipPath, const std::wstring& folder);

// The adapters' hardware addresses, each as the decimal text of its 8-byte address field read
// as a little-endian number, joined by "|".
struct MacAddressList {
    std::string text;
    std::vector<std::string> list;
    // Rebuilds both from the system's adapter list; false when it cannot be read.
    bool Collect();
    // One entry's text.
    static std::string EntryText(const std::uint8_t (&field)[8]);
    // Sets list and rebuilds text from entries.
    void Assign(std::vector<std::string> entries);
};

// The process-wide request-parameter record; start-up stores "sys_ver" in it.
struct RequestParams {
    std::map<std::string, std::string> params;
    std::map<std::string, std::string> extra;
    std::string text;
    static RequestParams& Instance();
};

}  // namespace qvbase
