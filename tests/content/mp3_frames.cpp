/*
 * Checks that a file is a chain of MPEG audio layer III frames. It first skips an ID3v2 tag, whose
 * size is stored in four bytes of 7 bits each, and leaves out a 128-byte ID3v1 tag that starts
 * with "TAG" at the end. From there, every frame header must parse, and its frame must end at or
 * before the end of the audio. The next header is expected right where the frame ends. The first
 * failure sets a problem that names its byte offset; otherwise frames and seconds hold the count
 * and total length.
 */
#include "mp3_frames.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct FrameHeader {
    int length = 0;  // bytes, header included
    int samplesPerFrame = 0;
    int sampleRate = 0;
};

// Layer III only. Returns false for anything that is not a valid header.
bool ParseHeader(const unsigned char* h, FrameHeader& header)
{
    // A frame starts with 11 set bits: all of byte 0 and the top three bits of byte 1.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    const int version = (h[1] >> 3) & 0x3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 0x3;    // 1: layer III
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 0x3;
    const int padding = (h[2] >> 1) & 0x1;
    // Refuses version code 1, any layer but III, the "free" and invalid bitrate indexes 0 and 15,
    // and the invalid sample rate index 3.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    static const int kBitrateV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kBitrateV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRate[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrateV1 : kBitrateV2)[bitrateIndex] * 1000;
    // MPEG 2 halves the MPEG 1 sample rates and MPEG 2.5 quarters them, so index 0 gives 44100,
    // 22050 or 11025 Hz.
    header.sampleRate = kRate[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    header.samplesPerFrame = mpeg1 ? 1152 : 576;
    // Length is samples / 8 × bitrate / rate plus padding, in whole bytes. For MPEG 1 at 128
    // kbit/s and 44100 Hz: 1152 / 8 = 144, and 144 × 128000 / 44100 = 417, plus one byte when
    // padded.
    header.length = header.samplesPerFrame / 8 * bitrate / header.sampleRate + padding;
    return true;
}

}  // namespace

Mp3Check CheckMp3(const std::filesystem::path& path)
{
    Mp3Check check;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        check.problem = "cannot be read";
        return check;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::size_t at = 0;
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        // The tag's size does not count its own 10-byte header, so it is added.
        at = 10 +
             ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
    }
    std::size_t end = bytes.size();
    if (end >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' && bytes[end - 126] == 'G')
        end -= 128;
    while (at < end) {
        FrameHeader header;
        // Fewer than four bytes left cannot hold a header, so leftover bytes after the last frame
        // are refused too.
        if (end - at < 4 || !ParseHeader(&bytes[at], header)) {
            check.problem = "no valid frame header at byte " + std::to_string(at);
            return check;
        }
        if (at + header.length > end) {
            check.problem = "last frame cut short at byte " + std::to_string(at);
            return check;
        }
        at += header.length;
        ++check.frames;
        // Each frame adds samples / rate seconds, about 0.026 s for 1152 samples at 44100 Hz.
        check.seconds += static_cast<double>(header.samplesPerFrame) / header.sampleRate;
    }
    // A file that holds only tags reaches this point without a single frame.
    if (check.frames == 0) {
        check.problem = "holds no audio frame";
        return check;
    }
    check.decodable = true;
    return check;
}
