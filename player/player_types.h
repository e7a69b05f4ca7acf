#pragma once

#include "mpegdll.h"
#include "ui/event.h"

#include <cstdint>
#include <optional>

// Priority of the decoder library's playback thread.
enum class TPlayPriority : std::uint8_t {
    Idle,
    Lowest,
    BelowNormal,
    Normal,
    AboveNormal,
    Highest,
    TimeCritical
};

// Where the decoder library sends its output.
enum class TOutputDevice : std::uint8_t { wavemapper, pcmfile };

// The player modes of GetPlayerMode that callers tell apart.
inline constexpr std::int32_t ModePlaying = MPEGDLL_PLAYING;
inline constexpr std::int32_t ModePaused = MPEGDLL_PAUSED;

// The position report of the polling timer: position and length in ms.
using TPosUpdateEvent = ui::Event<void(std::int32_t Pos, std::int32_t Len)>;

// The stream events (a reference parameter is written by the handler and
// reaches the decoder library). Context is the owner's: OnOpenStream makes
// it, OnCloseStream releases it, the component never looks inside.
using TOpenStreamEvent = ui::Event<void(bool& Nonseekable, void*& Context)>;
using TCloseStreamEvent = ui::Event<void(void* Context)>;
using TRestartStreamEvent = ui::Event<void(void* Context, bool& res)>;
using TGetStreamSizeEvent = ui::Event<void(void* Context, std::int32_t& res)>;
using TSeekStreamEvent = ui::Event<void(void* Context, std::int32_t numbytes,
                                        std::int32_t MoveMethod, std::int32_t& res)>;
using TReadStreamEvent =
    ui::Event<void(void* Context, void* read_buffer, std::int32_t nNumberOfBytesToRead,
                   std::int32_t& nNumberOfBytesRead, bool& res)>;

namespace player {

// The Windows thread priority of each TPlayPriority; nullopt for a value
// outside the enumeration.
std::optional<std::int32_t> PriorityValue(TPlayPriority priority);
// The TPlayPriority of a thread priority; Normal for any value not in the table.
TPlayPriority PriorityOf(std::int32_t value);

// The library's output device values: 0 wave output, 2 PCM file.
inline constexpr std::int32_t kDeviceWaveOut = MPEGDLL_WAVE_OUT;
inline constexpr std::int32_t kDevicePcmFile = MPEGDLL_PCM_FILE;

} // namespace player
