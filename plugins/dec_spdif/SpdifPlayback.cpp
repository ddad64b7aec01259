// The S/PDIF decoder's playback: the audio of the run as one WAVE image in memory (the plug-in
// writes no file), channel A first, played to its end before the decode returns.
#include "plugins/dec_spdif/SpdifDecoder.h"

#include "plugins/framework/audio/AudioPlayer.h"

void SpdifDecoder::playAudio()
{
    if (m_types.empty() || !m_reader.Playback())
        return; // the previous image stays
    // Only the subframes whose audio field was read whole; a first W is left out so that the
    // data begins with channel A.
    size_t s = m_types[0] == 2 ? 1 : 0;
    const size_t n = m_audioRead > s ? m_audioRead - s : 0;
    const int bytes = m_wordLength == 16 ? 2 : 3;
    WaveFormat format;
    format.channels = uint16_t(m_reader.Channels());
    format.rate = uint32_t(m_reader.FrameRate());
    format.bytesPerSample = bytes;
    format.channelMask = 0; // no speaker positions
    format.validBits = uint16_t(m_wordLength);
    m_image.Free();
    m_image.Begin(format, n);
    for (; s < m_audioRead; ++s) {
        const uint32_t v = m_audio[s];
        switch (m_wordLength) {
        case 24: m_image.Append((v << 4) | (m_aux[s] & 0xF)); break;
        case 20: m_image.Append(v << 4); break; // the 20 bits left-aligned in 24
        default: m_image.Append(v); break;
        }
    }
    m_image.Seal();
    AudioPlayer::PlayWaveSync(m_image.Data(), m_image.Size(), m_cfg->pStopWord);
}
