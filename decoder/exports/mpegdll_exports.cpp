// The 21 entries of mpegdll.dll and its two volume entries as mpegdll.h
// declares them, exported under their bare names by mpegdll.def. Every entry
// but LastError sets the code that LastError answers; no exception leaves an
// entry.
#define MPEGDLL_EXPORTS
#include "mpegdll.h"

#include "engine/player.h"
#include "win32/wave_volume.h"
#include "win32/win32_outputs.h"

#include <cstdint>
#include <memory>
#include <mpg123.h>
#include <new>

using decoder::DecoderError;

namespace {

// Null before init and after deinit; this pointer alone tells whether the library is ready.
std::unique_ptr<decoder::Player> g_player;
// Written without a lock, which relies on the caller making every entry call from one thread.
std::int32_t g_lastError = 0;
// The device of SetSndDevice, where GetVolume asks when nothing plays.
std::uint32_t g_sndDevice = 0;

// Runs one entry: WrongMode before init, Internal for anything thrown.
template <typename F> std::int32_t Guarded(F&& body) {
    try {
        if (!g_player) {
            g_lastError = static_cast<std::int32_t>(DecoderError::WrongMode);
            return 0;
        }
        // Starts as None, so a body that never touches its error argument reports success.
        DecoderError error = DecoderError::None;
        const std::int32_t result = body(*g_player, error);
        g_lastError = static_cast<std::int32_t>(error);
        return result;
    } catch (...) {
        g_lastError = static_cast<std::int32_t>(DecoderError::Internal);
        return 0;
    }
}

// Lets a body store its code and answer 0 in one expression. That 0 is the same for success and
// failure, so callers of such entries must ask LastError.
std::int32_t Done(DecoderError& out, DecoderError error) {
    out = error;
    return 0;
}

} // namespace

// A repeated init keeps the player and its open stream and only clears the last error. After a
// failure g_player is still null, so the next init tries again from the start.
std::int32_t MPEGDLL_CALL init() {
    try {
        if (!g_player) {
            // libmpg123 has to be initialised before decoder handles are made, hence before the
            // Player exists.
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

// Works without a player too: a second deinit, or one before init, skips the playback part and
// just resets the shared state.
std::int32_t MPEGDLL_CALL deinit() {
    try {
        // deinit may come where no thread can be waited for (a host's library
        // unloaded, under the loader's lock): playback that still runs is let
        // go, and the library stays loaded for the thread's way out. Anywhere
        // else the output is closed before deinit returns: a host may end at
        // once, and a thread killed by the process's end inside the system's
        // audio code leaves its locks held for the libraries' last detach.
        if (g_player) {
            const bool left = decoder::HoldsLoaderLock() ? g_player->LetGoOfPlayback()
                                                         : g_player->ClosePlayback();
            if (left) decoder::KeepLibraryLoaded();
        }
        // Destroyed only after playback was closed or let go above, so the choice that depends on
        // the loader lock is made before the destructor runs. The volume and the device number
        // live outside the Player and have to be reset separately, or they would carry over to the
        // next init.
        g_player.reset();
        decoder::ForgetHandleVolume();
        g_sndDevice = 0;
        g_lastError = 0;
    } catch (...) {
        g_lastError = static_cast<std::int32_t>(DecoderError::Internal);
    }
    return 0;
}

// In name mode the procs and userData are ignored. A null name answers InputStream, an unknown
// mode WrongMode, both before the Player is asked, so a stream already open is left alone.
std::int32_t MPEGDLL_CALL Open(const char* name, std::int32_t streamMode, MpegDllOpenProc openProc,
                               MpegDllCloseProc closeProc, MpegDllRestartProc restartProc,
                               MpegDllReadProc readProc, MpegDllSeekProc seekProc,
                               MpegDllSizeProc sizeProc, void* userData) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        if (streamMode == MPEGDLL_BY_NAME) {
            if (!name) return Done(e, DecoderError::InputStream);
            return Done(e, p.OpenFile(name));
        }
        if (streamMode != MPEGDLL_BY_CALLBACKS) return Done(e, DecoderError::WrongMode);
        // The values are matched by position and must follow the field order of StreamCallbacks.
        // Null procs are passed on as they are.
        const decoder::StreamCallbacks cb{openProc, closeProc, restartProc, readProc,
                                          seekProc, sizeProc,  userData};
        return Done(e, p.OpenStream(cb));
    });
}

