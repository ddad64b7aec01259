// The TDM decoder's sound: the decoded slots of complete frames as a C-channel WAVE file and its
// playback (all of it, or its first five or three seconds), and one CSV file per channel with
// every slot's raw value.
#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/dec_tdm/VoTDM.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/WaveImage.h"

#include <cmath>

namespace {

std::string csvName(int channel, const WaveStamp &stamp)
{
    std::string name = MakeWaveFileNameInDataFolder("TDM_CH" + std::to_string(channel) + "_", stamp);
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

void VoTDM::WaveSamples(const std::vector<uint32_t> &audio, int c, int64_t budget, std::vector<uint32_t> *file,
                        std::vector<uint32_t> *play)
{
    file->clear();
    play->clear();
    const size_t pairs = audio.size() / 2;
    int64_t left = budget;
    bool open = false;
    auto write = [&](uint32_t v) {
        file->push_back(v);
        if (left > 0)
            play->push_back(v);
    };
    for (size_t i = 0; i < pairs; ++i) {
        const uint32_t header = audio[2 * i], v = audio[2 * i + 1];
        if (header & kIncomplete)
            continue;
        const int s = int((header >> 8) & 0xFF);
        if (s == c - 1) {
            write(v);
            if (left > 0)
                --left;
            open = false;
        } else if (s > 0) {
            write(v);
        } else if (!open) {
            open = true;
            write(v);
        } else {
            for (int k = 0; k < c - 1; ++k)
                write(0);
            if (left > 0)
                --left;
            write(v);
        }
    }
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

    std::vector<uint32_t> fileSamples, playSamples;
    WaveSamples(m_audio, c, budget, &fileSamples, &playSamples);
    if (fileSamples.empty())
        return; // only incomplete frames: no empty file is written
    // Each image is sized by the samples it holds, padding included.
    WaveImage file, play;
    file.Begin(format, fileSamples.size());
    for (uint32_t v : fileSamples)
        file.Append(v);
    file.Seal();
    if (budget > 0) {
        play.Begin(format, playSamples.size());
        for (uint32_t v : playSamples)
            play.Append(v);
        play.Seal();
    }

    if (m_saveWav) {
        const std::string path = MakeWaveFileNameInDataFolder("TDM_");
        if (!WriteWaveFile(path, file.Data(), file.Size()))
            return; // nothing saved, nothing played
    }
    if (wholePlayed)
        AudioPlayer::PlayWaveSync(file.Data(), file.Size(), m_cfg->pStopWord);
    else if (budget > 0 && !playSamples.empty())
        AudioPlayer::PlayWaveSync(play.Data(), play.Size(), m_cfg->pStopWord);
}
