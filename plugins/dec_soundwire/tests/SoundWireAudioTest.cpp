// The SoundWire plug-in's audio as a host meets it (the variant with the test hooks): the manual
// port of the settings carrying a known sample sequence in column 1 of 2-column frames; its
// sample files in the data folder (their text, numbering, deletion by the report), the WAV files
// read back by Python's libsndfile reader, a PDM port against a Python sigma-delta modulator and
// CIC decimator, the audio view's values, its drawing through DrawItQ and DrawIt, and playback
// through the recording player.
#include "plugins/dec_soundwire/tests/SoundWireBus.h"
#include "plugins/framework/audio/tests/AudioHostFixture.h"
#include "plugins/framework/audio/tests/AudioRowDrawing.h"
#include "plugins/framework/audio/tests/WaveRead.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace SoundWireBus;

namespace {

constexpr uint64_t kRate = 100000000;

struct PortSpec {
    int wordLength = 16;
    int channels = 1;       // channels 0 .. channels-1
    uint32_t format = 0;    // 0 PCM, 1 PDM
    uint32_t audioRate = 48000;
    uint32_t pdmKhz = 4800;
    uint32_t device = 2, port = 5, bank = 0;
    bool keepFiles = false, saveWav = false, wavFullScale = false;
    bool displayAudio = false, fullScale = false, playback = false;
    uint32_t playLength = 0;
};

using Drawn = DrawnRow;

} // namespace

class SoundWireAudioTest : public AudioDrawingFixture<AudioHostFixture>
{
protected:
    SoundWireAudioTest() : AudioDrawingFixture("dec_soundwire", kRate) {}

    void Configure(const PortSpec &p)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = 0x01002820 | 0x80;
        cfg.dwSettings[1] = p.audioRate;
        cfg.dwSettings[2] = p.pdmKhz | p.port << 16;
        cfg.dwSettings[3] = p.device << 8 | p.playLength << 12 | uint32_t(p.fullScale) << 16 |
                            uint32_t(p.playback) << 17 | uint32_t(p.displayAudio) << 18 | p.bank << 19 |
                            p.format << 20;
        cfg.dwSettings[4] = uint32_t(2) << 27 | 48u << 18 | 2u << 13 | 48u << 4 | uint32_t(p.keepFiles) << 1 |
                            uint32_t(p.wavFullScale) << 2 | uint32_t(p.saveWav) << 3;
        // One sample group carries one word of every channel in column 1.
        const uint32_t interval = uint32_t(2 * p.channels * p.wordLength);
        cfg.dwSettings[5] = interval << 12 | 1u << 8 | 1u << 4;
        cfg.dwSettings[6] = uint32_t(p.wordLength) << 24 | ((1u << p.channels) - 1) << 16;
    }

    // The words (channels interleaved) sent back to back in column 1, most significant bit first,
    // padded with further words until they fill whole frames and whole groups; returns what was
    // sent.
    std::vector<uint32_t> Send(const PortSpec &p, std::vector<uint32_t> words)
    {
        const uint32_t mask = p.wordLength >= 32 ? 0xFFFFFFFFu : (1u << p.wordLength) - 1;
        while ((words.size() * size_t(p.wordLength)) % 48 != 0 || words.size() % size_t(p.channels) != 0)
            words.push_back(uint32_t(0x5A5A5A5Au + words.size()) & mask);
        Configure(p);
        std::vector<int> bits;
        for (uint32_t s : words)
            for (int b = p.wordLength - 1; b >= 0; --b)
                bits.push_back(int((s >> b) & 1));
        Writer w(10, 3);
        w.SyncFrame(48, 2);
        size_t next = 0;
        const int frames = int(bits.size() / 48) + 1;
        for (int k = 0; k < frames; ++k) {
            // The first decoded frame only starts the payload.
            const bool carries = k >= 1;
            w.Frame(48, 2, ControlWord(), [&](int, int c) {
                if (c != 1)
                    return 0;
                return carries && next < bits.size() ? bits[next++] : 0;
            });
        }
        const Capture capture = w.Finish();
        m_end = w.End();
        EXPECT_GT(Run(capture, kRate), 0);
        return words;
    }

    QStringList Files(const QString &folder, const QString &pattern) const
    {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }
    QString Folder() const { return host.DataFolder(); }
    QString Temp() const { return host.DataFolder() + "Temp/"; }
    void ClearFolder()
    {
        for (const QString &f : Files(Folder(), "Soundwire_*"))
            QFile::remove(Folder() + f);
        for (const QString &f : Files(Temp(), "Soundwire*"))
            QFile::remove(Temp() + f);
    }
    static std::vector<int64_t> Signed(const std::vector<uint32_t> &words, int bits)
    {
        std::vector<int64_t> s;
        for (uint32_t w : words) {
            int64_t v = int64_t(w);
            if (bits < 64 && (v >> (bits - 1)) & 1)
                v -= int64_t(1) << bits;
            s.push_back(v);
        }
        return s;
    }
    Drawn Draw(int32_t height)
    {
        return DrawRow({0, 0, 400, height}, 0, m_end);
    }
    static std::vector<std::pair<int32_t, std::string>> Extremes(const Drawn &d)
    {
        std::vector<std::pair<int32_t, std::string>> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.push_back({t.first.y, t.second});
        return e;
    }

    int64_t m_end = 0;
};

