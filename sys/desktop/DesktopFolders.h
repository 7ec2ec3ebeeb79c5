#pragma once
// The user's folders as the XDG base-directory and user-dirs rules name them. An unset,
// empty or relative variable falls back to the documented default under the home folder;
// no answer is ever the file-system root.
#include <string>

namespace sys {

enum class SpecialFolder { UserData, SharedData, Documents, Desktop, Templates, UserConfig };

// The folder's path without a trailing "/"; not created.
std::string GetSpecialFolder(SpecialFolder which);

// The user's home folder ($HOME, else the password database); empty when neither names one.
std::string GetHomeFolder();

}  // namespace sys
