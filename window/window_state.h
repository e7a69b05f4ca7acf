#pragma once

#include <cstdint>
#include <string>

#include "playlist_entry.h"

class TFormm;

// The player window's state that exists once for the whole library, not per
// window; it lives as long as the library is loaded. The host folder, which
// the playlist editor reads too, is playlist::HostDir().

// The window shown by the last export call; empty at load.
extern TFormm* Formm;
// Folder, with a trailing "\", of the file or playlist last opened by the Open
// button, at start-up or by the playlist editor.
extern std::string CurrentDir;
// Path of the current playlist file.
extern std::string PlayListFile;
// Start with the saved playlist rather than the saved file.
extern bool StartWithList;
// The window plays through a list.
extern bool ListMode;
// Number of entries of the current list and index, from 0, of the current
// one; wide enough for a list of any length.
extern std::int32_t ListCount;
extern std::int32_t ListIndex;
// Pointer position at the press that started a window move, and whether a
// move is under way (0 or 1).
extern std::int32_t DragX;
extern std::int32_t DragY;
extern std::int32_t Dragging;

// The name of a playlist that has never been saved.
using playlist::kUnnamedPlaylist;

// Back to the values at load (for tests that start several windows).
void ResetWindowState();
