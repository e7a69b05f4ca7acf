/*
 * Defines the library-wide window state and its reset. The starting values stand in both places,
 * so a change to one must be made in the other too.
 */
#include "window_state.h"

TFormm* Formm = nullptr;
std::string CurrentDir;
std::string PlayListFile = kUnnamedPlaylist;
bool StartWithList = false;
bool ListMode = false;
std::int32_t ListCount = 0;
std::int32_t ListIndex = 0;
std::int32_t DragX = 0;
std::int32_t DragY = 0;
std::int32_t Dragging = 0;

void ResetWindowState() {
    Formm = nullptr;
    CurrentDir.clear();
    PlayListFile = kUnnamedPlaylist;
    StartWithList = false;
    ListMode = false;
    ListCount = 0;
    ListIndex = 0;
    DragX = DragY = 0;
    Dragging = 0;
}
