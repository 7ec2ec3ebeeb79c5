#pragma once
// The text layouts and widths the kit keeps between paints, per thread.

namespace kit {

// Forgets this thread's kept layouts and widths: each text is laid out again at its next use,
// as on its first paint.
void DropKeptText();

}  // namespace kit