TEST_F(SoundWireAudioTest, SampleFileHoldsTheLayoutAndEverySample)
{
    ClearFolder();
    PortSpec p;
    p.keepFiles = true;
    p.channels = 2;
    const auto sent = Send(p, {0x1234, 0xFFFF, 0x0001, 0x8000, 0x7FFF, 0xA5A5});
    ASSERT_EQ(Files(Folder(), "Soundwire_*.txt"), QStringList{"Soundwire_Bank0_Device2_DP5_0.txt"});
    QFile f(Folder() + "Soundwire_Bank0_Device2_DP5_0.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    const QList<QByteArray> head = {"[SOUNDWIREDATA]", "[AUDIOINFO.SAMPLERATE]", "48000", "[AUDIOINFO.BITCOUNT]", "16",
                                    "[AUDIOINFO.CHCOUNT]", "2", "[SOUNDWIREINFO.BANK]", "0", "[SOUNDWIREINFO.DEVICE]",
                                    "2", "[SOUNDWIREINFO.DP]", "5", "[SOUNDWIREINFO.ENABLECH]", "0,1,",
                                    "[SOUNDWIREINFO.SAMPLEINTERVAL]", "64", "[SOUNDWIREINFO.OFFSET1]", "0",
                                    "[SOUNDWIREINFO.OFFSET2]", "0", "[SOUNDWIREINFO.HSTART]", "1",
                                    "[SOUNDWIREINFO.HSTOP]", "1", "[SOUNDWIREINFO.BLOCKPACKMODE]", "0",
                                    "[SOUNDWIREINFO.PORTFLOWMODE]", "0", "[SOUNDWIREINFO.AUDIOFORMAT]", "PCM",
                                    "[SOUNDWIRE.DATA]"};
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(lines.mid(0, head.size()), head);
    EXPECT_EQ(lines.back(), "[ENDDATA]") << "the last line has no line end";
    std::vector<uint32_t> values;
    int64_t previous = -1;
    for (int i = head.size(); i + 1 < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split(',');
        ASSERT_EQ(cells.size(), 2) << lines[i].toStdString();
        const int64_t position = cells[0].toLongLong();
        EXPECT_GE(position, previous);
        previous = position;
        values.push_back(uint32_t(cells[1].toInt()));
    }
    EXPECT_EQ(values, sent);
    ClearFolder();
}

