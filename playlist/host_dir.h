#pragma once

#include <string>

namespace playlist {

// The folder of the host program's executable file followed by a
// backslash, shared by the player window (which sets it once, when it is
// created) and the playlist editor (which reads it for the hand-off file).
// Empty until it is set.
const std::string& HostDir();
void SetHostDir(const std::string& folder);

} // namespace playlist
