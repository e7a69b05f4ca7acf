#pragma once

#include "byte_stream.h"

#include <cstdint>
#include <vector>

namespace decoder {

// What a walk over the frame headers of a stream found.
struct FrameWalk {
    std::int64_t frames = 0;
    std::int64_t samples = 0;        // sample frames of all counted frames
    std::vector<std::int64_t> index; // stream offsets of frames 0, step, 2 * step, ...
    std::int64_t step = 1;
};

// Counts the audio frames of a seekable stream from its first frame on,
// reading it in large blocks: the exact length of a stream that has no header
// frame, and an index of frame positions for accurate seeking. Damaged bytes
// are skipped as a decoder would; the walk stops at the end of the audio or
// where the stream changes its format. Leaves the stream where it was. False
// for a stream it cannot walk (free format).
bool WalkFrames(ByteStream& stream, std::int64_t firstFrame, FrameWalk& walk);

} // namespace decoder