TEST_F(SoundWireAudioTest, FilesNumberFromZeroAgainUnlessKept)
{
    ClearFolder();
    PortSpec p;
    // Temporary files: in Temp/, deleted by the report, so the next decode starts again at 0.
    Send(p, {1, 2, 3});
    EXPECT_TRUE(Files(Temp(), "Soundwire_*.tmp").isEmpty());
    EXPECT_TRUE(Files(Folder(), "Soundwire_*.txt").isEmpty());
    host.SetWantReport(false);
    Send(p, {1, 2, 3});
    EXPECT_EQ(Files(Temp(), "Soundwire_*.tmp"), QStringList{"Soundwire_Bank0_Device2_DP5_0.tmp"})
        << "no report: the file stays until the next decode";
    Send(p, {1, 2, 3});
    EXPECT_EQ(Files(Temp(), "Soundwire_*.tmp"), QStringList{"Soundwire_Bank0_Device2_DP5_0.tmp"})
        << "the next decode removed the earlier file and numbered from 0";
    host.SetWantReport(true);
    p.keepFiles = true;
    Send(p, {1, 2, 3});
    Send(p, {1, 2, 3});
    Send(p, {1, 2, 3});
    EXPECT_EQ(Files(Folder(), "Soundwire_*.txt"),
              (QStringList{"Soundwire_Bank0_Device2_DP5_0.txt", "Soundwire_Bank0_Device2_DP5_1.txt",
                           "Soundwire_Bank0_Device2_DP5_2.txt"}));
    ClearFolder();
}

TEST_F(SoundWireAudioTest, WavFilesReadBackAsTheGeneratorsSamples)
{
    struct Case {
        int bits, channels;
        bool fullScale;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {16, 1, false, {0x1234, 0xFFFF, 0x0001, 0x8000, 0x7FFF, 0xA5A5}},
        {16, 2, false, {0x0100, 0xFF00, 0x7000, 0x9000}},
        {12, 2, false, {0x800, 0x7FF, 0x001, 0xFFF}},
        {24, 1, false, {0xFFFFFF, 0x123456, 0x800000, 0x7FFFFF}},
        {16, 1, true, {0x4000, 0xE000, 0x0000, 0x2000}},
    };
    for (const Case &c : cases) {
        ClearFolder();
        PortSpec p;
        p.wordLength = c.bits;
        p.channels = c.channels;
        p.saveWav = true;
        p.wavFullScale = c.fullScale;
        const auto sent = Send(p, c.words);
        const QStringList wavs = Files(Folder(), "Soundwire_Bank0_Device2_DP5_*.WAV");
        ASSERT_EQ(wavs.size(), 1) << c.bits;
        const QString path = Folder() + wavs[0];
        const auto header = WaveRead::Header(path);
        EXPECT_EQ(header.at("channels"), c.channels);
        EXPECT_EQ(header.at("rate"), 48000);
        EXPECT_EQ(header.at("bits"), c.bits <= 16 ? 16 : 24);
        int width = 0;
        const std::vector<int64_t> got = WaveRead::Samples(path, "frames", &width);
        std::vector<int64_t> want = Signed(sent, c.bits);
        if (c.fullScale) {
            int64_t peak = 0;
            for (int64_t v : want)
                peak = std::max(peak, std::abs(v));
            for (int64_t &v : want)
                v = int64_t(double(v) * (32767.0 / double(peak)));
        }
        EXPECT_EQ(got, want) << "all N samples, " << c.bits << " bits";
    }
    ClearFolder();
}

TEST_F(SoundWireAudioTest, PdmPortWavEqualsThePythonCicAtTheDefaultRates)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("plugins/dec_soundwire/tests/soundwire_pdm_model.py", {"300", "16", "0.5", "0.0005", "100"});
    ASSERT_TRUE(run.ok()) << run;
    std::vector<uint32_t> words;
    std::vector<int64_t> want;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.startsWith("words="))
            for (const QByteArray &v : line.mid(6).split(' '))
                words.push_back(v.toUInt(nullptr, 16));
        if (line.startsWith("samples="))
            for (const QByteArray &v : line.mid(8).split(' '))
                want.push_back(v.toLongLong());
    }
    ASSERT_EQ(words.size(), 300u);
    ASSERT_EQ(want.size(), 48u);
    ClearFolder();
    PortSpec p;
    p.format = 1;
    p.saveWav = true;
    const auto sent = Send(p, words);
    ASSERT_EQ(sent.size(), words.size());
    const QStringList wavs = Files(Folder(), "Soundwire_Bank0_Device2_DP5_*.WAV");
    ASSERT_EQ(wavs.size(), 1);
    int width = 0;
    EXPECT_EQ(WaveRead::Samples(Folder() + wavs[0], "frames", &width), want);
    EXPECT_EQ(width, 16);
    int64_t peak = 0;
    for (int64_t v : want)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 10000) << "scaled, not wrapped";
    ClearFolder();

    // The audio view of the same port: the converted samples as 16-bit values.
    p.saveWav = false;
    p.displayAudio = true;
    Send(p, words);
    ASSERT_EQ(host.Codes().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(host.Codes()[i], uint32_t(want[i]) & 0xFFFF) << i;
    EXPECT_EQ(host.Cfg().dwSettings[7], 16u << 24);
    ClearFolder();
}

