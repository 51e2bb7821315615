/*
 * Turns an OGG Vorbis or WAV file into interleaved 16-bit samples in native byte order, keeping
 * the file's own rate and channel count. DecodeFile picks the decoder from the first four bytes,
 * and each decoder then opens the file again from the start. Both apply the same layout check and
 * length limit and refuse a file without samples. On failure they return false with a reason in
 * `error`; `out` may then be partly filled, so callers must drop it.
 */
#include "engine/audio/AudioDecoder.h"
#include <SDL.h>
#include <cstring>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace qf {
namespace {

// SDL_RWops reads from plain files and, on Android, from the app package alike.
size_t RwRead(void* ptr, size_t size, size_t count, void* source) {
    return SDL_RWread(static_cast<SDL_RWops*>(source), ptr, size, count);
}
// vorbisfile wants 0 for success and -1 for failure, while SDL_RWseek returns the new position, so
// a seek to offset 5000 must come back as 0.
int RwSeek(void* source, ogg_int64_t offset, int whence) {
    return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, whence) < 0 ? -1 : 0;
}
long RwTell(void* source) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(source))); }

const char* VorbisErrorText(int code) {
    switch (code) {
        case OV_EREAD: return "read error";
        case OV_ENOTVORBIS: return "not Vorbis audio";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EBADHEADER: return "broken Vorbis header";
        case OV_EFAULT: return "decoder fault";
        case OV_HOLE: return "damaged or missing data";
        case OV_EBADLINK: return "broken stream link";
        case OV_EINVAL: return "invalid stream";
        default: return "undecodable data";
    }
}

// Both limits are inclusive: 4000 and 192000 Hz pass. The decoders call this before using the
// values, so later divisions by channels and frequency cannot meet a zero.
bool CheckLayout(int channels, long frequency, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
        return false;
    }
    if (frequency < 4000 || frequency > 192000) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    return true;
}

}  // namespace

bool AudioDecoder::DecodeFile(const std::string& file, DecodedAudio& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "cannot open file";
        return false;
    }
    char magic[4] = {};
    const size_t got = SDL_RWread(rw, magic, 1, 4);
    SDL_RWclose(rw);
    // The content decides, not the extension: a WAV file named .ogg still decodes. A file shorter
    // than four bytes matches neither test.
    if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) return DecodeOgg(file, out, error);
    if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) return DecodeWav(file, out, error);
    error = "not an OGG Vorbis or WAV file";
    return false;
}

bool AudioDecoder::DecodeOgg(const std::string& file, DecodedAudio& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "cannot open file";
        return false;
    }
    OggVorbis_File vf;
    const ov_callbacks callbacks{RwRead, RwSeek, nullptr, RwTell};  // the file is closed here, not by vorbisfile
    // When the open fails there is no decoder state to clear, but the file is still ours to close.
    if (int rc = ov_open_callbacks(rw, &vf, nullptr, 0, callbacks); rc < 0) {
        SDL_RWclose(rw);
        error = VorbisErrorText(rc);
        return false;
    }
    bool ok = true;
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || !CheckLayout(info->channels, info->rate, error)) ok = false;
    if (ok) {
        out.channels = info->channels;
        out.frequency = static_cast<int>(info->rate);
        out.samples.clear();
        // The total counts frames, not samples, hence the multiplication by channels in the
        // reserve. It is negative when the length cannot be told; nothing is reserved then, and
        // the loop below enforces the limit.
        const ogg_int64_t total = ov_pcm_total(&vf, -1);
        if (total > static_cast<ogg_int64_t>(kMaxSeconds * out.frequency)) {
            error = "longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
            ok = false;
        } else if (total > 0) {
            out.samples.reserve(static_cast<size_t>(total) * out.channels);
        }
    }
    const size_t maxSamples = static_cast<size_t>(kMaxSeconds * out.frequency) * out.channels;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    int16_t buffer[4096];
    while (ok) {
        int section = 0;
        // Asks for signed 16-bit words in the machine's byte order. One call may return less than
        // the buffer holds; the result is in bytes, 0 at the end and negative on an error. A gap
        // in the data counts as an error here, so a damaged file is refused rather than played
        // with a jump.
        const long bytes = ov_read(&vf, reinterpret_cast<char*>(buffer), sizeof buffer, bigEndian, 2, 1, &section);
        if (bytes == 0) break;
        if (bytes < 0) {
            error = VorbisErrorText(static_cast<int>(bytes));
            ok = false;
            break;
        }
        // An OGG file can chain several streams, each with its own format. The clip has one rate
        // and channel count, so a link that differs from the first is refused.
        const vorbis_info* link = ov_info(&vf, section);
        if (!link || link->channels != out.channels || link->rate != out.frequency) {
            error = "the stream changes its channel count or sample rate";
            ok = false;
            break;
        }
        // `bytes / 2` is samples over all channels: 8192 bytes of stereo are 4096 samples, or 2048
        // frames.
        out.samples.insert(out.samples.end(), buffer, buffer + bytes / 2);
        if (out.samples.size() > maxSamples) {
            error = "longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
            ok = false;
        }
    }
    ov_clear(&vf);
    SDL_RWclose(rw);
    if (ok && out.samples.empty()) {
        error = "no audio data";
        ok = false;
    }
    return ok;
}

