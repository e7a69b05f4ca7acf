#pragma once

#include "playlist_entry.h"
#include "track_list.h"

#include <cstdint>
#include <string>

namespace window {

// The player window's state that exists once for the whole library, not per
// window: the library owns one and hands it to every window it makes, so
// that a later window goes on from where an earlier one left off. The host
// folder, which the playlist editor reads too, is playlist::HostDir().
struct PlayerState {
    // The list or file played, its folder and the current entry.
    TrackList tracks;
    // Path of the current playlist file.
    std::string playListFile = playlist::kUnnamedPlaylist;
    // Start with the saved playlist rather than the saved file.
    bool startWithList = false;
    // A window move under way: the pointer position at the press that
    // started it.
    struct Move {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool dragging = false;
    } move;
};

} // namespace window
