#pragma once

// <windows.h> for the win32 backend, without the A/W macros whose names the
// platform's own interfaces use; the backend calls the W (or A) forms by name.
#include <windows.h>

#undef DeleteFile
#undef DrawText
#undef FindResource
#undef FormatMessage
#undef FreeModule
#undef LoadLibrary
#undef MessageBox
#undef TextOut
