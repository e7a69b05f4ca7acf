#pragma once

#include <string>

namespace host {

// Writes the player's start choice, the path made absolute, into its
// settings (settings::WriteStartChoice: a playlist to start with, or a file)
// through the real services, installed for the time of the write. False
// when a value cannot be written.
bool WriteStartChoice(const std::wstring& path);

} // namespace host