TEST_F(SoundWireAudioTest, AudioViewScalesTwentyFourBitsToFullScale)
{
    ClearFolder();
    PortSpec p;
    p.wordLength = 24;
    p.displayAudio = true;
    p.fullScale = true;
    const auto sent = Send(p, {0x100000, 0xF00000, 0x080000, 0x000000});
    ASSERT_EQ(host.Codes().size(), sent.size());
    const std::vector<int64_t> s = Signed(sent, 24);
    int64_t peak = 0;
    for (int64_t v : s)
        peak = std::max(peak, std::abs(v));
    ASSERT_GT(peak, 0);
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(int32_t(host.Codes()[i]), int32_t(double(s[i]) * (8388607.0 / double(peak)))) << i;
    EXPECT_EQ(int32_t(host.Codes()[0]), 8388607);
    EXPECT_EQ(host.Cfg().dwSettings[7], 24u << 24);
    // Without full scale the raw words.
    p.fullScale = false;
    Send(p, {0x100000, 0xF00000, 0x080000, 0x000000});
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(host.Codes()[i], sent[i]);
    ClearFolder();
}

TEST_F(SoundWireAudioTest, DrawItQLanesGridLabelsAndRuler)
{
    ClearFolder();
    PortSpec p;
    p.displayAudio = true;
    p.channels = 2;
    std::vector<uint32_t> words;
    for (int i = 0; i < 48; ++i)
        words.push_back(uint32_t(i % 2 ? 0x1000 + i * 100 : 0xF000 - i * 50) & 0xFFFF);
    Send(p, words);
    ASSERT_FALSE(host.Codes().empty());
    {
        QFile param(Temp() + "SoundwireDrawWaveParam.tmp");
        ASSERT_TRUE(param.open(QIODevice::ReadOnly));
        const QByteArray text = param.readAll();
        EXPECT_TRUE(text.startsWith("[SOUNDWIREDATA]\n[AUDIOINFO.SAMPLERATE]\n48000\n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("[SOUNDWIREINFO.FULLSCALE]\n1.000000\n")) << text.toStdString();
    }
    EXPECT_EQ(Draw(59).rulers, 0);
    EXPECT_EQ(Draw(60).rulers, 1);

    // 160 high: audio area 130, two lanes of h = 130 / 2 - 4 = 61 at 2 and 63.
    const Drawn d = Draw(160);
    const int32_t h = 61;
    auto y = [&](int64_t v, int32_t top) { return top + int32_t((32767.0 - double(v)) * double(h - 2) / 65535.0); };
    std::vector<int32_t> grid;
    for (const JxG_DrawLine *l : d.lines)
        if (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2)
            grid.push_back(l->y1);
    std::vector<int32_t> want;
    for (int64_t level : {30000, 15000, 0, -15000, -30000})
        for (int32_t top : {2, 63})
            want.push_back(y(level, top));
    want.push_back(63);
    want.push_back(62);
    EXPECT_EQ(grid, want) << "grid levels in both lanes, then the lane separator";
    ASSERT_EQ(d.traces.size() >= 2, true);
    const auto e = Extremes(d);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].first, 0);
    EXPECT_EQ(e[0].second.rfind("Max: ", 0), 0u);
    EXPECT_NE(e[0].second.find("(CH0)"), std::string::npos);
    EXPECT_EQ(e[2].first, 63);
    EXPECT_NE(e[2].second.find("(CH1)"), std::string::npos);
    EXPECT_EQ(e[1].second.find("(CH"), std::string::npos) << "without full scale Min has no channel";

    // Lanes of 20 pixels or less: the second lane's Max is left out.
    const auto small = Extremes(Draw(48)); // no ruler: h = 48 / 2 - 4 = 20
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].first, 0);

    // The null block frees the items.
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(list.iCount, 0);
    ClearFolder();
}