bool AudioDecoder::DecodeWav(const std::string& file, DecodedAudio& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "cannot open file";
        return false;
    }
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close `rw` on success and failure alike, so closing it here would be a
    // second close.
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &length)) {
        error = std::string("broken WAV file: ") + SDL_GetError();
        return false;
    }
    bool ok = CheckLayout(wavFormat.channels, wavFormat.freq, error);
    // Bytes over bytes per sample, channels and rate: 176400 bytes of 16-bit stereo at 44100 Hz
    // are 176400 / 2 / 2 / 44100 = 1 s. Skipped for a refused layout, whose channels or rate may
    // be zero.
    const double seconds = ok ? static_cast<double>(length) / (SDL_AUDIO_BITSIZE(wavFormat.format) / 8) /
                                    wavFormat.channels / wavFormat.freq
                              : 0.0;
    if (ok && seconds > kMaxSeconds) {
        error = "longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
        ok = false;
    }
    if (ok) {
        SDL_AudioCVT cvt;
        // Only the sample format changes; channels and rate are the same on both sides. Returns 0
        // when the data already is native 16-bit, and the bytes are then copied as they are.
        const int need = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                           wavFormat.channels, wavFormat.freq);
        if (need < 0) {
            error = std::string("unsupported WAV sample format: ") + SDL_GetError();
            ok = false;
        } else {
            // SDL converts in place, so the buffer must have room for the largest intermediate
            // size, `len_mult` times the input.
            std::vector<Uint8> bytes(static_cast<size_t>(length) * (need ? cvt.len_mult : 1));
            std::memcpy(bytes.data(), data, length);
            size_t converted = length;
            if (need) {
                cvt.buf = bytes.data();
                cvt.len = static_cast<int>(length);
                if (SDL_ConvertAudio(&cvt) < 0) {
                    error = std::string("cannot convert WAV samples: ") + SDL_GetError();
                    ok = false;
                }
                // The converted size differs from the input: 1000 bytes of 8-bit audio become 2000
                // bytes, so 1000 samples.
                converted = static_cast<size_t>(cvt.len_cvt);
            }
            if (ok) {
                out.channels = wavFormat.channels;
                out.frequency = wavFormat.freq;
                out.samples.resize(converted / 2);
                std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * 2);
            }
        }
    }
    SDL_FreeWAV(data);
    if (ok && out.samples.empty()) {
        error = "no audio data";
        ok = false;
    }
    return ok;
}

}  // namespace qf
