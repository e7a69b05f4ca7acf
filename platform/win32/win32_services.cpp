#include "win32/win32_services.h"

#include "win32/windows_header.h"
#include <mmsystem.h>

namespace sys {

ModuleHandle Win32Services::LoadModule(const std::string& ansiPath) {
    // No "cannot find the library" boxes from the loader: failure is a
    // result. The thread's own mode is changed, not the whole process's.
    DWORD previous = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    HMODULE module = LoadLibraryA(ansiPath.c_str());
    SetThreadErrorMode(previous, nullptr);
    return reinterpret_cast<ModuleHandle>(module);
}

void* Win32Services::ModuleEntry(ModuleHandle module, const std::string& name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name.c_str()));
}

bool Win32Services::FreeModule(ModuleHandle module) {
    return ::FreeLibrary(reinterpret_cast<HMODULE>(module)) != 0;
}

std::optional<std::uint32_t> Win32Services::WaveOutVolume(unsigned device) {
    DWORD volume = 0;
    if (waveOutGetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(device)), &volume) !=
        MMSYSERR_NOERROR)
        return std::nullopt;
    return volume;
}

bool Win32Services::SetWaveOutVolume(unsigned device, std::uint32_t volume) {
    return waveOutSetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(device)), volume) ==
           MMSYSERR_NOERROR;
}

void Win32Services::Beep() {
    MessageBeep(0);
}

std::uint32_t Win32Services::TimeOfDayMs() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return ((t.wHour * 60u + t.wMinute) * 60u + t.wSecond) * 1000u + t.wMilliseconds;
}

} // namespace sys
