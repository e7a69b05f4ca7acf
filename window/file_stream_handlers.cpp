// The stream source the player window offers its component: the file named
// by the component's StreamName, read through a file stream. The context is
// the open stream. These run wherever the decoder library calls its stream
// callbacks (possibly its playback thread) and touch only their stream.
#include "formm.h"
#include "quavel_player.h"
#include "sys/file_stream.h"

namespace {
sys::FileStream& StreamOf(void* context) {
    if (!context) throw sys::FileIoError("no open stream");
    return *static_cast<sys::FileStream*>(context);
}
} // namespace

void TFormm::OpenFileStream(bool& Nonseekable, void*& Context) {
    // Shared with nobody while it is open; raises "Не могу открыть файл %s".
    Context = new sys::FileStream(MPlayer->StreamName(), sys::FileMode::OpenRead,
                                  sys::FileShare::Exclusive);
    Nonseekable = false;
}

void TFormm::CloseFileStream(void* Context) {
    delete static_cast<sys::FileStream*>(Context);
}

void TFormm::RestartFileStream(void* Context, bool& res) {
    res = StreamOf(Context).Seek(0, sys::SeekOrigin::Begin) == 0;
}

void TFormm::ReadFileStream(void* Context, void* read_buffer, std::int32_t nNumberOfBytesToRead,
                            std::int32_t& nNumberOfBytesRead, bool& res) {
    std::size_t wanted =
        nNumberOfBytesToRead > 0 ? static_cast<std::size_t>(nNumberOfBytesToRead) : 0;
    nNumberOfBytesRead = static_cast<std::int32_t>(StreamOf(Context).Read(read_buffer, wanted));
    // Also true for 0 bytes at the end of the file.
    res = true;
}

void TFormm::SeekFileStream(void* Context, std::int32_t numbytes, std::int32_t MoveMethod,
                            std::int32_t& res) {
    sys::SeekOrigin origin;
    switch (MoveMethod & 0xFFFF) {
    case 0:
        origin = sys::SeekOrigin::Begin;
        break;
    case 1:
        origin = sys::SeekOrigin::Current;
        break;
    case 2:
        origin = sys::SeekOrigin::End;
        break;
    default:
        throw sys::FileIoError("bad seek origin");
    }
    res = static_cast<std::int32_t>(StreamOf(Context).Seek(numbytes, origin));
}

void TFormm::GetFileStreamSize(void* Context, std::int32_t& res) {
    res = static_cast<std::int32_t>(StreamOf(Context).Size());
}
