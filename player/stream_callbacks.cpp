// The six stream callbacks of stream mode: each forwards the library's call
// to the matching event of the component passed as user data, or writes the
// default result when the event is unassigned or its handler raises. They may
// run on the library's playback thread and touch nothing but the events. The
// event is copied before it is called, so that a handler may unhook or
// replace it; the copy is made inside the try, as copying may throw.
#include "quavel_player.h"

namespace {

TQuavelPlayer& PlayerOf(void* userData) {
    return *static_cast<TQuavelPlayer*>(userData);
}

// A Boolean of the library's, handed to a handler as a bool and written back
// only when the handler changed it, so an untouched one keeps its byte.
class BooleanVar {
public:
    explicit BooleanVar(std::uint8_t* byte) : m_byte(byte), m_value(*byte != 0) {}
    bool& Value() { return m_value; }
    void Commit() {
        if (m_value != (*m_byte != 0)) *m_byte = m_value ? 1 : 0;
    }

private:
    std::uint8_t* m_byte;
    bool m_value;
};

} // namespace

void TQuavelPlayer::OpenStreamCallback(void* userData, std::uint8_t* nonseekable, void** context) {
    try {
        const TOpenStreamEvent event = PlayerOf(userData).OnOpenStream;
        if (event) {
            BooleanVar value(nonseekable);
            event(value.Value(), *context);
            value.Commit();
            return;
        }
    } catch (...) {
        // Falls through to the default: no exception may enter the library.
    }
    *context = nullptr;
}

void TQuavelPlayer::CloseStreamCallback(void* userData, void* context) {
    try {
        const TCloseStreamEvent event = PlayerOf(userData).OnCloseStream;
        if (event) event(context);
    } catch (...) {
        // Closing has no result to report a failure with.
    }
}

void TQuavelPlayer::RestartStreamCallback(void* userData, void* context, std::uint8_t* res) {
    try {
        const TRestartStreamEvent event = PlayerOf(userData).OnRestartStream;
        if (event) {
            BooleanVar value(res);
            event(context, value.Value());
            value.Commit();
            return;
        }
    } catch (...) {
        // Reported to the library as a failed restart.
    }
    *res = 0;
}

void TQuavelPlayer::ReadStreamCallback(void* userData, void* context, void* buffer,
                                       std::int32_t bytesToRead, std::int32_t* bytesRead,
                                       std::uint8_t* res) {
    try {
        const TReadStreamEvent event = PlayerOf(userData).OnReadStream;
        if (event) {
            BooleanVar value(res);
            event(context, buffer, bytesToRead, *bytesRead, value.Value());
            value.Commit();
            return;
        }
    } catch (...) {
        // Reported to the library as a failed read.
    }
    *res = 0;
}

void TQuavelPlayer::SeekStreamCallback(void* userData, void* context, std::int32_t distance,
                                       std::int32_t moveMethod, std::int32_t* res) {
    try {
        const TSeekStreamEvent event = PlayerOf(userData).OnSeekStream;
        if (event) {
            event(context, distance, moveMethod, *res);
            return;
        }
    } catch (...) {
        // Reported to the library as a failed seek.
    }
    *res = -1;
}

void TQuavelPlayer::GetStreamSizeCallback(void* userData, void* context, std::int32_t* res) {
    try {
        const TGetStreamSizeEvent event = PlayerOf(userData).OnGetStreamSize;
        if (event) {
            event(context, *res);
            return;
        }
    } catch (...) {
        // Reported to the library as a size that cannot be told.
    }
    *res = -1;
}
