#include "quavel_player.h"

#include <algorithm>
#include <memory>

void TQuavelPlayer::SetUpTimer() {
    if (!m_timer) m_timer = new ui::Timer(this);
    m_timer->OnTimer = [this](ui::Component& sender) { TimerTick(sender); };
    m_timer->SetEnabled(false);
    // The interval is taken now only. A negative frequency polls never, like 0.
    m_timer->SetInterval(m_useTimer ? std::max(m_timerFreq, 0) : 0);
    m_cachedLength = 0;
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
    std::int32_t pos = GetCurrentPos();
    const std::int32_t len = m_cachedLength;
    if (pos > len) pos = 0;
    if (OnPosUpdate) {
        // Called through a copy: the handler may unhook or replace the event,
        // or destroy this component, which then is not touched again.
        const std::weak_ptr<void> alive = m_alive;
        const TPosUpdateEvent handler = OnPosUpdate;
        handler(pos, len);
        if (alive.expired()) return;
    }
    if (!EndOfPlay()) return;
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
