#include "mpeg_source.h"

#include "frame_walk.h"
#include "vbr_header_probe.h"

#include <mpg123.h>
#include <vector>

namespace decoder {
namespace {

mpg123_ssize_t ReadBytes(void* handle, void* buffer, std::size_t size) {
    return static_cast<mpg123_ssize_t>(static_cast<ByteStream*>(handle)->Read(buffer, size));
}

off_t SeekBytes(void* handle, off_t offset, int whence) {
    auto* stream = static_cast<ByteStream*>(handle);
    if (!stream->Seekable()) return -1;
    const std::int64_t to = stream->Seek(offset, whence);
    return to < 0 || to != static_cast<off_t>(to) ? static_cast<off_t>(-1) : static_cast<off_t>(to);
}

// The bytes before the first audio frame, as far back as a header frame can reach.
std::vector<std::uint8_t> BytesBefore(ByteStream& stream, std::int64_t position) {
    const std::int64_t from = position > 2900 ? position - 2900 : 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(position - from));
    const std::int64_t keep = stream.Seek(0, 1);
    if (keep < 0 || stream.Seek(from, 0) != from ||
        stream.Read(bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size()))
        bytes.clear();
    stream.Seek(keep, 0);
    return bytes;
}

bool HasId3v1(ByteStream& stream) {
    char tag[3] = {};
    const std::int64_t keep = stream.Seek(0, 1);
    const bool found = stream.Size() >= 128 && stream.Seek(-128, 2) >= 0 &&
                       stream.Read(tag, 3) == 3 && tag[0] == 'T' && tag[1] == 'A' && tag[2] == 'G';
    stream.Seek(keep, 0);
    return found;
}

// Where the first audio frame starts: libmpg123's frame index has it (the
// current frame may already be a later one, for MPEG 2).
std::int64_t FirstFramePosition(mpg123_handle* mh) {
    off_t* offsets = nullptr;
    off_t step = 0;
    std::size_t fill = 0;
    if (mpg123_index(mh, &offsets, &step, &fill) == MPG123_OK && fill > 0) return offsets[0];
    return mpg123_framepos(mh);
}

} // namespace

std::unique_ptr<MpegSource> MpegSource::Open(std::unique_ptr<ByteStream> stream) {
    std::unique_ptr<MpegSource> source(new MpegSource(std::move(stream)));
    int error = 0;
    source->m_handle = mpg123_new(nullptr, &error);
    if (!source->m_handle || !source->Start()) return nullptr;
    source->Describe();
    return source;
}

MpegSource::~MpegSource() {
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
    }
}

bool MpegSource::Start() {
    mpg123_handle* mh = m_handle;
    m_formatNews = false;
    long flags = MPG123_QUIET | MPG123_GAPLESS;
    if (!m_stream->Seekable()) flags |= MPG123_SEEKBUFFER;
    mpg123_param(mh, MPG123_ADD_FLAGS, flags, 0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(mh, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh, m_stream.get()) != MPG123_OK)
        return false;
    const std::int64_t size = m_stream->Size();
    if (!m_stream->Seekable() && size > 0) mpg123_set_filesize(mh, static_cast<off_t>(size));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1 || channels > 2)
        return false;
    m_format.rate = static_cast<std::int32_t>(rate);
    m_format.channels = channels;
    return true;
}

void MpegSource::Describe() {
    mpg123_handle* mh = m_handle;
    mpg123_frameinfo fi{};
    mpg123_info(mh, &fi);
    const std::int64_t firstFrame = FirstFramePosition(mh);
    std::int64_t audioBytes = -1;
    FrameWalk walk;
    bool walked = false;
    if (m_stream->Seekable() && firstFrame >= 0) {
        const std::vector<std::uint8_t> before = BytesBefore(*m_stream, firstFrame);
        HeaderFrameInfo header = FindHeaderFrame(before.data(), before.size());
        // A stream cut short holds less than its header frame says: its own
        // count is wrong, so count the frames that are there.
        const std::int64_t from =
            firstFrame - static_cast<std::int64_t>(before.size() - header.start);
        if (header.kind == HeaderFrame::WithFrameCount && header.bytes > 0 &&
            static_cast<std::int64_t>(header.bytes) > m_stream->Size() - from + 2881)
            header.kind = HeaderFrame::None;
        if (header.kind == HeaderFrame::None && WalkFrames(*m_stream, firstFrame, walk)) {
            // Our own walk reads the stream in large blocks, much faster than a
            // scan by libmpg123; its frame index keeps seeking exact.
            walked = true;
            std::vector<off_t> offsets(walk.index.begin(), walk.index.end());
            if (!offsets.empty())
                mpg123_set_index(mh, offsets.data(), static_cast<off_t>(walk.step), offsets.size());
        } else if (header.kind != HeaderFrame::WithFrameCount) {
            mpg123_scan(mh);
        }
        audioBytes = m_stream->Size() - firstFrame - (HasId3v1(*m_stream) ? 128 : 0);
    }
    const std::int64_t samples =
        walked ? walk.samples : static_cast<std::int64_t>(mpg123_length(mh));
    m_info.lengthFrames = samples > 0 ? samples : 0;
    m_info.frequency = static_cast<std::int32_t>(fi.rate);
    m_info.layer = fi.layer;
    m_info.mode = static_cast<std::int32_t>(fi.mode);

    const std::int32_t nominal = fi.bitrate * 1000;
    std::int32_t average = 0;
    const std::int64_t frames =
        walked ? walk.frames : static_cast<std::int64_t>(mpg123_framelength(mh));
    const int spf = mpg123_spf(mh);
    if (audioBytes > 0 && frames > 0 && spf > 0)
        average = static_cast<std::int32_t>(audioBytes * 8 * fi.rate /
                                            (static_cast<std::int64_t>(frames) * spf));
    if (fi.vbr == MPG123_CBR && nominal > 0) {
        // A constant bit rate stream without a header frame may still vary: trust
        // the nominal rate only while the average agrees with it.
        const std::int32_t off = average > nominal ? average - nominal : nominal - average;
        m_info.bitrate = average == 0 || off * 20 <= nominal ? nominal : average;
    } else if (average > 0) {
        m_info.bitrate = average;
    } else {
        m_info.bitrate = fi.vbr == MPG123_ABR ? fi.abr_rate * 1000 : nominal;
    }
}

