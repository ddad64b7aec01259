// The SoundWire decoder's audio: the per-port sample files in the data folder (or its "Temp/"
// subfolder), their merge into WAV files, the audio view that puts the drawn port's samples in
// place of the labels, and playback through the system sound player.
#include "plugins/dec_soundwire/SoundWireSettings.h"
#include "plugins/dec_soundwire/SwPdm.h"
#include "plugins/dec_soundwire/SwPortFile.h"
#include "plugins/dec_soundwire/VoSoundWire.h"

#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/report/Utf8File.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace SoundWire;

namespace {

// Succeeds only when every byte was accepted and the close succeeded too, as buffered data may not
// reach the disk until then.
bool writeText(const std::string &path, const std::string &text)
{
    FILE *f = nullptr;
    if (Utf8FOpen(&f, path.c_str(), "wb") != 0 || !f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The close stands first in the condition so that it also runs after a short write.
    return std::fclose(f) == 0 && ok;
}

bool canRead(const std::string &path)
{
    FILE *f = nullptr;
    if (Utf8FOpen(&f, path.c_str(), "rb") != 0 || !f)
        return false;
    std::fclose(f);
    return true;
}

// The signed value of a `bits`-wide word (1..32).
int64_t signedValue(uint32_t w, uint32_t bits)
{
    // Keeps the low bits of the word and negates by two's complement within that width. With 4
    // bits, 0xF has its top bit set and gives -((0 - 15) & 15) = -1, and 0x8 gives -8. A width of
    // 0 would make the shift by bits - 1 invalid, so callers check the width first.
    const uint64_t v = bits >= 32 ? 0xFFFFFFFFull : (uint64_t(1) << bits) - 1;
    const uint64_t x = uint64_t(w) & v;
    return (x >> (bits - 1)) ? -int64_t((uint64_t(0) - x) & v) : int64_t(x);
}

} // namespace

// File names are appended directly to the result, and "Temp" directly to m_dataFolder, so
// m_dataFolder has to end in a separator.
std::string VoSoundWire::sampleFolder() const
{
    if (m_keepTextFiles)
        return m_dataFolder;
    const std::string temp = m_dataFolder + "Temp";
    ::mkdir(temp.c_str(), 0755); // an existing folder stays as it is
    return temp + "/";
}

// The ports keep their values, so calling this twice writes the same samples again under the next
// free numbers.
void VoSoundWire::flushPorts()
{
    for (const DataPortState &e : m_activePorts)
        if (!e.values.empty() && CheckPortParams(e))
            writePortFile(e);
}

void VoSoundWire::writePortFile(const DataPortState &e)
{
    // Without a data folder there is nowhere to put the files.
    if (m_dataFolder.empty())
        return;
    const std::string folder = sampleFolder();
    char name[96];
    std::string path;
    // Takes the lowest number whose file cannot be opened: with _0 and _1 present the new file is
    // _2. Earlier files of the same port are thus kept, and each stretch gets its own file.
    for (int n = 0; n < 1000000; ++n) {
        std::snprintf(name, sizeof name, "Soundwire_Bank%u_Device%u_DP%u_%d.%s", e.bank, e.device, e.port, n,
                      m_keepTextFiles ? "txt" : "tmp");
        path = folder + name;
        if (!canRead(path))
            break;
    }
    m_writtenFiles.push_back(path);
    // The drawn port's files are also listed apart, in writing order, because readDrawPortFiles
    // joins them in that order.
    if (e.bank == m_drawBank && e.device == m_drawDevice && e.port == m_drawPort)
        m_drawFiles.push_back(path);
    writeText(path, FormatPortFile(e));
}

// Merging and the audio view have to be finished before this runs: mergePortFiles works from the
// list cleared here, and prepareAudioView reads the drawn port's samples back from disk.
void VoSoundWire::deleteWrittenFiles()
{
    for (const std::string &path : m_writtenFiles)
        Utf8DeleteFile(path.c_str());
    m_writtenFiles.clear();
}

void VoSoundWire::mergePortFiles()
{
    // Each run handed over becomes one WAV file. The callback receives positions before values,
    // while exportWav takes the values first.
    MergePortFileRuns(m_writtenFiles, [&](const PortFileHeader &h, const std::vector<int64_t> &positions,
                                          const std::vector<uint32_t> &values) {
        exportWav(values, positions, h.bitCount, h.sampleRate, h.channels, h.audioFormat, m_wavFullScale, h.port,
                  h.device, h.bank);
    });
}

bool VoSoundWire::readDrawPortFiles(DataPortState *e)
{
    *e = DataPortState();
    // Zero marks that no file has been read: the rate test below uses it to recognise the first
    // file, and the word length can then grow from 0 to the widest one found.
    e->wordLength = 0;
    e->sampleRate = 0;
    m_waveParamLines.clear();
    for (const std::string &path : m_drawFiles) {
        PortFile file;
        // Reading ends at the first file that fails, and the samples gathered before it are kept.
        if (!ReadPortFile(path, &file))
            break;
        const PortFileHeader &h = file.header;
        if (e->sampleRate == 0) {
            e->sampleRate = h.sampleRate;
            e->audioFormat = h.audioFormat;
            e->bank = h.bank;
            e->device = h.device;
            e->port = h.port;
        }
        // Stretches of different widths share the widest: 16 and 24 bits give 24.
        e->wordLength = std::max(e->wordLength, h.bitCount);
        // A channel once, however many stretches carry it: the list gives the channel count of
        // the WAV image played.
        for (int c : h.channels)
            if (std::find(e->channels.begin(), e->channels.end(), c) == e->channels.end())
                e->channels.push_back(c);
        e->positions.insert(e->positions.end(), file.positions.begin(), file.positions.end());
        e->values.insert(e->values.end(), file.values.begin(), file.values.end());
        m_waveParamLines.insert(m_waveParamLines.end(), file.paramLines.begin(), file.paramLines.end());
    }
    return !e->values.empty();
}

// Reads the drawn port's files, converts PDM to 16-bit samples, replaces the decoder's records
// with them, and leaves the width and scale factor where the display can find them. Playback comes
// last and starts again from the files, so the scaling done here does not affect it.
void VoSoundWire::prepareAudioView()
{
    DataPortState port;
    readDrawPortFiles(&port);
    uint32_t w = port.wordLength;
    std::vector<uint32_t> values;
    std::vector<int64_t> positions;
    if (port.audioFormat == 1) {
        PdmConverter pdm;
        if (pdm.Convert(port.values, port.positions, w, m_pdmKhz, m_audioRate, port.channels)) {
            for (uint32_t v : pdm.Samples())
                values.push_back(PdmConverter::ToSigned(v));
            positions = pdm.Positions();
        }
        w = 16;
    } else if (port.audioFormat == 0) {
        values = port.values;
        positions = port.positions;
    }
    ResetStores();
    // With no file read the width is still 0. The shifts below need 1..32, so anything else
    // becomes 16.
    if (w < 1 || w > 32)
        w = 16;
    const double a = double((int64_t(1) << (w - 1)) - 1);
    double c = 1.0;
    if (m_fullScale) {
        int64_t peak = 0;
        for (uint32_t v : values)
            peak = std::max<int64_t>(peak, std::llabs(signedValue(v, w)));
        // A 16-bit peak of 8192 gives 32767 / 8192, about 3.99988, which lifts that sample to
        // 32767. A peak of 0 keeps the factor at 1 and avoids dividing by zero.
        if (peak > 0)
            c = a / double(peak);
    }
    const size_t n = std::min(values.size(), positions.size());
    for (size_t i = 0; i < n; ++i) {
        const int64_t s = signedValue(values[i], w);
        // Unscaled samples are passed on as their raw word, without sign extension, whereas scaled
        // ones become full 32-bit signed values.
        const int64_t shown = m_fullScale ? int64_t(std::trunc(double(s) * c)) : int64_t(values[i]);
        AddRecord(uint32_t(shown), positions[i]);
    }
    AddRecord(0, m_rangeLast);

    if (!m_dataFolder.empty()) {
        // This file goes to Temp even when the sample files are kept elsewhere, so the folder is
        // created here too.
        const std::string temp = m_dataFolder + "Temp";
        ::mkdir(temp.c_str(), 0755);
        std::string text;
        for (const std::string &line : m_waveParamLines)
            text += line + "\n";
        char factor[64];
        std::snprintf(factor, sizeof factor, "%lf\n", c);
        text += "[SOUNDWIREINFO.FULLSCALE]\n";
        text += factor;
        writeText(temp + "/SoundwireDrawWaveParam.tmp", text);
    }
    // The sample width goes in the top byte, 16 bits giving 0x10000000, and the rest of the word
    // is cleared.
    m_cfg->dwSettings[kDrawInfo] = w << 24;
    if (m_playback)
        playDrawPort();
}

void VoSoundWire::playDrawPort()
{
    DataPortState port;
    // readDrawPortFiles rebuilds m_waveParamLines as a side effect, so the lines are saved and put
    // back around it.
    std::vector<std::string> kept = m_waveParamLines;
    readDrawPortFiles(&port);
    m_waveParamLines = kept;
    // A PDM port plays at the audio rate of the settings, a PCM port at the rate its files name.
    const uint32_t rate = port.audioFormat == 1 ? m_audioRate : port.sampleRate;
    playPort(port.values, port.positions, port.wordLength, rate, port.channels, port.audioFormat, m_playLength);
}

// Returns a count of words over all channels, or SIZE_MAX for no limit. The sample period is cut
// to whole microseconds: at 48000 Hz it is 20, so code 1 with two channels gives 3000000 / 20 * 2
// = 300000.
size_t VoSoundWire::PlayLengthSamples(uint32_t code, uint32_t rate, size_t channels)
{
    if ((code != 1 && code != 2) || rate == 0)
        return SIZE_MAX;
    const uint64_t t = code == 1 ? 3000000 : 5000000;
    const uint64_t p = 1000000 / rate;
    // A rate above 1000000 has a period of 0, which must not reach the division below.
    if (p == 0)
        return SIZE_MAX;
    return size_t(t / p * channels);
}

// Turns PCM words or a PDM stream into a WAV image in memory. On false the image has been freed
// and not begun again, so callers must not write it out.
bool VoSoundWire::BuildWavImage(WaveImage *image, std::vector<uint32_t> words, std::vector<int64_t> positions,
                                uint32_t bits, uint32_t audioRate, uint32_t pdmKhz, const std::vector<int> &channels,
                                uint32_t format, bool fullScale, size_t keep)
{
    image->Free();
    std::vector<uint32_t> samples;
    if (format == 0) {
        samples = std::move(words);
    } else if (format == 1) {
        PdmConverter pdm;
        pdm.Convert(words, positions, bits, pdmKhz, audioRate, channels);
        samples.reserve(pdm.Samples().size());
        for (uint32_t v : pdm.Samples())
            samples.push_back(PdmConverter::ToSigned(v));
        // After the conversion the samples are 16-bit, whatever the port's word length.
        bits = 16;
    } else {
        return false;
    }
    // Cut after the conversion, so the limit counts output samples and not PDM input.
    if (samples.size() > keep)
        samples.resize(keep);
    const size_t n = samples.size();
    // At least two samples are required. The width check has to precede the shifts below, and the
    // channel count must fit the 16-bit field of the format.
    if (n / 2 == 0 || bits == 0 || bits > 32 || channels.empty() || channels.size() > 65535)
        return false;
    // Rounds up to whole bytes: 12 bits take 2, 17 take 3.
    const int bytes = int((bits - 1) / 8 + 1);
    const uint32_t signBit = uint32_t(1) << (bits - 1);
    // For 12 bits this is 0xFFFFF000. A 32-bit word has nothing to extend, and shifting by 32
    // would be undefined.
    const uint32_t extend = bits >= 32 ? 0 : ~((uint32_t(1) << bits) - 1);
    const double u = double((int64_t(1) << (bits - 1)) - 1);
    double gain = 1.0;
    if (fullScale) {
        // The larger of the two extremes sets the gain, so neither side exceeds the range: at 16
        // bits, 1000 and -2000 give 32767 / 2000 = 16.3835.
        int64_t g = 0, l = 0;
        for (uint32_t w : samples) {
            const int64_t s = signedValue(w, bits);
            g = std::max(g, s);
            l = std::min(l, s);
        }
        // Silence keeps a gain of 1.
        if (g > -l)
            gain = u / double(g);
        else if (l < 0)
            gain = u / double(-l);
    }
    WaveFormat wf;
    wf.channels = uint16_t(channels.size());
    wf.rate = audioRate;
    wf.bytesPerSample = bytes;
    image->Begin(wf, n);
    for (uint32_t w : samples) {
        // A word is taken inside its width: bits above it (a sample shifted in over a lost sync)
        // would otherwise change its sign or its peak.
        if (bits < 32)
            w &= ~extend;
        // A width that does not fill its bytes needs its sign carried upward: the 12-bit 0x800
        // becomes 0xFFFFF800, still -2048 when read as 16 bits.
        if ((bits % 8) != 0 && (w & signBit))
            w |= extend;
        if (fullScale)
            w = uint32_t(int32_t(std::trunc(double(signedValue(w, bits)) * gain)));
        image->Append(w);
    }
    image->Seal();
    return true;
}

bool VoSoundWire::exportWav(const std::vector<uint32_t> &words, const std::vector<int64_t> &positions, uint32_t bits,
                            uint32_t audioRate, const std::vector<int> &channels, uint32_t format, bool fullScale,
                            uint32_t port, uint32_t device, uint32_t bank)
{
    // True means that an image was built; a run too short for one leaves no file.
    WaveImage image;
    if (!BuildWavImage(&image, words, positions, bits, audioRate, m_pdmKhz, channels, format, fullScale))
        return false;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "Soundwire_Bank%u_Device%u_DP%u_", bank, device, port);
    // Two stretches of one port merged in the same millisecond must not share a name: the
    // stamp moves on by a millisecond until the name is free.
    WaveStamp stamp = WaveStampNow();
    std::string path = MakeWaveFileName(m_dataFolder, prefix, stamp);
    for (int i = 0; i < 1000 && Utf8FileExists(path.c_str()); ++i) {
        ++stamp.millisecond;
        path = MakeWaveFileName(m_dataFolder, prefix, stamp);
    }
    WriteWaveFile(path, image.Data(), image.Size());
    return true;
}

bool VoSoundWire::playPort(const std::vector<uint32_t> &words, const std::vector<int64_t> &positions, uint32_t bits,
                           uint32_t audioRate, const std::vector<int> &channels, uint32_t format, uint32_t playLength)
{
    WaveImage image;
    const size_t keep = PlayLengthSamples(playLength, audioRate, channels.size());
    // Played without full scale, whatever the view or export settings say.
    if (!BuildWavImage(&image, words, positions, bits, audioRate, m_pdmKhz, channels, format, false, keep))
        return false;
    const std::string path = MakeWaveFileName(m_dataFolder, "Soundwire_", WaveStampNow());
    if (!WriteWaveFile(path, image.Data(), image.Size()))
        return true;
    // The player is given a path, so the file is deleted only after the call returns.
    AudioPlayer::PlayWaveSync(path, m_cfg->pStopWord);
    Utf8DeleteFile(path.c_str());
    return true;
}