std::int32_t MPEGDLL_CALL Pause(std::int32_t resume) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        // Only the low byte counts: 0x100 pauses, 0x101 continues.
        return Done(e, p.Pause((resume & 0xFF) != 0));
    });
}

std::int32_t MPEGDLL_CALL Stop() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return Done(e, p.Stop()); });
}

// The result runs against the other entries: 0 means playback started, 1 that it did not.
std::int32_t MPEGDLL_CALL Play(std::int32_t startPos, std::int32_t endPos, std::uint8_t* endFlag) {
    const std::int32_t result = Guarded([&](decoder::Player& p, DecoderError& e) {
        e = p.Play(startPos, endPos, endFlag);
        return e == DecoderError::None ? 0 : 1;
    });
    // Guarded answers 0 before init and after an exception, which here would read as started. Play
    // before init gets 0 from Guarded with code 2 in g_lastError, and so answers 1.
    return g_lastError == 0 ? result : 1;
}

std::int32_t MPEGDLL_CALL Restart() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return Done(e, p.Restart()); });
}

std::int32_t MPEGDLL_CALL SetPriority(std::int32_t priority) {
    return Guarded(
        [&](decoder::Player& p, DecoderError& e) { return Done(e, p.SetPriority(priority)); });
}

std::int32_t MPEGDLL_CALL SetOutputDevice(std::int32_t device, const char* fileName) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        return Done(e, p.SetOutputDevice(device, fileName));
    });
}

std::int32_t MPEGDLL_CALL Close() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return Done(e, p.Close()); });
}

std::int32_t MPEGDLL_CALL GetFrequency() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).frequency; });
}

std::int32_t MPEGDLL_CALL GetBitrate() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).bitrate; });
}

// A 0 is ambiguous: it is what Guarded returns on failure, but also the layer WavePcmSource
// reports for PCM. The same holds for GetStereoMode, where 0 means stereo. Only LastError tells
// them apart.
std::int32_t MPEGDLL_CALL GetLayer() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).layer; });
}

std::int32_t MPEGDLL_CALL GetStereoMode() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.Info(e).mode; });
}

// Before init this answers 0, the same number as MPEGDLL_CLOSED, with WrongMode as the code.
std::int32_t MPEGDLL_CALL GetPlayerMode() {
    return Guarded(
        [](decoder::Player& p, DecoderError&) { return static_cast<std::int32_t>(p.Mode()); });
}

std::int32_t MPEGDLL_CALL GetCurrentPos() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.CurrentPosMs(e); });
}

std::int32_t MPEGDLL_CALL GetLength() {
    return Guarded([](decoder::Player& p, DecoderError& e) { return p.LengthMs(e); });
}

std::int32_t MPEGDLL_CALL ResetPlayerMode() {
    return Guarded([](decoder::Player& p, DecoderError& e) {
        return static_cast<std::int32_t>(p.ResetPlayerMode(e));
    });
}

std::int32_t MPEGDLL_CALL Seek(std::int32_t position) {
    return Guarded([&](decoder::Player& p, DecoderError& e) { return Done(e, p.Seek(position)); });
}

std::int32_t MPEGDLL_CALL SetSndDevice(std::int32_t device) {
    return Guarded([&](decoder::Player& p, DecoderError& e) {
        e = p.SetSndDevice(static_cast<std::uint32_t>(device));
        // Remembered only when the Player took the device, so GetVolume does not ask a refused
        // one.
        if (e == DecoderError::None) g_sndDevice = static_cast<std::uint32_t>(device);
        return 0;
    });
}

// Stays outside Guarded, which would overwrite the code being asked for. Reading does not clear
// it, so a second call answers the same.
std::int32_t MPEGDLL_CALL LastError() {
    return g_lastError;
}

// The Player is not used; Guarded serves only to refuse the call before init and to catch
// exceptions.
std::int32_t MPEGDLL_CALL SetVolume(std::uint32_t volume) {
    return Guarded([&](decoder::Player&, DecoderError&) {
        decoder::SetHandleVolume(volume);
        return 1;
    });
}

// Answers 1 on success, unlike most entries here, and writes *volume only then.
std::int32_t MPEGDLL_CALL GetVolume(std::uint32_t* volume) {
    return Guarded([&](decoder::Player&, DecoderError& e) {
        if (!volume) return Done(e, DecoderError::WrongMode);
        const std::optional<std::uint32_t> now = decoder::HandleVolume(g_sndDevice);
        if (!now) return Done(e, DecoderError::OutputBusy);
        *volume = *now;
        return 1;
    });
}
