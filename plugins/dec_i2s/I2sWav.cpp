// The I2S decoder's WAVE file: two channels in the order the words came, the file beginning
// with a left-channel word, played from the data folder when playback is asked.
#include "plugins/dec_i2s/VoI2S.h"

#include "plugins/framework/audio/AudioPlayer.h"

uint32_t VoI2S::convertSample(uint32_t value) const
{
    const int r = m_dataBits % 8;
    if (r == 0)
        return value;
    if (m_fullScale)
        return value << (8 - r); // the word fills its bytes
    return (value & m_signBit) ? (value | m_signMask) : value;
}

bool VoI2S::writeWav()
{
    PublishStores(m_cfg);
    const int64_t n = Codes().Count();
    if (n <= 1 || !(m_playback || m_save))
        return false;
    int64_t s = 0, d = 0;
    if (Codes().Get(0) & kIdle)
        s = 1;
    if (s < n && (Codes().Get(s) & kRight)) {
        ++s;
        d = 1;
        if (m_dataBits > 16 && s < n && (Codes().Get(s) & 0x04000000))
            ++s;
    }
    const int bytes = (m_dataBits - 1) / 8 + 1;
    m_wav.Free();
    WaveFormat format;
    format.channels = 2;
    format.rate = uint32_t(m_audioRate);
    format.bytesPerSample = bytes;
    format.channelMask = 3;
    m_wav.Begin(format, size_t(n - 1 - d > 0 ? n - 1 - d : 0));
    m_signBit = uint32_t(1) << ((m_dataBits - 1) & 31);
    m_signMask = ~uint32_t(0) << (m_dataBits & 31);
    if (m_dataBits >= 32)
        m_signMask = 0;
    if (m_dataBits > 16) {
        for (int64_t i = s; i < n - 1; ++i) {
            uint32_t code = Codes().Get(i);
            if ((code & 0x04000000) && !(code & kIdle))
                code = Codes().Get(++i);
            m_wav.Append(convertSample(code));
        }
    } else {
        for (int64_t i = s; i < n - 1; ++i)
            m_wav.Append(convertSample(Codes().Get(i)));
    }
    m_wav.Seal();
    // Playback plays the saved file, so the file is written for either.
    const std::string path = MakeWaveFileNameInDataFolder("I2s_");
    if (!WriteWaveFile(path, m_wav.Data(), m_wav.Size())) {
        m_wav.Free();
        return true;
    }
    if (m_playback)
        AudioPlayer::PlayWaveSync(path, m_cfg->pStopWord);
    return true;
}
