// The component's way to the library's own wave-out volume entries.
#include "quavel_player.h"

bool TQuavelPlayer::SetWaveVolume(std::uint32_t Volume) {
    const player::DecoderEntries& e = m_binding.Entries();
    if (!m_binding.Loaded() || !e.SetVolume) return false;
    const std::int32_t result = e.SetVolume(Volume);
    // Success needs both signs: no positive library code and a true result. A code of zero or
    // below is not a failure.
    return m_binding.QueryLastError() <= 0 && player::DecoderBoolean(result);
}

std::optional<std::uint32_t> TQuavelPlayer::WaveVolume() {
    const player::DecoderEntries& e = m_binding.Entries();
    if (!m_binding.Loaded() || !e.GetVolume) return std::nullopt;
    std::uint32_t volume = 0;
    const std::int32_t result = e.GetVolume(&volume);
    // The volume leaves only after both checks, so a returned 0 is a level and never a failure.
    if (m_binding.QueryLastError() > 0 || !player::DecoderBoolean(result)) return std::nullopt;
    return volume;
}
