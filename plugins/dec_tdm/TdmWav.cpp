// The TDM decoder's sound: the decoded slots of complete frames as a C-channel WAVE file and its
// playback (all of it, or its first five or three seconds), and one CSV file per channel with
// every slot's raw value.
#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/dec_tdm/VoTDM.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/WaveImage.h"
#include "plugins/framework/export/MsgStore.h"

#include <cmath>

namespace {

std::string csvName(int channel, const WaveStamp &stamp)
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    folder[260] = 0;
    std::string name = MakeWaveFileName(folder, "TDM_CH" + std::to_string(channel) + "_", stamp);
    name.replace(name.size() - 4, 4, ".csv");
    return name;
}

} // namespace

void VoTDM::openCsvFiles()
{
    closeCsvFiles();
    const WaveStamp stamp = WaveStampNow();
    for (int j = 0; j < m_channels && j < 16; ++j)
        m_csv[j] = std::fopen(csvName(j + 1, stamp).c_str(), "wb");
}

void VoTDM::closeCsvFiles()
{
    for (FILE *&f : m_csv)
        if (f) {
            std::fclose(f);
            f = nullptr;
        }
}

void VoTDM::csvLine(int slot, uint32_t value)
{
    if (slot < 0 || slot >= 16 || !m_csv[slot])
        return;
    // The files are text files of the instruments' own system: CR LF ends every line.
    std::fprintf(m_csv[slot], "%08X\r\n", value);
}

void VoTDM::exportWav()
{
    PublishStores(m_cfg);
    const size_t pairs = m_audio.size() / 2;
    if (pairs == 0)
        return;
    const int c = m_channels;
    const int bytes = (m_audioBits - 1) / 8 + 1;
    WaveFormat format;
    format.channels = uint16_t(c);
    format.rate = uint32_t(m_frameRate);
    format.bytesPerSample = bytes;

    const int length = Tdm::PlaybackLength(m_cfg);
    int64_t budget = 0;
    bool wholePlayed = false;
    if (m_playback) {
        if (length == 1)
            budget = int64_t(std::floor(5.0 * m_frameRate));
        else if (length == 2)
            budget = int64_t(std::floor(3.0 * m_frameRate));
        else
            wholePlayed = true;
    }

    // The walk of the pairs, once to count the samples of each image (a frame that misses its
    // last channel is padded, so the images can hold more samples than there are pairs) and
    // once to write them.
    auto walk = [&](auto write) {
        int64_t left = budget;
        bool open = false;
        for (size_t i = 0; i < pairs; ++i) {
            const uint32_t header = m_audio[2 * i], v = m_audio[2 * i + 1];
            if (header & kIncomplete)
                continue;
            const int s = int((header >> 8) & 0xFF);
            if (s == c - 1) {
                write(v, left > 0);
                if (left > 0)
                    --left;
                open = false;
            } else if (s > 0) {
                write(v, left > 0);
            } else if (!open) {
                open = true;
                write(v, left > 0);
            } else {
                const bool play = left > 0;
                for (int k = 0; k < c - 1; ++k)
                    write(0, play);
                if (left > 0)
                    --left;
                write(v, left > 0);
            }
        }
    };
    size_t fileSamples = 0, playSamples = 0;
    walk([&](uint32_t, bool play) {
        ++fileSamples;
        if (play)
            ++playSamples;
    });
    WaveImage file, play;
    file.Begin(format, fileSamples);
    if (budget > 0)
        play.Begin(format, playSamples);
    walk([&](uint32_t v, bool toPlay) {
        file.Append(v);
        if (toPlay)
            play.Append(v);
    });
    file.Seal();
    if (budget > 0)
        play.Seal();

    if (m_saveWav) {
        const std::string path = MakeWaveFileNameInDataFolder("TDM_");
        if (!WriteWaveFile(path, file.Data(), file.Size()))
            return; // nothing saved, nothing played
    }
    if (wholePlayed)
        AudioPlayer::PlayWaveSync(file.Data(), file.Size(), m_cfg->pStopWord);
    else if (budget > 0)
        AudioPlayer::PlayWaveSync(play.Data(), play.Size(), m_cfg->pStopWord);
}