ReadResult MpegSource::Read(std::int16_t* out, std::size_t maxFrames) {
    const std::size_t frameBytes = static_cast<std::size_t>(m_format.channels) * 2;
    ReadResult result;
    if (m_formatNews) {
        m_formatNews = false;
        if (!BackToOwnFormat()) {
            result.status = ReadStatus::FormatChange;
            return result;
        }
    }
    for (int errors = 0;;) {
        std::size_t done = 0;
        const int rc = mpg123_read(m_handle, out, maxFrames * frameBytes, &done);
        result.frames = done / frameBytes;
        if (rc == MPG123_OK) return result;
        if (rc == MPG123_DONE) {
            result.status = ReadStatus::End;
            return result;
        }
        if (rc == MPG123_NEW_FORMAT && result.frames > 0) {
            // The last frames of the old format come with the news; the next read
            // would already bring the new format.
            m_formatNews = true;
            return result;
        }
        if (rc == MPG123_NEW_FORMAT) {
            if (!BackToOwnFormat()) {
                result.status = ReadStatus::FormatChange;
                return result;
            }
            continue;
        }
        // A damaged frame: libmpg123 resyncs on the next read; give up after a run of them.
        if (result.frames > 0) return result;
        if (++errors > 8) {
            result.status = ReadStatus::Error;
            return result;
        }
    }
}

bool MpegSource::OwnFormat() {
    long rate = 0;
    int channels = 0, encoding = 0;
    return mpg123_getformat(m_handle, &rate, &channels, &encoding) == MPG123_OK &&
           rate == m_format.rate && channels == m_format.channels;
}

bool MpegSource::BackToOwnFormat() {
    // A damaged frame can look like a header of another format for a moment;
    // a real change keeps the new format. Decode ahead for up to a second and
    // go on only if the stream comes back to its own format.
    if (OwnFormat()) return true;
    std::int16_t scratch[4608];
    std::size_t discarded = 0;
    const std::size_t limit =
        static_cast<std::size_t>(m_format.rate) * 2 * sizeof(std::int16_t) * 2;
    for (int errors = 0; discarded < limit;) {
        std::size_t done = 0;
        const int rc = mpg123_read(m_handle, scratch, sizeof scratch, &done);
        discarded += done;
        if (rc == MPG123_NEW_FORMAT) {
            if (OwnFormat()) return true;
        } else if (rc == MPG123_DONE || (rc != MPG123_OK && ++errors > 8)) {
            return false;
        }
    }
    return false;
}

bool MpegSource::SkipFrames(std::int64_t count) {
    std::int16_t scratch[4608];
    const std::size_t perRead =
        sizeof scratch / sizeof scratch[0] / static_cast<std::size_t>(m_format.channels);
    while (count > 0) {
        const ReadResult r = Read(scratch, static_cast<std::size_t>(count) < perRead
                                               ? static_cast<std::size_t>(count)
                                               : perRead);
        count -= static_cast<std::int64_t>(r.frames);
        if (r.status != ReadStatus::Ok) return count <= 0;
    }
    return true;
}

bool MpegSource::SeekFrame(std::int64_t frame) {
    if (frame < 0) return false;
    if (m_stream->Seekable())
        return mpg123_seek(m_handle, static_cast<off_t>(frame), SEEK_SET) >= 0;
    // A stream that cannot seek moves forward by decoding, and back to the
    // start by rewinding it and opening the decoder afresh.
    const std::int64_t now = Tell();
    if (frame >= now) return SkipFrames(frame - now);
    mpg123_close(m_handle);
    if (!m_stream->Rewind() || !Start()) return false;
    return SkipFrames(frame);
}

std::int64_t MpegSource::Tell() const {
    const off_t at = mpg123_tell(m_handle);
    return at < 0 ? 0 : at;
}

} // namespace decoder
