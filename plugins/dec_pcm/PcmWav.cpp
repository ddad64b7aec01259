// The PCM decoder's WAVE file and playback: C channels of B bytes at the matched rate, frames in
// the order of their records, channel after channel as the slots come; a frame that never reached
// its last channel is made whole with zero samples before the next frame begins. The file image
// holds every frame, the play image the first frames up to the play count. Both stay with the
// decoder until the next export.
#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/dec_pcm/VoPCM.h"

#include "plugins/framework/audio/AudioPlayer.h"

#include <vector>

void VoPCM::writeWav()
{
    if (m_cfg->u64Continue != 0)
        return;
    PublishStores(m_cfg);
    const int64_t n = Codes().Count();
    if (n - 1 < 1 || !(m_playback || m_save))
        return;
    const int C = m_channels;
    int64_t p = m_playback ? m_playCount : 0;

    // The samples first, so that each image is sized by what it holds, padding included.
    std::vector<uint32_t> samples;
    size_t playSamples = 0;
    auto put = [&](uint32_t v) {
        samples.push_back(v);
        if (p > 0)
            playSamples = samples.size();
    };
    bool frameOpen = false;
    for (int64_t i = 0; i + 1 < n; ++i) {
        const uint32_t code = Codes().Get(i);
        const int64_t words = code & 0xF;
        if ((code >> 28) == 1) {
            i += words;
            continue;
        }
        const uint32_t v = words > 0 && i + 1 < n ? Codes().Get(i + 1) : 0;
        i += words;
        const int slot = int((code >> 24) & 7);
        if (slot == C - 1) {
            put(v);
            if (p > 0)
                --p;
            frameOpen = false;
        } else if (slot == 0) {
            if (!frameOpen) {
                frameOpen = true;
            } else {
                for (int k = 0; k < C - 1; ++k)
                    put(0);
                if (p > 0)
                    --p;
            }
            put(v);
        } else {
            put(v);
        }
    }

    WaveFormat format;
    format.channels = uint16_t(C);
    format.rate = uint32_t(m_rate);
    format.bytesPerSample = WaveBytesFor(m_dataBits);
    m_fileImage.Free();
    m_playImage.Free();
    m_fileImage.Begin(format, samples.size());
    m_playImage.Begin(format, playSamples);
    for (size_t k = 0; k < samples.size(); ++k) {
        m_fileImage.Append(samples[k]);
        if (k < playSamples)
            m_playImage.Append(samples[k]);
    }
    m_fileImage.Seal();
    m_playImage.Seal();
    if (m_save) {
        const std::string path = MakeWaveFileNameInDataFolder("PCM_");
        if (!WriteWaveFile(path, m_fileImage.Data(), m_fileImage.Size())) {
            m_fileImage.Free();
            return;
        }
    }
    if (m_playback) {
        const WaveImage &image = m_playCount == -1 ? m_fileImage : m_playImage;
        AudioPlayer::PlayWaveSync(image.Data(), image.Size(), m_cfg->pStopWord);
    }
}
