#pragma once
// Names of the settings that several parts of the program read or write.

namespace qvbase {

// Run-time keys, stored by start-up (never saved, never announced).
inline constexpr char kRunApp[] = "run.app";                  // the running program's path
inline constexpr char kRunBin[] = "run.bin";                  // the program's folder
inline constexpr char kRunConfigDir[] = "run.config-dir";     // the user-data folder
inline constexpr char kRunConfigFile[] = "run.config-file";   // the settings file Flush writes
inline constexpr char kRunSysVersion[] = "run.sys-version";   // the system's version digits

// The database password of the stores; see StorePassword.h.
inline constexpr char kStorePasswordKey[] = "main.db-password";

}  // namespace qvbase
