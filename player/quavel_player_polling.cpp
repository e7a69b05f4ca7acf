#include "quavel_player.h"

#include <algorithm>
#include <memory>

namespace {
// How often the end is checked for once a track is due to end.
constexpr std::int32_t kEndCheckMs = 10;
} // namespace

void TQuavelPlayer::SetUpTimer() {
    if (!m_timer) m_timer = new ui::Timer(this);
    m_timer->OnTimer = [this](ui::Component& sender) { TimerTick(sender); };
    m_timer->SetEnabled(false);
    // The interval is taken now only. A negative frequency polls never, like 0.
    m_timer->SetInterval(m_useTimer ? std::max(m_timerFreq, 0) : 0);
    if (!m_endWatch) m_endWatch = new ui::Timer(this);
    m_endWatch->OnTimer = [this](ui::Component&) { EndWatchTick(); };
    m_endWatch->SetEnabled(false);
    m_cachedLength = 0;
}

void TQuavelPlayer::WatchForEnd(std::int32_t pos, std::int32_t len) {
    // Without a length the end cannot be foreseen; the polling finds it.
    if (!m_endWatch || !m_timer || !m_timer->Enabled() || m_paused || len <= 0) return;
    // The range ends at EndPos when that lies inside the track.
    const std::int32_t end = m_endPos > m_startPos && m_endPos < len ? m_endPos : len;
    const std::int32_t rest = end - pos;
    if (rest >= m_timer->Interval()) return;
    m_endWatch->SetInterval(std::max(rest, kEndCheckMs));
    m_endWatch->SetEnabled(true);
}

void TQuavelPlayer::EndWatchTick() {
    if (!m_opened || !m_playing || m_paused || !m_timer || !m_timer->Enabled()) {
        m_endWatch->SetEnabled(false);
        return;
    }
    if (!EndOfPlay()) {
        m_endWatch->SetInterval(kEndCheckMs);
        return;
    }
    m_endWatch->SetEnabled(false);
    TimerTick(*this);
}

void TQuavelPlayer::StartPolling() {
    if (!m_useTimer || !m_timer || m_timer->Interval() == 0) return;
    m_timer->SetEnabled(true);
    TimerTick(*this);
}

void TQuavelPlayer::TimerTick(ui::Component& /*Sender*/) {
    if (!m_opened || !m_playing) {
        if (m_timer) m_timer->SetEnabled(false);
        return;
    }
    const std::int32_t heard = GetCurrentPos();
    const std::int32_t len = m_cachedLength;
    const std::int32_t pos = heard > len ? 0 : heard;
    if (OnPosUpdate) {
        // Called through a copy: the handler may unhook or replace the event,
        // or destroy this component, which then is not touched again.
        const std::weak_ptr<void> alive = m_alive;
        const TPosUpdateEvent handler = OnPosUpdate;
        handler(pos, len);
        if (alive.expired()) return;
    }
    if (!EndOfPlay()) {
        WatchForEnd(heard, len);
        return;
    }
    if (m_endWatch) m_endWatch->SetEnabled(false);
    // Stopped and cleared before OnPlayEnd, so that its handler may start
    // this track or another one at once.
    if (m_timer) m_timer->SetEnabled(false);
    m_playing = false;
    if (OnPlayEnd) {
        ClearEndOfPlay();
        const ui::NotifyEvent handler = OnPlayEnd;
        handler(*this); // the last thing done here: the handler may destroy this component
    }
}

bool TQuavelPlayer::IsPlayEnded() {
    m_binding.RequireLoaded();
    if (!EndOfPlay()) return false;
    const std::int32_t result = m_binding.Entries().ResetPlayerMode();
    m_binding.Check();
    m_playing = false;
    return player::DecoderBoolean(result);
}
