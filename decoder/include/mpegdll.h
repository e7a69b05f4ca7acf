/*
 * mpegdll.h: the contract of the decoder library mpegdll.dll.
 *
 * The library decodes one MPEG audio stream (MPEG 1, 2 and 2.5, Layers I to
 * III; also PCM in a RIFF WAVE file) and plays it in the background to a
 * wave-out device or into a PCM file. A caller loads it at run time and finds
 * its 21 entries by their bare names (two more of its own set and read the
 * wave-out volume, below); the library has no import library.
 *
 * Calling convention: every entry and every stream callback is stdcall on
 * 32-bit Windows (the arguments pushed from the last to the first, removed by
 * the called function); elsewhere, where an in-process module stands in for
 * the library, the native convention. All arguments and results are 32 bits
 * wide. Where a result is a Boolean only its low byte counts (non-zero is
 * true); a Boolean the library writes through a pointer is one byte.
 *
 * Errors: every entry but LastError sets the code that LastError answers
 * next (enum MpegDllError); 0 is success (deinit always leaves 0, and callers
 * do not ask after it). An entry that fails changes nothing unless the
 * wrong-state table below says otherwise.
 *
 * Order of calls: init first (again is harmless), deinit last. Between them
 * at most one stream is open: Open replaces it, Close ends it. Play makes the
 * first start of an opened stream; Restart plays the same range again. Every
 * entry called before init, or after deinit, answers MPEGDLL_WRONG_MODE.
 *
 * Threads: the caller makes every entry call from one thread of its own (for
 * the player, the window's thread). The library plays on a playback thread of
 * its own, started by Play and Restart, which
 *   - decodes and writes to the output, at the output's pace;
 *   - at the end of the range sets the caller's end-of-play byte to 1 with an
 *     atomic store: the only word of the end that the caller gets; the caller
 *     reads and clears that byte atomically;
 *   - sets the byte only once the output has played the range's last sample,
 *     and keeps a wave-out device open a moment after it, so that the next
 *     start of the same format follows without a pause: what has ended is
 *     never cut, while Stop, Close and Seek of a playing stream cut at once;
 *   - in stream mode calls the read, seek, size and restart callbacks.
 * The callbacks are also called on the caller's thread, never at the same
 * time as on the playback thread: the open callback and the first reads inside
 * Open, the positioning of the stream inside Play and Restart (before the
 * playback thread starts), and the close callback inside Close, deinit and an
 * Open that replaces the stream (after the playback thread has gone). The end-of-play byte
 * and the callbacks' user data must stay valid until Close or deinit returns.
 * No callback is called, and the byte is not written, after that.
 *
 * deinit never waits for the playback thread to exit, so that it may be
 * called where no thread can end (under the loader's lock, from a DllMain):
 * it stops playback, returns once that thread is done with the output, the
 * stream and the byte, and leaves the thread to end by itself; the library
 * then stays loaded until the process ends. Close, Stop and the rest wait.
 */
#ifndef MPEGDLL_H
#define MPEGDLL_H

#include <stdint.h>

#if defined(_WIN32) && defined(__i386__)
#define MPEGDLL_CALL __attribute__((stdcall))
#else
#define MPEGDLL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The codes LastError answers. */
enum MpegDllError {
    MPEGDLL_OK = 0,           /* success */
    MPEGDLL_INTERNAL = 1,     /* the decoder itself failed (out of memory, libmpg123 refused) */
    MPEGDLL_WRONG_MODE = 2,   /* not valid in the current state, or a bad argument */
    MPEGDLL_INPUT_STREAM = 3, /* nothing decodable could be opened or positioned */
    MPEGDLL_NON_SEEKABLE = 4, /* Seek asked of a stream that cannot seek */
    MPEGDLL_OUTPUT_BUSY = 5   /* the output device or file could not be opened */
};

/* The texts of the codes 0 to 5, UTF-8; code 0 also names a library that is
 * not loaded, as the player reports it. */
/* clang-format off */
#define MPEGDLL_ERROR_TEXTS                                                                    \
    {"MPEG библиотека не считана", "Ошибка внутреннего декодера", "Некорректный режим",         \
     "Ошибка входного потока", "Input stream is non-seekable", "Выходное устройство уже занято"}
/* clang-format on */

