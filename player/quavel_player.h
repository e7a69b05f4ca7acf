#pragma once

#include "decoder_binding.h"
#include "decoder_entries.h"
#include "mpeg_error.h"
#include "player_types.h"
#include "ui/component.h"
#include "ui/event.h"
#include "ui/timer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The non-visual player component: it loads the decoder library mpegdll.dll
// from PathToDLL, keeps the state of the one stream that can be open, and
// offers open, play, pause, stop, restart, close, seek and the track's
// figures. Every failure is raised as TMPEGError. While a track plays, a
// timer polls the library and raises OnPosUpdate and, at the end, OnPlayEnd.
// With FromStream the library reads its input through the six stream events.
//
// Everything runs on the owner's thread. The library's playback thread
// writes only the end-of-play byte and may call the stream events. The owner
// calls UnloadDecoder before destroying the component; the destructor
// releases a library that is still loaded (its deinit ending this
// component's stream), so that the library never writes into or calls back
// a destroyed component.
//
// Components that load the same library share it (DecoderBinding): the
// library has one open stream, and a component whose stream another one's
// open replaced counts as closed from then on and hears it through
// OnStreamReplaced.
class TQuavelPlayer : public ui::Component {
public:
    explicit TQuavelPlayer(ui::Component* owner);
    ~TQuavelPlayer() override;

    static const ui::ClassInfo& StaticClass();
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    // The library.
    void LoadDecoder();
    void UnloadDecoder();
    bool IsLibraryLoaded() const { return m_binding.Loaded(); }
    std::int32_t LastErrorCode() const { return m_binding.QueryLastError(); }
    void SetSoundDevice(std::int32_t DeviceNumber);
    // The wave-out volume of what the library plays, through its own volume
    // entries: for a device that refuses a volume by its number. Nothing is
    // raised; false or nullopt when no library with those entries is loaded
    // or the library cannot do it.
    bool SetWaveVolume(std::uint32_t Volume);
    std::optional<std::uint32_t> WaveVolume();

    // The stream.
    void OpenStream();
    void Play();
    // On: true pauses, false resumes.
    void Pause(bool On);
    void Stop();
    void Restart();
    void Close();
    // Position in ms; a library code is stored but never raised.
    void Seek(std::int32_t Position);

    std::int32_t GetFrequency();
    std::int32_t GetBitrate();
    // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel.
    std::uint8_t GetStereoMode();
    std::int32_t GetPlayerMode();
    std::int32_t GetCurrentPos();
    std::int32_t GetLength();

    // Polling: the timer's handler, also run once right after each start.
    virtual void TimerTick(ui::Component& Sender);
    // For owners that poll by themselves: true once the library has ended
    // the track (through ResetPlayerMode); the end-of-play byte stays set.
    bool IsPlayEnded();

    // Published properties.
    bool Seekable() const { return m_seekable; }
    void SetSeekable(bool value) { m_seekable = value; }
    bool FromStream() const { return m_fromStream; }
    void SetFromStream(bool value) { m_fromStream = value; }
    TPlayPriority PlayerPriority() const;
    void SetPlayerPriority(TPlayPriority value);
    bool UseTimer() const { return m_useTimer; }
    void SetUseTimer(bool value) { m_useTimer = value; }
    std::int32_t TimerFreq() const { return m_timerFreq; }
    void SetTimerFreq(std::int32_t value);
    bool AutoPlay() const { return m_autoPlay; }
    void SetAutoPlay(bool value) { m_autoPlay = value; }
    const std::string& StreamName() const { return m_streamName; }
    void SetStreamName(const std::string& value);
    TOutputDevice OutputDevice() const;
    void SetOutputDevice(TOutputDevice value);
    std::int32_t WaveDeviceNum() const { return m_waveDeviceNum; }
    void SetWaveDeviceNum(std::int32_t value) { m_waveDeviceNum = value; }
    const std::string& OutFilename() const { return m_outFilename; }
    void SetOutFilename(const std::string& value) { m_outFilename = value; }
    const std::string& PathToDLL() const { return m_pathToDLL; }
    void SetPathToDLL(const std::string& value) { m_pathToDLL = value; }
    std::int32_t StartPos() const { return m_startPos; }
    void SetStartPos(std::int32_t value) { m_startPos = value; }
    std::int32_t EndPos() const { return m_endPos; }
    void SetEndPos(std::int32_t value) { m_endPos = value; }
    std::int32_t PlayedXTimes() const { return m_playedXTimes; }

