/*
 * Converts thread priorities both ways through one table indexed by the enumerator's ordinal, so
 * the table's order must follow the enumeration's.
 */
#include "player_types.h"

#include <array>
#include <cstddef>

namespace player {

namespace {
constexpr std::array<std::int32_t, 7> kPriorityValues = {-15, -2, -1, 0, 1, 2, 15};
}

std::optional<std::int32_t> PriorityValue(TPlayPriority priority) {
    const auto ordinal = static_cast<std::size_t>(priority);
    // Stops a value cast from outside the enumeration, such as 7, from indexing past the table.
    if (ordinal >= kPriorityValues.size()) return std::nullopt;
    return kPriorityValues[ordinal];
}

TPlayPriority PriorityOf(std::int32_t value) {
    for (std::size_t i = 0; i < kPriorityValues.size(); ++i)
        if (kPriorityValues[i] == value) return static_cast<TPlayPriority>(i);
    return TPlayPriority::Normal;
}

} // namespace player