/* The modes GetPlayerMode answers. */
enum MpegDllMode {
    MPEGDLL_CLOSED = 0,  /* no stream open */
    MPEGDLL_STOPPED = 1, /* a stream is open and not playing (after Open, Stop, ResetPlayerMode) */
    MPEGDLL_ENDED = 2,   /* playback reached the end of its range; the byte has been set */
    MPEGDLL_PLAYING = 3,
    MPEGDLL_PAUSED = 4
};

/* StreamMode of Open. */
enum MpegDllStreamMode {
    MPEGDLL_BY_NAME = 0,     /* open the file Name (ANSI code page) */
    MPEGDLL_BY_CALLBACKS = 1 /* read through the six callbacks */
};

/* Device of SetOutputDevice. */
enum MpegDllDevice {
    MPEGDLL_WAVE_OUT = 0, /* the wave-out device chosen by SetSndDevice */
    MPEGDLL_PCM_FILE = 2  /* a RIFF WAVE file of 16-bit PCM, written as fast as decoded */
};

/*
 * The stream callbacks of stream mode. User is the UserData given to Open;
 * Context is what the open callback wrote. Open and read are required (without
 * them Open answers MPEGDLL_INPUT_STREAM); the others may be null.
 */
/* Writes the Context; *Nonseekable starts at 0 and may be set to 1. */
typedef void(MPEGDLL_CALL* MpegDllOpenProc)(void* user, uint8_t* nonseekable, void** context);
/* The stream is done with; Context is invalid afterwards. Called once. */
typedef void(MPEGDLL_CALL* MpegDllCloseProc)(void* user, void* context);
/* Back to the start of a stream that cannot seek; *Result 1 on success. */
typedef void(MPEGDLL_CALL* MpegDllRestartProc)(void* user, void* context, uint8_t* result);
/* Up to ToRead bytes into Buffer, the count into *Read, *Result 1; fewer than
 * asked means the end; *Result 0 is a failure. A count outside 0..ToRead is one. */
typedef void(MPEGDLL_CALL* MpegDllReadProc)(void* user, void* context, void* buffer, int32_t toRead,
                                            int32_t* read, uint8_t* result);
/* Moves by Distance from MoveMethod (0 start, 1 current, 2 end); *Result the
 * new position from the start, or -1. */
typedef void(MPEGDLL_CALL* MpegDllSeekProc)(void* user, void* context, int32_t distance,
                                            int32_t moveMethod, int32_t* result);
/* *Result the size in bytes, or -1 when it cannot be told. */
typedef void(MPEGDLL_CALL* MpegDllSizeProc)(void* user, void* context, int32_t* result);

/*
 * The 21 entries, as types for the caller's look-up by name. Results that the
 * comments do not name are 0.
 */
/* Makes the library ready; Boolean result. */
typedef int32_t(MPEGDLL_CALL* MpegDllInit)(void);
/* Closes the stream and releases everything; no LastError code follows. */
typedef int32_t(MPEGDLL_CALL* MpegDllDeinit)(void);
/* Opens Name (by name) or the callbacks' stream, replacing an open one. The
 * library copies the name. Procs and UserData are null in name mode. */
typedef int32_t(MPEGDLL_CALL* MpegDllOpen)(const char* name, int32_t streamMode,
                                           MpegDllOpenProc openProc, MpegDllCloseProc closeProc,
                                           MpegDllRestartProc restartProc, MpegDllReadProc readProc,
                                           MpegDllSeekProc seekProc, MpegDllSizeProc sizeProc,
                                           void* userData);
/* Resume 0 pauses, 1 continues (low byte). */
typedef int32_t(MPEGDLL_CALL* MpegDllPause)(int32_t resume);
/* Plays [StartPos, EndPos) in ms (an EndPos not above StartPos plays to the
 * end) and sets *EndFlag at the end; result 0 when playback started, 1 when
 * not. */
typedef int32_t(MPEGDLL_CALL* MpegDllPlay)(int32_t startPos, int32_t endPos, uint8_t* endFlag);
/* The priority of the playback thread: -15, -2, -1, 0, 1, 2 or 15. */
typedef int32_t(MPEGDLL_CALL* MpegDllSetPriority)(int32_t priority);
/* Device (enum MpegDllDevice) and the PCM file's name; the library copies it. */
typedef int32_t(MPEGDLL_CALL* MpegDllSetOutputDevice)(int32_t device, const char* fileName);
/* Position in ms; the playback thread moves there before the call returns.
 * MPEGDLL_NON_SEEKABLE for a stream that cannot seek. */
