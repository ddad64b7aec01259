// The PDM decoder's WAVE file and playback: two 16-bit channels at the audio rate, a mono sample
// written as both values of its frame, stereo samples in the order of their records; the file
// image holds every sample, the playback image the first ones up to the playback count.
#include "plugins/dec_pdm/VoPDM.h"

#include "plugins/dec_pdm/PdmSettings.h"
#include "plugins/framework/audio/AudioPlayer.h"

#include <algorithm>

bool VoPDM::exportWav()
{
    PublishStores(m_cfg);
    const int64_t n = Codes().Count();
    if (n - 1 <= 0 || !(m_playback || m_save))
        return false;
    // Each image is sized by the samples it will hold: the records that carry one, twice in mono.
    int64_t samples = 0;
    for (int64_t i = 0; i + 1 < n; ++i)
        if (Codes().Get(i) & kSamplePresent)
            ++samples;
    const int64_t perSample = m_stereo ? 1 : 2;
    int64_t budget = m_playback ? m_playCount : 0;
    const int64_t playSamples = budget < 0 ? 0 : std::min(budget, samples);
    WaveFormat format;
    format.channels = 2;
    format.rate = uint32_t(m_wavRate);
    format.bytesPerSample = 2;
    format.channelMask = 3;
    m_fileImage.Free();
    m_playImage.Free();
    m_fileImage.Begin(format, size_t(samples * perSample));
    m_playImage.Begin(format, size_t(playSamples * perSample));
    for (int64_t i = 0; i + 1 < n; ++i) {
        const uint32_t code = Codes().Get(i);
        if (!(code & kSamplePresent))
            continue;
        const uint32_t v = uint32_t(SampleValue(Field(code), m_wavFullScale)) & 0xFFFF;
        for (int64_t k = 0; k < perSample; ++k)
            m_fileImage.Append(v);
        if (budget > 0) {
            for (int64_t k = 0; k < perSample; ++k)
                m_playImage.Append(v);
            --budget;
        }
    }
    m_fileImage.Seal();
    m_playImage.Seal();
    if (m_save) {
        const std::string path = MakeWaveFileNameInDataFolder("PDM_");
        if (!WriteWaveFile(path, m_fileImage.Data(), m_fileImage.Size())) {
            m_fileImage.Free();
            return true;
        }
    }
    if (m_playback) {
        const WaveImage &image = m_playCount == -1 ? m_fileImage : m_playImage;
        AudioPlayer::PlayWaveSync(image.Data(), image.Size(), m_cfg->pStopWord);
    }
    return true;
}
