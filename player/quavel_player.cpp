#include "quavel_player.h"

#include "decoder_error_messages.h"
#include "decoder_name.h"

namespace {
const char* const kCannotOpen = "Не могу открыть этот файл!";
const char* const kBadOutFilename =
    "Имя выходного файла слишком длинное или содержит недопустимые символы";
} // namespace

TQuavelPlayer::TQuavelPlayer(ui::Component* owner) : ui::Component(owner) {}

TQuavelPlayer::~TQuavelPlayer() {
    // The library holds the address of the end-of-play byte and, in stream
    // mode, of this component: it must be done with both before they go.
    // Its deinit ends a stream that still plays without waiting for the
    // playback thread, which matters where a wait cannot end (a window
    // destroyed while its library is unloaded, under the loader's lock).
    if (m_binding.Loaded()) m_binding.Abandon();
    delete m_endWatch;
    delete m_timer;
}

void TQuavelPlayer::StreamReplaced() {
    // Another component opened the library's one stream over this one's:
    // this one is closed now, and its timer stops at its next tick.
    m_opened = m_paused = m_playing = false;
    m_playedXTimes = 0;
    if (OnStreamReplaced) {
        const ui::NotifyEvent handler = OnStreamReplaced;
        handler(*this);
    }
}

void TQuavelPlayer::RaiseWrongMode() {
    throw TMPEGError(std::string(DecoderErrorMessages[player::kCodeWrongMode]),
                     player::kCodeWrongMode);
}

bool TQuavelPlayer::EndOfPlay() {
    return std::atomic_ref<std::uint8_t>(m_endOfPlay).load() != 0;
}

void TQuavelPlayer::ClearEndOfPlay() {
    std::atomic_ref<std::uint8_t>(m_endOfPlay).store(0);
}

std::int32_t TQuavelPlayer::Query(player::DecoderCall player::DecoderEntries::*entry) {
    m_binding.RequireLoaded();
    const std::int32_t result = (m_binding.Entries().*entry)();
    m_binding.Check();
    return result;
}

void TQuavelPlayer::LoadDecoder() {
    // Loading twice would leak the first library's module and state.
    if (m_binding.Loaded()) return;
    m_binding.Load(m_pathToDLL);
    SetUpTimer();
}

void TQuavelPlayer::UnloadDecoder() {
    if (!m_binding.Loaded()) return;
    if (m_opened) Close();
    m_binding.Release();
}

void TQuavelPlayer::SetSoundDevice(std::int32_t DeviceNumber) {
    m_binding.RequireLoaded();
    m_binding.Entries().SetSndDevice(DeviceNumber);
    m_binding.Check();
}

void TQuavelPlayer::OpenStream() {
    m_binding.RequireLoaded();
    if (m_opened) Close();
    m_opened = false;
    if (m_fromStream) {
        m_binding.TakeStream([this] { StreamReplaced(); });
        m_binding.Entries().Open(nullptr, MPEGDLL_BY_CALLBACKS, &OpenStreamCallback,
                                 &CloseStreamCallback, &RestartStreamCallback, &ReadStreamCallback,
                                 &SeekStreamCallback, &GetStreamSizeCallback, this);
        m_binding.StoreLastError();
    } else {
        OpenByName();
    }
    if (m_binding.StoredError() > 0) {
        m_binding.DropStream();
        throw TMPEGError(kCannotOpen, 0);
    }
    m_opened = true;
    m_playedXTimes = 1;
    m_cachedLength = GetLength();
    if (m_autoPlay) Play();
}