typedef int32_t(MPEGDLL_CALL* MpegDllSeek)(int32_t position);
/* The wave-out device number for the next start. */
typedef int32_t(MPEGDLL_CALL* MpegDllSetSndDevice)(int32_t deviceNumber);
/* Stop, Restart, Close, ResetPlayerMode (Boolean: play had ended, the mode is
 * now MPEGDLL_STOPPED), GetFrequency (Hz), GetBitrate (bit/s), GetLayer,
 * GetStereoMode (0 stereo, 1 joint stereo, 2 dual channel, 3 single channel),
 * GetPlayerMode (enum MpegDllMode), GetCurrentPos and GetLength (ms), LastError. */
typedef int32_t(MPEGDLL_CALL* MpegDllCall)(void);

#ifdef MPEGDLL_EXPORTS
/* The library's own definitions. */
int32_t MPEGDLL_CALL init(void);
int32_t MPEGDLL_CALL deinit(void);
int32_t MPEGDLL_CALL Open(const char* name, int32_t streamMode, MpegDllOpenProc openProc,
                          MpegDllCloseProc closeProc, MpegDllRestartProc restartProc,
                          MpegDllReadProc readProc, MpegDllSeekProc seekProc,
                          MpegDllSizeProc sizeProc, void* userData);
int32_t MPEGDLL_CALL Pause(int32_t resume);
int32_t MPEGDLL_CALL Stop(void);
int32_t MPEGDLL_CALL Play(int32_t startPos, int32_t endPos, uint8_t* endFlag);
int32_t MPEGDLL_CALL Restart(void);
int32_t MPEGDLL_CALL SetPriority(int32_t priority);
int32_t MPEGDLL_CALL SetOutputDevice(int32_t device, const char* fileName);
int32_t MPEGDLL_CALL Close(void);
int32_t MPEGDLL_CALL GetFrequency(void);
int32_t MPEGDLL_CALL GetBitrate(void);
int32_t MPEGDLL_CALL GetLayer(void);
int32_t MPEGDLL_CALL GetStereoMode(void);
int32_t MPEGDLL_CALL GetPlayerMode(void);
int32_t MPEGDLL_CALL GetCurrentPos(void);
int32_t MPEGDLL_CALL GetLength(void);
int32_t MPEGDLL_CALL ResetPlayerMode(void);
int32_t MPEGDLL_CALL Seek(int32_t position);
int32_t MPEGDLL_CALL SetSndDevice(int32_t deviceNumber);
int32_t MPEGDLL_CALL LastError(void);
int32_t MPEGDLL_CALL SetVolume(uint32_t volume);
int32_t MPEGDLL_CALL GetVolume(uint32_t* volume);
#endif

/*
 * Two entries of this library beside the 21: the wave-out volume of what it
 * plays, for a system whose wave-out device refuses a volume by its device
 * number (Wine answers MMSYSERR_INVALHANDLE there, while an open wave-out
 * handle takes one). A caller sets and reads the device by number first and
 * uses these only where the device refuses; it finds them by name like the
 * 21 and does without them when they are missing. A volume is one value:
 * the low 16 bits the left channel, the high 16 bits the right, each 0
 * (silent) to 65535 (full). Called from the caller's thread; refused with
 * MPEGDLL_WRONG_MODE before init and after deinit; deinit forgets the volume.
 */
/* Gives the volume to the wave-out handle open now and to every one the
 * library opens later. Boolean result, true. */
typedef int32_t(MPEGDLL_CALL* MpegDllSetVolume)(uint32_t volume);
/* Writes into *Volume the volume last set, else that of the open wave-out
 * handle, else that of a handle opened on the SetSndDevice device for the
 * question. Boolean result; false with MPEGDLL_OUTPUT_BUSY when no handle
 * could be opened, with MPEGDLL_WRONG_MODE for a null Volume. */
typedef int32_t(MPEGDLL_CALL* MpegDllGetVolume)(uint32_t* volume);

/* The entries' names, in the order a caller keeps them. */
#define MPEGDLL_ENTRY_COUNT 21
/* clang-format off */
#define MPEGDLL_ENTRY_NAMES                                                                    \
    {"init",          "deinit",        "Open",          "Pause",           "Stop",             \
     "Play",          "Restart",       "SetPriority",   "SetOutputDevice", "Close",            \
     "GetFrequency",  "GetBitrate",    "GetLayer",      "GetStereoMode",   "GetPlayerMode",    \
     "GetCurrentPos", "GetLength",     "ResetPlayerMode", "Seek",          "SetSndDevice",     \
     "LastError"}
