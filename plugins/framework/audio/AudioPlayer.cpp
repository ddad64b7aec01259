/*
 * Plays WAVE images synchronously, through ALSA or through a sink put in its place. Both
 * PlayWaveSync forms end in sink(), which picks g_sink if set and the ALSA player otherwise.
 * AlsaSink parses the image, opens the device and writes it period by period, checking the stop
 * word before each one. Failures are silent: the call just returns. The JxAudioTest functions swap
 * in a recorder and read back what it kept.
 */
#include "plugins/framework/audio/AudioPlayer.h"

#include "common/plugin/PluginContract.h"

#include <alsa/asoundlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

AudioSink *g_sink = nullptr;
std::unique_ptr<RecordingAudioSink> g_recorder;

// Reads n bytes, at most 4, as a little-endian number: 44 AC gives 0xAC44, or 44100.
uint32_t le(const uint8_t *p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

struct PcmShape {
    unsigned channels = 0, rate = 0, bytes = 0;
    const uint8_t *data = nullptr;
    size_t size = 0;
};

// The format and data chunks of a RIFF/WAVE image; false for anything the player cannot play.
bool parse(const uint8_t *p, size_t n, PcmShape *s)
{
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return false;
    size_t at = 12;
    bool format = false;
    while (at + 8 <= n) {
        const uint32_t size = le(p + at + 4, 4);
        const uint8_t *body = p + at + 8;
        const size_t room = n - at - 8;
        if (std::memcmp(p + at, "fmt ", 4) == 0 && size >= 16 && room >= 16) {
            s->channels = le(body + 2, 2);
            s->rate = le(body + 4, 4);
            s->bytes = le(body + 14, 2) / 8;
            format = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            s->data = body;
            // A data chunk that claims more than the image holds is cut to what is there, while
            // another chunk that overruns ends the parse below. The loop stops here, so the format
            // chunk has to come before the data.
            s->size = size < room ? size : room;
            break;
        }
        if (size > room)
            return false;
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // The limit of 4 bytes also keeps the index into Play's five-entry format table in range.
    return format && s->data && s->channels >= 1 && s->rate >= 1 && s->bytes >= 1 && s->bytes <= 4;
}

void silence(const char *, int, const char *, int, const char *, ...) {}

class AlsaSink : public AudioSink
{
public:
    void Play(const uint8_t *image, size_t size, const uint32_t *stop) override
    {
        PcmShape s;
        if (!parse(image, size, &s))
            return;
        static const snd_pcm_format_t formats[5] = {SND_PCM_FORMAT_UNKNOWN, SND_PCM_FORMAT_S8, SND_PCM_FORMAT_S16_LE,
                                                    SND_PCM_FORMAT_S24_3LE, SND_PCM_FORMAT_S32_LE};
        // ALSA prints its errors to stderr by default; the empty handler keeps a missing device
        // quiet.
        snd_lib_error_set_handler(&silence);
        // Opening a device reads the sound library's configuration into a tree of its own; it is
        // let go after each playback, so that a plug-in unloaded later leaves nothing behind.
        struct ConfigRelease {
            // Being a destructor, this also runs on the early returns below.
            ~ConfigRelease() { snd_config_update_free_global(); }
        } release;
        snd_pcm_t *pcm = nullptr;
        // Opened without waiting: with no sound device (or a busy one) playback is skipped at once.
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            return;
        // Back to blocking mode, so that snd_pcm_writei waits for room and paces the loop.
        snd_pcm_nonblock(pcm, 0);
        // The 1 lets ALSA resample when the device lacks the rate; 200000 is the latency in
        // microseconds.
        if (snd_pcm_set_params(pcm, formats[s.bytes], SND_PCM_ACCESS_RW_INTERLEAVED, s.channels, s.rate, 1, 200000) <
            0) {
            snd_pcm_close(pcm);
            return;
        }
        const size_t frame = size_t(s.channels) * s.bytes;
        // An incomplete last frame is dropped: 10 bytes in frames of 4 give 2 frames.
        const size_t frames = s.size / frame;
        const size_t period = s.rate / 20 > 0 ? s.rate / 20 : 1; // 50 ms between looks at the stop word
        bool stopped = false;
        for (size_t done = 0; done < frames;) {
            if (PluginLoadStopWord(stop) != 0) {
                stopped = true;
                break;
            }
            const size_t n = frames - done < period ? frames - done : period;
            snd_pcm_sframes_t w = snd_pcm_writei(pcm, s.data + done * frame, n);
            // A successful recovery returns 0, so done stays put and the same frames are written
            // again; an error that remains ends the loop.
            if (w < 0)
                w = snd_pcm_recover(pcm, int(w), 1);
            if (w < 0)
                break;
            done += size_t(w);
        }
        // Dropping discards what is still queued, so a stop takes effect at once; draining waits
        // until the queued sound has been played.
        if (stopped)
            snd_pcm_drop(pcm);
        else
            snd_pcm_drain(pcm);
        snd_pcm_close(pcm);
    }
};

AudioSink &sink()
{
    static AlsaSink alsa;
    return g_sink ? *g_sink : alsa;
}

} // namespace

namespace AudioPlayer {

void PlayWaveSync(const uint8_t *image, size_t size, const uint32_t *stopWord)
{
    if (image && size)
        sink().Play(image, size, stopWord);
}

void PlayWaveSync(const std::string &path, const uint32_t *stopWord)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PlayWaveSync(bytes.data(), bytes.size(), stopWord);
}

void Install(AudioSink *s) { g_sink = s; }

} // namespace AudioPlayer

int32_t JxAudioTestRecord(int32_t on)
{
    // The sink is detached before the recorder is destroyed, so g_sink does not point at a freed
    // object. Switching on again therefore starts with no images.
    AudioPlayer::Install(nullptr);
    g_recorder.reset();
    if (on) {
        g_recorder = std::make_unique<RecordingAudioSink>();
        AudioPlayer::Install(g_recorder.get());
    }
    return 1;
}

int32_t JxAudioTestCount() { return g_recorder ? int32_t(g_recorder->images.size()) : 0; }

// Lends out the recorder's own bytes: the pointer is good only until the next JxAudioTestRecord
// call. Returns 0 and leaves the outputs untouched for a bad index or null argument.
int32_t JxAudioTestImage(int32_t i, const uint8_t **bytes, int64_t *size)
{
    if (!g_recorder || i < 0 || size_t(i) >= g_recorder->images.size() || !bytes || !size)
        return 0;
    *bytes = g_recorder->images[size_t(i)].data();
    *size = int64_t(g_recorder->images[size_t(i)].size());
    return 1;
}
