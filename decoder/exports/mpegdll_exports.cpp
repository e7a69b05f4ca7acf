// The 21 entries of mpegdll.dll: stdcall, 32-bit arguments and results,
// exported under their bare names by mpegdll.def. Every entry but LastError
// sets the code that LastError answers; no exception leaves an entry.
#include "engine/player.h"
#include "win32/win32_outputs.h"

#include <cstdint>
#include <memory>
#include <mpg123.h>
#include <new>

#define ENTRY extern "C" std::int32_t __attribute__((stdcall))

using decoder::DecoderError;

namespace {

std::unique_ptr<decoder::Player> g_player;
std::int32_t g_lastError = 0;

// Runs one entry: WrongMode before init, Internal for anything thrown.
template <typename F> std::int32_t Guarded(F&& body) {
    try {
        if (!g_player) {
            g_lastError = static_cast<std::int32_t>(DecoderError::WrongMode);
            return 0;
        }
        DecoderError error = DecoderError::None;
        const std::int32_t result = body(*g_player, error);
        g_lastError = static_cast<std::int32_t>(error);
        return result;
    } catch (...) {
        g_lastError = static_cast<std::int32_t>(DecoderError::Internal);
        return 0;
    }
}

std::int32_t Done(DecoderError& out, DecoderError error) {
    out = error;
    return 0;
}

} // namespace

ENTRY init() {
    try {
        if (!g_player) {
            if (mpg123_init() != MPG123_OK) {
                g_lastError = static_cast<std::int32_t>(DecoderError::Internal);
                return 0;
            }
            g_player = std::make_unique<decoder::Player>(decoder::Win32Sinks(),
                                                         decoder::ApplyThreadPriority);
        }
        g_lastError = 0;
        return 1;
    } catch (...) {
        g_lastError = static_cast<std::int32_t>(DecoderError::Internal);
        return 0;
    }
}

ENTRY deinit() {
    try {
        g_player.reset();
        g_lastError = 0;
    } catch (...) {
        g_lastError = static_cast<std::int32_t>(DecoderError::Internal);
    }
    return 0;
}

ENTRY Open(const char* name, std::int32_t streamMode, void* openProc, void* closeProc,
           void* restartProc, void* readProc, void* seekProc, void* sizeProc, void* userData) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        if (streamMode == 0) {
            if (!name) return Done(e, DecoderError::InputStream);
            return Done(e, p.OpenFile(name));
        }
        if (streamMode != 1) return Done(e, DecoderError::WrongMode);
        decoder::StreamCallbacks cb;
        cb.open = reinterpret_cast<decoder::OpenStreamProc>(openProc);
        cb.close = reinterpret_cast<decoder::CloseStreamProc>(closeProc);
        cb.restart = reinterpret_cast<decoder::RestartStreamProc>(restartProc);
        cb.read = reinterpret_cast<decoder::ReadStreamProc>(readProc);
        cb.seek = reinterpret_cast<decoder::SeekStreamProc>(seekProc);
        cb.size = reinterpret_cast<decoder::StreamSizeProc>(sizeProc);
        cb.user = userData;
        return Done(e, p.OpenStream(cb));
    });
}

ENTRY Pause(std::int32_t resume) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        return Done(e, p.Pause((resume & 0xFF) != 0));
    });
}

ENTRY Stop() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return Done(e, p.Stop()); });
}

ENTRY Play(std::int32_t startPos, std::int32_t endPos, std::uint8_t* endFlag) {
    const std::int32_t result = Guarded([&](decoder::Player& p, DecoderError& e) {
        e = p.Play(startPos, endPos, endFlag);
        return e == DecoderError::None ? 0 : 1;
    });
    return g_lastError == 0 ? result : 1;
}

ENTRY Restart() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return Done(e, p.Restart()); });
}

ENTRY SetPriority(std::int32_t priority) {
    return Guarded(
        [&](decoder::Player& p, DecoderError& e) { return Done(e, p.SetPriority(priority)); });
}

ENTRY SetOutputDevice(std::int32_t device, const char* fileName) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        return Done(e, p.SetOutputDevice(device, fileName));
    });
}

ENTRY Close() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return Done(e, p.Close()); });
}

ENTRY GetFrequency() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).frequency; });
}

ENTRY GetBitrate() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).bitrate; });
}

ENTRY GetLayer() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).layer; });
}

ENTRY GetStereoMode() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).mode; });
}

ENTRY GetPlayerMode() {
    return Guarded(
        [](decoder::Player& p, DecoderError&) { return static_cast<std::int32_t>(p.Mode()); });
}

ENTRY GetCurrentPos() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.CurrentPosMs(e); });
}

ENTRY GetLength() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.LengthMs(e); });
}

ENTRY ResetPlayerMode() {
    return Guarded([](decoder::Player& p, DecoderError& e) {
        return static_cast<std::int32_t>(p.ResetPlayerMode(e));
    });
}

ENTRY Seek(std::int32_t position) {
    return Guarded([&](decoder::Player& p, DecoderError& e) { return Done(e, p.Seek(position)); });
}

ENTRY SetSndDevice(std::uint32_t device) {
    return Guarded(
        [&](decoder::Player& p, DecoderError& e) { return Done(e, p.SetSndDevice(device)); });
}

ENTRY LastError() {
    return g_lastError;
}