/* clang-format on */

/*
 * The wrong-state table: in which states each entry answers MPEGDLL_WRONG_MODE
 * and changes nothing. The states are finer than the modes: an opened stream
 * that was never played (OPENED) refuses Restart, one played and stopped
 * (STOPPED) takes it; both answer the mode MPEGDLL_STOPPED. init, deinit and
 * LastError are never refused. Bad arguments are refused in every state:
 * SetPriority outside its seven values, SetOutputDevice other than 0 or 2, a
 * StreamMode other than 0 or 1.
 *
 * What a call that is not refused does to the state:
 *   init             NO_INIT -> CLOSED; elsewhere nothing
 *   deinit           any -> NO_INIT
 *   Open             any but NO_INIT -> OPENED, or CLOSED when it fails
 *   Close            -> CLOSED
 *   Play, Restart    -> PLAYING; on failure STOPPED (or OPENED, never played)
 *   Pause            PLAYING <-> PAUSED as asked; ENDED stays ENDED (the end
 *                    overtook the call)
 *   Stop             PLAYING, PAUSED, ENDED -> STOPPED
 *   ResetPlayerMode  ENDED -> STOPPED (answers 1); elsewhere nothing (0)
 *   the playback thread, at the end: PLAYING -> ENDED
 */
enum MpegDllState {
    MPEGDLL_STATE_NO_INIT = 0, /* before init, after deinit */
    MPEGDLL_STATE_CLOSED,
    MPEGDLL_STATE_OPENED, /* open, not played since Open */
    MPEGDLL_STATE_STOPPED,
    MPEGDLL_STATE_PLAYING,
    MPEGDLL_STATE_PAUSED,
    MPEGDLL_STATE_ENDED,
    MPEGDLL_STATE_COUNT
};

#define MPEGDLL_IN(state) (1u << (state))
#define MPEGDLL_UNREADY (MPEGDLL_IN(MPEGDLL_STATE_NO_INIT) | MPEGDLL_IN(MPEGDLL_STATE_CLOSED))
#define MPEGDLL_NOT_RUNNING                                                                        \
    (MPEGDLL_UNREADY | MPEGDLL_IN(MPEGDLL_STATE_OPENED) | MPEGDLL_IN(MPEGDLL_STATE_STOPPED))

typedef struct MpegDllStateRule {
    const char* entry;
    uint32_t refusedIn; /* MPEGDLL_IN of each state that refuses the entry */
} MpegDllStateRule;

/* clang-format off */
#define MPEGDLL_WRONG_STATE_TABLE                                                              \
    {                                                                                          \
        {"Open", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                           \
        {"Close", MPEGDLL_UNREADY},                                                            \
        {"Play", MPEGDLL_UNREADY | MPEGDLL_IN(MPEGDLL_STATE_PLAYING) |                         \
                     MPEGDLL_IN(MPEGDLL_STATE_PAUSED)},                                        \
        {"Restart", MPEGDLL_UNREADY | MPEGDLL_IN(MPEGDLL_STATE_OPENED)},                       \
        {"Pause", MPEGDLL_NOT_RUNNING},                                                        \
        {"Stop", MPEGDLL_NOT_RUNNING},                                                         \
        {"Seek", MPEGDLL_NOT_RUNNING | MPEGDLL_IN(MPEGDLL_STATE_ENDED)},                       \
        {"ResetPlayerMode", MPEGDLL_UNREADY},                                                  \
        {"GetFrequency", MPEGDLL_UNREADY},                                                     \
        {"GetBitrate", MPEGDLL_UNREADY},                                                       \
        {"GetLayer", MPEGDLL_UNREADY},                                                         \
        {"GetStereoMode", MPEGDLL_UNREADY},                                                    \
        {"GetCurrentPos", MPEGDLL_UNREADY},                                                    \
        {"GetLength", MPEGDLL_UNREADY},                                                        \
        {"GetPlayerMode", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                  \
        {"SetPriority", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                    \
        {"SetOutputDevice", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                \
        {"SetSndDevice", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                   \
        {"SetVolume", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                      \
        {"GetVolume", MPEGDLL_IN(MPEGDLL_STATE_NO_INIT)},                                      \
    }
/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif /* MPEGDLL_H */