    // Public, not published.
    bool Paused() const { return m_paused; }
    std::int32_t StreamLength() const { return m_cachedLength; }

    // Events; each is checked for being assigned before it is called, and
    // called through a copy, so that a handler may unhook or replace its own
    // event. OnPosUpdate and OnPlayEnd may also destroy the component.
    TOpenStreamEvent OnOpenStream;
    TCloseStreamEvent OnCloseStream;
    TRestartStreamEvent OnRestartStream;
    TGetStreamSizeEvent OnGetStreamSize;
    TSeekStreamEvent OnSeekStream;
    TReadStreamEvent OnReadStream;
    TPosUpdateEvent OnPosUpdate;
    ui::NotifyEvent OnPlayEnd;
    // Not published: another component's open has replaced this one's stream
    // in the library; this one counts as closed from then on.
    ui::NotifyEvent OnStreamReplaced;

private:
    // The stream callbacks the library gets with Open in stream mode;
    // userData is the component. They forward to the stream events and
    // never let an exception into the library.
    static void MPEGDLL_CALL OpenStreamCallback(void* userData, std::uint8_t* nonseekable,
                                                void** context);
    static void MPEGDLL_CALL CloseStreamCallback(void* userData, void* context);
    static void MPEGDLL_CALL RestartStreamCallback(void* userData, void* context,
                                                   std::uint8_t* res);
    static void MPEGDLL_CALL ReadStreamCallback(void* userData, void* context, void* buffer,
                                                std::int32_t bytesToRead, std::int32_t* bytesRead,
                                                std::uint8_t* res);
    static void MPEGDLL_CALL SeekStreamCallback(void* userData, void* context,
                                                std::int32_t distance, std::int32_t moveMethod,
                                                std::int32_t* res);
    static void MPEGDLL_CALL GetStreamSizeCallback(void* userData, void* context,
                                                   std::int32_t* res);

    // Loaded check, the entry, the call check; answers the entry's result.
    std::int32_t Query(player::DecoderCall player::DecoderEntries::*entry);
    void OpenByName();
    void FirstStart();
    void StartPolling();
    void SetUpTimer();
    // Another component's stream replaced this one's in the library.
    void StreamReplaced();
    // The polling interval can be longer than the rest of the track: then a
    // one-shot check is set for the time the track is due to end, and after
    // it short checks, so that the end is seen within a few milliseconds and
    // a list goes on without a pause.
    void WatchForEnd(std::int32_t pos, std::int32_t len);
    void EndWatchTick();

    [[noreturn]] static void RaiseWrongMode();

    // The end-of-play byte: the library sets it from its playback thread,
    // the component reads and clears it; both sides use it atomically.
    bool EndOfPlay();
    void ClearEndOfPlay();

    player::DecoderBinding m_binding;
    std::string m_pathToDLL, m_streamName, m_outFilename;
    std::optional<std::string> m_streamAnsi; // the stream name's bytes for the library
    std::int32_t m_outputDevice = player::kDeviceWaveOut;
    std::int32_t m_startPos = 0, m_endPos = 0;
    bool m_opened = false, m_playing = false, m_paused = false;
    alignas(std::atomic_ref<std::uint8_t>::required_alignment) std::uint8_t m_endOfPlay = 0;
    bool m_autoPlay = false;
    std::int32_t m_priority = 0;
    bool m_seekable = false, m_fromStream = false, m_useTimer = false;
    std::int32_t m_timerFreq = 0, m_playedXTimes = 0, m_waveDeviceNum = 0;
    ui::Timer* m_timer = nullptr;
    ui::Timer* m_endWatch = nullptr;
    std::int32_t m_cachedLength = 0;
    // Goes with the component: an event's caller holds it weakly to learn
    // whether the handler destroyed the component.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};
