// Starting with Windows: the current user's Run key, which is the store of
// this setting (nothing of it is in the settings file).
#pragma once

namespace config {

// Whether the program starts with Windows: the Run value "Horalu" that
// SetAutostart writes holds a command, or an older "Zentick" value names
// "zentick" after its first character.
bool AutostartEnabled();

// Writes the Run value "Horalu" with the program's quoted path (on) or
// deletes it (off), at once; false when the Run key cannot be opened.
bool SetAutostart(bool on);

}  // namespace config
