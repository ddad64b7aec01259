#pragma once
// The system sound player of the audio decoders: a WAVE image (or a saved WAVE file) played to
// its end before the call returns, as the decode thread expects. The real player writes to the
// sound system's "default" device in periods and gives up at once when there is no device; it
// also returns when the host's stop word is set, so a stopped decode never waits for the rest of
// the sound. Tests put a recording player in its place (one per plug-in copy).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AudioSink
{
public:
    virtual ~AudioSink() = default;
    // Plays a whole WAVE image; returns when it has ended (or the stop word is set).
    virtual void Play(const uint8_t *image, size_t size, const uint32_t *stopWord) = 0;
};

// Keeps every image it is handed, in order.
class RecordingAudioSink : public AudioSink
{
public:
    void Play(const uint8_t *image, size_t size, const uint32_t *) override
    {
        images.emplace_back(image, image + size);
    }
    std::vector<std::vector<uint8_t>> images;
};

namespace AudioPlayer {

// Plays the image (or the file read whole) through the installed sink, else the system player.
void PlayWaveSync(const uint8_t *image, size_t size, const uint32_t *stopWord);
void PlayWaveSync(const std::string &path, const uint32_t *stopWord);

// Installs a sink (not owned); nullptr restores the system player.
void Install(AudioSink *sink);

} // namespace AudioPlayer

// The recording player of a plug-in's tests, reached through the plug-in's JxTest exports:
// JxTestAudioRecord(1) installs a fresh recorder, (0) the system player again;
// JxTestAudioCount() the images kept; JxTestAudioImage(i, &bytes, &size) one of them.
#define JX_AUDIO_TEST_EXPORTS                                                                        \
    JX_PLUGIN_EXPORT int32_t JxTestAudioRecord(int32_t on) { return JxAudioTestRecord(on); }          \
    JX_PLUGIN_EXPORT int32_t JxTestAudioCount() { return JxAudioTestCount(); }                        \
    JX_PLUGIN_EXPORT int32_t JxTestAudioImage(int32_t i, const uint8_t **bytes, int64_t *size)        \
    {                                                                                                 \
        return JxAudioTestImage(i, bytes, size);                                                      \
    }

int32_t JxAudioTestRecord(int32_t on);
int32_t JxAudioTestCount();
int32_t JxAudioTestImage(int32_t i, const uint8_t **bytes, int64_t *size);
