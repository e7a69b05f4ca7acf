#pragma once

#include "audio_source.h"
#include "byte_stream.h"

#include <memory>

namespace decoder {

// Picks the decoder for a stream: PCM in a RIFF WAVE file, otherwise MPEG audio
// (also MPEG audio inside a RIFF WAVE file). Null when nothing can be decoded.
std::unique_ptr<AudioSource> OpenAudio(std::unique_ptr<ByteStream> stream);

} // namespace decoder
