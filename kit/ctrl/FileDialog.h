#pragma once
// The desktop's modal file dialog: one file to open, or a file name to save under.
#include "kit/core/String.h"
#include "kit/host/Desktop.h"

namespace kit {

using FileDialogOptions = host::FileChooserOptions;

// False when the dialog was cancelled or there is no desktop to show it on (headless).
bool RunFileDialog(const FileDialogOptions& options, String& path);

}  // namespace kit
