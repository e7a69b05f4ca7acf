#include "win32/win32_services.h"

#include <algorithm>

#include "win32/deferred_library.h"
#include "win32/wide_text.h"
#include "win32/windows_header.h"
#include <mmsystem.h>

namespace sys {

namespace {
// The sound system is asked only for the volume, after the window shows;
// loading it with the platform would make every start wait for it.
ui::DeferredLibrary g_soundSystem(L"winmm.dll");
} // namespace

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
    const auto get = g_soundSystem.Entry<decltype(&waveOutGetVolume)>("waveOutGetVolume");
    DWORD volume = 0;
    if (!get ||
        get(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(device)), &volume) != MMSYSERR_NOERROR)
        return std::nullopt;
    return volume;
}

bool Win32Services::SetWaveOutVolume(unsigned device, std::uint32_t volume) {
    const auto set = g_soundSystem.Entry<decltype(&waveOutSetVolume)>("waveOutSetVolume");
    return set && set(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(device)), volume) ==
                      MMSYSERR_NOERROR;
}

std::optional<std::string> Win32Services::ToAnsiCodePage(const std::string& utf8) {
    if (utf8.empty()) return std::string();
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         int(utf8.size()), nullptr, 0);
    if (wide <= 0) return std::nullopt;
    std::wstring text(size_t(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), text.data(),
                        wide);
    // No best-fit mapping: a character without an exact form must not become
    // another one, which would name a different file.
    BOOL lossy = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, nullptr,
                                          0, nullptr, &lossy);
    if (bytes <= 0 || lossy) return std::nullopt;
    std::string ansi(size_t(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, ansi.data(), bytes,
                        nullptr, &lossy);
    if (lossy) return std::nullopt;
    return ansi;
}

std::string Win32Services::FromAnsiCodePage(const std::string& ansi) {
    // Every ANSI code page of Windows keeps ASCII as it is.
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return (c & 0x80) == 0; })) return ansi;
    // Without MB_ERR_INVALID_CHARS every byte converts: an undefined one
    // becomes the code page's stand-in character.
    const int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0);
    if (wide <= 0) return std::string();
    std::wstring text(size_t(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), text.data(), wide);
    return Narrow(text);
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
