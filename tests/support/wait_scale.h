#pragma once
// The time limits of the tests' waits are set for an idle machine; on a
// loaded one they stretch by QUAVEL_WAIT_SCALE, which scripts/wait-scale.sh
// derives from the load per core (1 when it is unset). A wait still ends as
// soon as its event comes; only a wait that fails takes longer.
#include <cstdlib>

namespace test {

inline unsigned ScaledLimit(unsigned ms) {
    static const unsigned scale = [] {
        const char* text = std::getenv("QUAVEL_WAIT_SCALE");
        const long value = text ? std::strtol(text, nullptr, 10) : 1;
        return value >= 1 && value <= 100 ? static_cast<unsigned>(value) : 1u;
    }();
    return ms * scale;
}

} // namespace test
