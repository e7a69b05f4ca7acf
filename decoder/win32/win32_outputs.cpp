#include "win32_outputs.h"

#include "engine/pcm_file_sink.h"
#include "waveout_sink.h"

#include <windows.h>

#include <cstddef>

namespace decoder {

SinkFactory Win32Sinks() {
    return [](const OutputSettings& out, const AudioFormat& format) -> std::unique_ptr<Sink> {
        if (out.device == OutputDevice::PcmFile) return PcmFileSink::Create(out.fileName, format);
        return OpenWaveOutSink(out.waveDevice, format);
    };
}

void ApplyThreadPriority(std::int32_t priority) {
    SetThreadPriority(GetCurrentThread(), priority);
}

void KeepLibraryLoaded() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&KeepLibraryLoaded), &self);
}

bool HoldsLoaderLock() {
    // The process block, from the thread block, and in it the pointer to the
    // loader's critical section, at the same places in every version of the
    // system.
    const unsigned char* peb = nullptr;
#if defined(__x86_64__)
    asm("movq %%gs:0x60, %0" : "=r"(peb));
    constexpr std::size_t kLoaderLockAt = 0x110;
#else
    asm("movl %%fs:0x30, %0" : "=r"(peb));
    constexpr std::size_t kLoaderLockAt = 0xA0;
#endif
    const auto* lock = *reinterpret_cast<RTL_CRITICAL_SECTION* const*>(peb + kLoaderLockAt);
    return lock && HandleToULong(lock->OwningThread) == GetCurrentThreadId();
}

} // namespace decoder
