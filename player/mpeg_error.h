#pragma once

#include "sys/exception.h"

#include <cstdint>
#include <string>

// The player component's one exception: a message text and the code of the
// failure, 0 to 5 for the decoder library's codes and 254 for a missing
// stream name (other library codes carry their low byte).
class TMPEGError : public sys::Exception {
public:
    explicit TMPEGError(std::string message, std::uint8_t errorCode = 0)
        : Exception(std::move(message)), m_errorCode(errorCode) {}

    std::uint8_t ErrorCode() const { return m_errorCode; }

private:
    std::uint8_t m_errorCode;
};