void TQuavelPlayer::OpenByName() {
    if (m_streamName.empty())
        throw TMPEGError("Can't play non-specified stream", player::kCodeNoStreamName);
    player::StreamNameBuffer name;
    if (!m_streamAnsi || !name.AssignAnsi(*m_streamAnsi)) throw TMPEGError(kCannotOpen, 0);
    m_binding.TakeStream([this] { StreamReplaced(); });
    m_binding.Entries().Open(name.Data(), MPEGDLL_BY_NAME, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
    m_binding.StoreLastError();
}

void TQuavelPlayer::Play() {
    m_binding.RequireLoaded();
    if (m_paused) {
        Pause(false);
        return;
    }
    if (m_playing) return;
    if (!m_opened) {
        // With AutoPlay the open has made the first start already, and its
        // first tick may have run a handler that destroyed this component.
        const std::weak_ptr<void> alive = m_alive;
        OpenStream();
        if (alive.expired() || m_playedXTimes > 1) return;
    }
    if (m_playedXTimes > 1) {
        Restart();
        return;
    }
    FirstStart();
    m_playing = true;
    ++m_playedXTimes;
    StartPolling();
}

void TQuavelPlayer::FirstStart() {
    const player::DecoderEntries& e = m_binding.Entries();
    e.SetPriority(m_priority);
    m_binding.Check();
    {
        player::OutFileNameBuffer fileName;
        if (!fileName.Assign(m_outFilename)) throw TMPEGError(kBadOutFilename, 0);
        e.SetOutputDevice(m_outputDevice, fileName.Data());
    }
    m_binding.Check();
    SetSoundDevice(m_waveDeviceNum);
    // A byte left set by an earlier stream would end this one at its first tick.
    ClearEndOfPlay();
    const std::int32_t result = e.Play(m_startPos, m_endPos, &m_endOfPlay);
    const std::int32_t code = m_binding.StoreLastError();
    if (code > 0 || result != 0) player::RaiseDecoderError(code);
}

void TQuavelPlayer::Pause(bool On) {
    m_binding.RequireLoaded();
    if (!m_playing || EndOfPlay()) {
        m_paused = false;
        if (On) RaiseWrongMode();
        return;
    }
    m_binding.Entries().Pause(On ? 0 : 1);
    m_binding.Check();
    m_paused = On;
}

void TQuavelPlayer::Stop() {
    if (!m_playing || EndOfPlay()) RaiseWrongMode();
    m_binding.RequireLoaded();
    m_binding.Entries().Stop();
    m_binding.Check();
    m_playing = false;
    m_paused = false;
}

void TQuavelPlayer::Restart() {
    m_binding.RequireLoaded();
    if (!m_opened) RaiseWrongMode();
    ClearEndOfPlay();
    m_binding.Entries().Restart();
    m_binding.Check();
    m_playing = true;
    ++m_playedXTimes;
    StartPolling();
}

void TQuavelPlayer::Close() {
    m_binding.RequireLoaded();
    m_opened = m_paused = m_playing = false;
    m_playedXTimes = 0;
    // The library's open stream is another component's: it stays.
    if (m_binding.OtherStreamOpen()) return;
    m_binding.DropStream();
    m_binding.Entries().Close();
    m_binding.Check();
}

void TQuavelPlayer::Seek(std::int32_t Position) {
    m_binding.RequireLoaded();
    // Nor does a seek move another component's stream.
    if (m_binding.OtherStreamOpen()) return;
    m_binding.Entries().Seek(Position);
    // A seek that the library refuses (a stream that cannot seek) is no error here.
    m_binding.StoreLastError();
}

std::int32_t TQuavelPlayer::GetFrequency() {
    return Query(&player::DecoderEntries::GetFrequency);
}
std::int32_t TQuavelPlayer::GetBitrate() {
    return Query(&player::DecoderEntries::GetBitrate);
}
std::uint8_t TQuavelPlayer::GetStereoMode() {
    return static_cast<std::uint8_t>(Query(&player::DecoderEntries::GetStereoMode) & 0xFF);
}
std::int32_t TQuavelPlayer::GetPlayerMode() {
    return Query(&player::DecoderEntries::GetPlayerMode);
}
std::int32_t TQuavelPlayer::GetCurrentPos() {
    return Query(&player::DecoderEntries::GetCurrentPos);
}
std::int32_t TQuavelPlayer::GetLength() {
    return Query(&player::DecoderEntries::GetLength);
}

TPlayPriority TQuavelPlayer::PlayerPriority() const {
    return player::PriorityOf(m_priority);
}

void TQuavelPlayer::SetPlayerPriority(TPlayPriority value) {
    const std::optional<std::int32_t> priority = player::PriorityValue(value);
    if (!priority) return;
    m_priority = *priority;
    if (!m_binding.Loaded()) return;
    m_binding.Entries().SetPriority(m_priority);
    m_binding.Check();
}

void TQuavelPlayer::SetTimerFreq(std::int32_t value) {
    m_timerFreq = value;
    if (value == 0) m_useTimer = false;
}

void TQuavelPlayer::SetStreamName(const std::string& value) {
    // Kept as the name the file goes by for the library (a name it cannot
    // take goes by its short form), which the stream source opens too.
    const std::optional<player::DecoderFileName> name = player::DecoderFileNameFor(value);
    m_streamName = name ? name->name : value;
    m_streamAnsi = name ? std::optional<std::string>(name->ansi) : std::nullopt;
    if (m_opened) Close();
}

TOutputDevice TQuavelPlayer::OutputDevice() const {
    return m_outputDevice != 0 ? TOutputDevice::pcmfile : TOutputDevice::wavemapper;
}

void TQuavelPlayer::SetOutputDevice(TOutputDevice value) {
    switch (value) {
    case TOutputDevice::wavemapper:
        m_outputDevice = player::kDeviceWaveOut;
        break;
    case TOutputDevice::pcmfile:
        m_outputDevice = player::kDevicePcmFile;
        break;
    }
}