TEST_F(SoundWireAudioTest, FullScaleFactorDividesTheShownValuesOnlyWithItsBit)
{
    ClearFolder();
    PortSpec p;
    p.displayAudio = true;
    p.fullScale = true;
    Send(p, {0x2000, 0xF000, 0x1000});
    // Factor 32767 / 8192: the shown maximum is the port's own value again.
    const auto e = Extremes(Draw(130));
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0].second, "Max: 8191(CH0)") << "32767 / (32767 / 8192), truncated";
    // The same records drawn with the bit cleared: shown as they are.
    host.Cfg().dwSettings[3] &= ~(1u << 16);
    const auto raw = Extremes(Draw(130));
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw[0].second, "Max: 32767(CH0)");
    // The drawn device and play length in the low bits change nothing.
    host.Cfg().dwSettings[3] |= 0x2F00;
    EXPECT_EQ(Extremes(Draw(130))[0].second, "Max: 32767(CH0)");
    ClearFolder();
}

TEST_F(SoundWireAudioTest, PlaybackPlaysTheDrawnPortCutToItsLength)
{
    ClearFolder();
    PortSpec p;
    p.displayAudio = true;
    p.playback = true;
    p.channels = 2;
    const auto sent = Send(p, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_EQ(PlayedCount(), 1);
    QByteArray image = Played(0);
    ASSERT_EQ(size_t(image.size()), 68 + sent.size() * 2) << "play length All: every sample";
    // At 1 Hz a sample lasts 1 s: three seconds keep three frames of two channels.
    p.audioRate = 1;
    p.playLength = 1;
    Send(p, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_EQ(PlayedCount(), 2);
    image = Played(1);
    ASSERT_EQ(image.size(), 68 + 6 * 2);
    EXPECT_EQ(uint8_t(image[68]), 1);
    EXPECT_EQ(uint8_t(image[68 + 10]), 6);
    EXPECT_TRUE(Files(Folder(), "Soundwire_*.WAV").isEmpty()) << "the playback file is deleted";
    ClearFolder();
}

TEST_F(SoundWireAudioTest, DrawItPaintsIntoAnImage)
{
    ClearFolder();
    PortSpec p;
    p.displayAudio = true;
    p.channels = 2;
    std::vector<uint32_t> words;
    for (int i = 0; i < 96; ++i)
        words.push_back(uint32_t(int(20000 * std::sin(i / 6.0 + (i % 2) * 1.5))) & 0xFFFF);
    Send(p, words);
    const PaintedRow painted = PaintRow(host, 600, 200, uint64_t(m_end), "JX_SOUNDWIRE_DRAWING_PNG");
    EXPECT_EQ(painted.answer, 1);
    EXPECT_GT(painted.lit, 500);
    ClearFolder();
}

// Bank 1, device 11, port 14 in a data folder named in UTF-8 with non-ASCII letters.
TEST_F(SoundWireAudioTest, WavNameCarriesBankDeviceAndPortInANonAsciiFolder)
{
    QTemporaryDir dir(QDir::tempPath() + QString::fromUtf8("/Prüfung_Ægir_XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    host.SetDataFolder(folder);
    PortSpec p;
    p.bank = 1;
    p.device = 11;
    p.port = 14;
    p.saveWav = true;
    Configure(p);
    // The manual port is bank 1's: the decode starts in bank 1.
    host.Cfg().dwSettings[0] |= 1u << 4;
    const std::vector<uint32_t> sent = {0x0102, 0x0304, 0x0506};
    std::vector<int> bits;
    for (uint32_t s : sent)
        for (int b = 15; b >= 0; --b)
            bits.push_back(int((s >> b) & 1));
    Writer w(10, 3);
    w.SyncFrame(48, 2);
    size_t next = 0;
    for (int k = 0; k < 2; ++k)
        w.Frame(48, 2, ControlWord(), [&](int, int c) { return c == 1 && k >= 1 && next < bits.size() ? bits[next++] : 0; });
    const Capture capture = w.Finish();
    ASSERT_GT(Run(capture, kRate), 0);
    const QStringList wavs = Files(folder, "*.WAV");
    ASSERT_EQ(wavs.size(), 1);
    EXPECT_TRUE(wavs[0].startsWith("Soundwire_Bank1_Device11_DP14_")) << wavs[0].toStdString();
    EXPECT_EQ(WaveRead::Samples(folder + wavs[0]), Signed(sent, 16));
}

// A port the bus configures itself: its registers for both banks written first, then a broadcast
// frame-control write switches to bank 0 (sample interval 32) and a second one to bank 1 (64):
// one WAV file for each stretch, each with the samples sent in it.
TEST_F(SoundWireAudioTest, SampleIntervalChangeAtABankSwitchGivesTwoWavFiles)
{
    ClearFolder();
    PortSpec p;
    p.saveWav = true;
    p.keepFiles = true;
    Configure(p);
    // No manual channel: only the bus's own port carries samples.
    host.Cfg().dwSettings[6] = 0;
    host.Cfg().dwSettings[5] = 0;
    Writer w(10, 3);
    w.SyncFrame(48, 2);
    auto write = [&](uint32_t device, uint32_t address, uint32_t data,
                     const std::function<int(int, int)> &payload = nullptr) {
        ControlWord cw;
        cw.opcode = 3;
        cw.devAddr = device;
        cw.regAddr = address;
        cw.regData = data;
        w.Frame(48, 2, cw, payload);
    };
    w.Frame(48, 2, ControlWord());
    write(2, 0x0503, 15);   // 16-bit words
    write(2, 0x0520, 1);    // bank 0: channel 0
    write(2, 0x0522, 31);   // interval 32
    write(2, 0x0523, 0);
    write(2, 0x0526, 0x11); // column 1
    write(2, 0x0530, 1);    // bank 1: channel 0
    write(2, 0x0532, 63);   // interval 64
    write(2, 0x0533, 0);
    write(2, 0x0536, 0x11);
    write(15, 0x0060, 0); // bank 0 active, 48 x 2

    // Bank 0: three words a frame, four frames and the switching frame.
    std::vector<uint32_t> first, second;
    std::vector<int> bits;
    auto stream = [&](std::vector<uint32_t> &into, uint32_t word, int gap) {
        into.push_back(word);
        for (int b = 15; b >= 0; --b)
            bits.push_back(int((word >> b) & 1));
        bits.insert(bits.end(), size_t(gap), 0);
    };
    for (uint32_t i = 0; i < 15; ++i)
        stream(first, 0x1000 + i * 0x111, 0);
    size_t next = 0;
    auto payload = [&](int, int c) { return c == 1 && next < bits.size() ? bits[next++] : 0; };
    for (int k = 0; k < 4; ++k)
        w.Frame(48, 2, ControlWord(), payload);
    write(15, 0x0070, 0, payload); // bank 1 active
    ASSERT_EQ(next, bits.size());
    // Bank 1: one word in every 32 payload bits; six groups in four frames.
    bits.clear();
    next = 0;
    for (uint32_t i = 0; i < 6; ++i)
        stream(second, 0x8000 | i * 0x321, 16);
    for (int k = 0; k < 4; ++k)
        w.Frame(48, 2, ControlWord(), payload);
    ASSERT_EQ(next, bits.size());
    const Capture capture = w.Finish();
    ASSERT_GT(Run(capture, kRate), 0);

    EXPECT_EQ(Files(Folder(), "Soundwire_*.txt"),
              (QStringList{"Soundwire_Bank0_Device2_DP5_0.txt", "Soundwire_Bank1_Device2_DP5_0.txt"}));
    const QStringList wavs = Files(Folder(), "Soundwire_*.WAV");
    ASSERT_EQ(wavs.size(), 2);
    std::vector<std::vector<int64_t>> got;
    for (const QString &f : wavs)
        got.push_back(WaveRead::Samples(Folder() + f));
    // The names differ only in their stamp; the first written holds bank 0's stretch.
    if (got[0].size() != first.size())
        std::swap(got[0], got[1]);
    EXPECT_EQ(got[0], Signed(first, 16));
    EXPECT_EQ(got[1], Signed(second, 16));
    ClearFolder();
}

// The sample interval takes both sample-control bytes: a port whose SampleCtrl1 alone was
// written gets its interval at the bank switch (the high byte still 0), and a SampleCtrl1
// written alone while the bank runs leaves the running interval as it was.
TEST_F(SoundWireAudioTest, SampleCtrl1AloneChangesNothingUntilTheBankSwitch)
{
    ClearFolder();
    PortSpec p;
    p.saveWav = true;
    p.keepFiles = true;
    Configure(p);
    host.Cfg().dwSettings[6] = 0;
    host.Cfg().dwSettings[5] = 0;
    Writer w(10, 3);
    w.SyncFrame(48, 2);
    std::vector<int> bits;
    size_t next = 0;
    auto payload = [&](int, int c) { return c == 1 && next < bits.size() ? bits[next++] : 0; };
    auto write = [&](uint32_t device, uint32_t address, uint32_t data, bool carries) {
        ControlWord cw;
        cw.opcode = 3;
        cw.devAddr = device;
        cw.regAddr = address;
        cw.regData = data;
        w.Frame(48, 2, cw, carries ? std::function<int(int, int)>(payload) : nullptr);
    };
    w.Frame(48, 2, ControlWord());
    write(2, 0x0503, 15, false);   // 16-bit words
    write(2, 0x0520, 1, false);    // bank 0: channel 0
    write(2, 0x0522, 31, false);   // interval low byte only: 32 with the high byte 0
    write(2, 0x0526, 0x11, false); // column 1
    write(15, 0x0060, 0, false);   // bank 0 active, 48 x 2
    std::vector<uint32_t> sent;
    for (uint32_t i = 0; i < 21; ++i) {
        const uint32_t word = 0x0400 + i * 0x0123;
        sent.push_back(word);
        for (int b = 15; b >= 0; --b)
            bits.push_back(int((word >> b) & 1));
    }
    for (int k = 0; k < 4; ++k)
        w.Frame(48, 2, ControlWord(), payload);
    write(2, 0x0522, 63, true); // would be 64 with SampleCtrl2: the running port keeps 32
    for (int k = 0; k < 2; ++k)
        w.Frame(48, 2, ControlWord(), payload);
    ASSERT_EQ(next, bits.size());
    const Capture capture = w.Finish();
    ASSERT_GT(Run(capture, kRate), 0);

    const QStringList wavs = Files(Folder(), "Soundwire_*.WAV");
    ASSERT_EQ(wavs.size(), 1);
    EXPECT_TRUE(wavs[0].startsWith("Soundwire_Bank0_Device2_DP5_")) << wavs[0].toStdString();
    EXPECT_EQ(WaveRead::Samples(Folder() + wavs[0]), Signed(sent, 16));
    ClearFolder();
}

// The sample files and the WAV file on a disk with room for a few hundred bytes: the files are cut
// and the decode still gives all its records.
TEST_F(SoundWireAudioTest, AFullDiskCutsTheFilesButNotTheDecode)
{
    PortSpec p;
    p.channels = 2;
    p.keepFiles = true;
    p.saveWav = true;
    std::vector<uint32_t> words;
    for (uint32_t k = 0; k < 600; ++k)
        words.push_back(k * 97 & 0xFFFF);
    Send(p, words);
    const size_t records = host.Codes().size();
    ASSERT_GT(records, 100u);
    ClearFolder();
    jxtest::FullDiskOptions options;
    options.room = 512;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &) {},
        [&](const std::string &folder) {
            host.SetDataFolder(QString::fromStdString(folder) + QLatin1Char('/'));
            Send(p, words);
            return std::to_string(host.Codes().size());
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, std::to_string(records));
    uint64_t written = 0;
    for (const auto &file : run.after)
        written += file.second.size();
    EXPECT_LE(written, 4096u) << "the files stop where the disk is full";
}
