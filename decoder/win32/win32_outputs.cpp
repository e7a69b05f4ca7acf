#include "win32_outputs.h"

#include "engine/pcm_file_sink.h"
#include "waveout_sink.h"

#include <windows.h>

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

} // namespace decoder
