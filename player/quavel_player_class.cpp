#include "quavel_player.h"

#include "ui/class_builder.h"

// The published interface, in the order a form stores it. No property has
// a default, so a form stores every one; PlayedXTimes is read-only and is
// not stored.
const ui::ClassInfo& TQuavelPlayer::StaticClass() {
    using P = TQuavelPlayer;
    static const ui::ClassInfo info =
        ui::ClassBuilder<P>("TQuavelPlayer", &ui::Component::StaticClass())
            .Boolean("Seekable", &P::Seekable, &P::SetSeekable)
            .Boolean("FromStream", &P::FromStream, &P::SetFromStream)
            .Enumeration("PlayerPriority",
                         {"Idle", "Lowest", "BelowNormal", "Normal", "AboveNormal", "Highest",
                          "TimeCritical"},
                         &P::PlayerPriority, &P::SetPlayerPriority)
            .Boolean("UseTimer", &P::UseTimer, &P::SetUseTimer)
            .Integer("TimerFreq", &P::TimerFreq, &P::SetTimerFreq)
            .Boolean("AutoPlay", &P::AutoPlay, &P::SetAutoPlay)
            .String("StreamName", &P::StreamName, &P::SetStreamName)
            .Enumeration("OutputDevice", {"wavemapper", "pcmfile"}, &P::OutputDevice,
                         &P::SetOutputDevice)
            .Integer("WaveDeviceNum", &P::WaveDeviceNum, &P::SetWaveDeviceNum)
            .String("OutFilename", &P::OutFilename, &P::SetOutFilename)
            .String("PathToDLL", &P::PathToDLL, &P::SetPathToDLL)
            .Integer("StartPos", &P::StartPos, &P::SetStartPos)
            .Integer("EndPos", &P::EndPos, &P::SetEndPos)
            .Integer("PlayedXTimes", &P::PlayedXTimes, [](P&, std::int32_t) {})
            .NotStored()
            .Event("OnOpenStream", &P::OnOpenStream)
            .Event("OnCloseStream", &P::OnCloseStream)
            .Event("OnRestartStream", &P::OnRestartStream)
            .Event("OnGetStreamSize", &P::OnGetStreamSize)
            .Event("OnSeekStream", &P::OnSeekStream)
            .Event("OnReadStream", &P::OnReadStream)
            .Event("OnPosUpdate", &P::OnPosUpdate)
            .Event("OnPlayEnd", &P::OnPlayEnd)
            .Build();
    // Known to the form reader by name once the class is first used.
    static const bool registered = (ui::ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}
