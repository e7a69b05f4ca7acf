#pragma once

#include "mpegdll.h"

namespace decoder {

// The six stream callbacks a caller may hand to Open (mpegdll.h), with the
// user data they get back.
using OpenStreamProc = MpegDllOpenProc;
using CloseStreamProc = MpegDllCloseProc;
using RestartStreamProc = MpegDllRestartProc;
using ReadStreamProc = MpegDllReadProc;
using SeekStreamProc = MpegDllSeekProc;
using StreamSizeProc = MpegDllSizeProc;

struct StreamCallbacks {
    OpenStreamProc open = nullptr;
    CloseStreamProc close = nullptr;
    RestartStreamProc restart = nullptr;
    ReadStreamProc read = nullptr;
    SeekStreamProc seek = nullptr;
    StreamSizeProc size = nullptr;
    void* user = nullptr;
};

} // namespace decoder
