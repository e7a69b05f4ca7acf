/*
 * Hands the stream to the PCM source only when its WAVE header parses with format tag 1;
 * everything else goes to MPEG.
 */
#include "open_audio.h"

#include "mpeg_source.h"
#include "wave_pcm_source.h"

namespace decoder {

std::unique_ptr<AudioSource> OpenAudio(std::unique_ptr<ByteStream> stream) {
    if (!stream) return nullptr;
    WaveHeader header;
    if (ReadWaveHeader(*stream, header) && header.formatTag == 1)
        return WavePcmSource::Open(std::move(stream), header);
    return MpegSource::Open(std::move(stream));
}

} // namespace decoder
