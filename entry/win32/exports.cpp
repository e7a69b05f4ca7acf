// The three entry points of Korvel_mpg.dll and its load and unload steps.
// The entries take their one argument in EAX (regparm(1)) and put nothing
// on the stack; the .def file gives their names and ordinals.
#include "library_startup.h"
#include "player_library.h"

#include "sys/services.h"
#include "ui/backend/backend.h"
#include "win32/win32_backend.h"
#include "win32/win32_services.h"

#include <windows.h>

#include <cstdint>

#define REGISTER_CALL __attribute__((regparm(1)))

namespace {

// The platform and the library, made at load on the loading thread, which
// is the host's UI thread, and taken down at unload.
struct Loaded {
    ui::Win32Backend backend;
    sys::Win32Services services;
    entry::PlayerLibrary* library = nullptr;

    explicit Loaded(HINSTANCE module) : backend(module) {
        ui::InstallBackend(&backend);
        sys::InstallServices(&services);
        entry::StartLibrary();
        library = new entry::PlayerLibrary(entry::PlayerWindow());
    }
    ~Loaded() {
        delete library;
        sys::InstallServices(nullptr);
        ui::InstallBackend(nullptr);
    }
};

Loaded* g_loaded = nullptr;

void Load(HINSTANCE module) noexcept {
    try {
        g_loaded = new Loaded(module);
    } catch (...) {
        // Without a platform the entries do nothing; the host goes on.
        g_loaded = nullptr;
    }
}

void Unload() noexcept {
    try {
        delete g_loaded;
    } catch (...) {
        // Unloading goes on whatever a destructor raised.
    }
    g_loaded = nullptr;
}

} // namespace

extern "C" {

__declspec(dllexport) REGISTER_CALL void open_mpg(std::uint32_t hostAppHandle) {
    if (g_loaded) g_loaded->library->OpenModal(hostAppHandle);
}

__declspec(dllexport) REGISTER_CALL void openDlg(std::uint32_t hostAppHandle) {
    if (g_loaded) g_loaded->library->OpenModeless(hostAppHandle);
}

__declspec(dllexport) REGISTER_CALL void CloseDlg() {
    if (g_loaded) g_loaded->library->Close();
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        DisableThreadLibraryCalls(module);
        Load(module);
        break;
    case DLL_PROCESS_DETACH:
        // At process exit (reserved set) the other threads and the windows
        // are gone already; only an unload by FreeLibrary takes things down.
        if (!reserved) Unload();
        break;
    default:
        break;
    }
    return TRUE;
}

} // extern "C"
