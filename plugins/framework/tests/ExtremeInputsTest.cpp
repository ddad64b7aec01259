// Every shipped plug-in, loaded as a host loads it, on values at the ends of their ranges: cursors
// and host ranges outside the capture, and sample rates from 1 to the largest. A decode keeps
// its records inside the capture and computes nothing that overflows (the sanitizer pass of the
// suite runs these too).
#include "testing/decodehost/DecodeHost.h"

#include "common/plugin/PluginGraphics.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

struct PluginRow {
    const char *plugin;
    int word;          // settings word of the range selection
    int fromShift;     // its "from" selector (4 bits), 2 = cursor A
    int toShift;       // its "to" selector (4 bits), 3 = cursor B
    void (*setup)(_PLUGINCFG *) = nullptr; // settings beyond the defaults
    const char *caseName = nullptr;        // the case's name when a plug-in has two rows
    bool reversedIsEmpty = false; // a To cursor before the From cursor decodes nothing (the template plug-ins)
    // The plug-in's hooks build in place of the shipped one, for a plug-in that pauses after a
    // decode: its pause then runs on a recording clock, and no row waits for real.
    const char *hooks = nullptr;
    // What the host holds beyond the block (files in its data folder, its label table).
    void (*hostSetup)(DecodeHost &) = nullptr;
    // A plug-in that makes no records and shows its decode as a figure drawn through DrawItQ (the
    // X-Y view): the cases check that its decodes return no records and compare, in place of
    // records, the figures drawn after them, each freed again by the null call.
    bool drawsFigure = false;
};

// The sensor decoder takes its range from word 0 only once the dialog confirmed word 1.
void htSensorConfirmed(_PLUGINCFG *cfg)
{
    cfg->dwSettings[1] |= 0x01000000;
}

// SSI's default Normal transmit keeps no records of this capture's frames of any length: the
// receive side of Network frames keeps them all.
void ssiNetworkReceive(_PLUGINCFG *cfg) { cfg->wDecoderFlags = 1 | 2 | 4; }

// IrDA decodes nothing by default at 1 MS/s: its SIR layer at 9600 bit/s.
void irdaSir(_PLUGINCFG *cfg)
{
    cfg->dwSettings[2] = 1;
    cfg->dwSettings[3] = 9600;
}

// The serial flash's short frames of this capture hold too few clocks for a byte on one lane:
// four lanes at double rate ("Startup in QPI/Quad SPI mode", "Startup in DTR mode") take a byte
// in two clock changes.
void sflashQuadDtr(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags |= 0x2;
    cfg->dwSettings[1] |= 0x100;
}

// CAN decodes two oscilloscope channels by default: the capture's line 0 read as CAN_L(Rx) at a
// fixed 50 kbit/s (a bit time of 20 samples at 1 MS/s), so that the bit time follows the rate.
void canRx(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = uint16_t((cfg->wDecoderFlags & ~0xEu) | 2u << 1);
    cfg->iChannelMap[0] = 0;
    cfg->dwSettings[0] = (cfg->dwSettings[0] & ~(0xFFFu << 16)) | 50u << 16;
}

// PDM's DefaultSettings leaves the block unconfigured, and a decode of such a block takes its
// own fallback words (which choose the whole buffer): the stored words hold once it is valid.
void pdmConfigured(_PLUGINCFG *cfg) { cfg->wDecoderFlags |= 1; }

// S/PDIF plays what it decoded by default: the rows decode without the sound player.
void spdifSilent(_PLUGINCFG *cfg) { cfg->wDecoderFlags &= uint16_t(~0x100); }

// SWIM's DefaultSettings writes nothing, so its line is channel 0, whose long pulses make one-bit
// frames that carry nothing: channel 1, changing every few samples, makes frames of every length.
void swimOnChannel1(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 1;
    cfg->iChannelMap[1] = 0;
}

// J1850 in PWM: the method bit and the PWM timing words (ns).
void j1850Pwm(_PLUGINCFG *cfg)
{
    static const uint32_t timing[9] = {8000, 16000, 24000, 48000, 72000, 96000, 32000, 40000, 120000};
    cfg->dwSettings[1] |= 0x200;
    for (int k = 0; k < 9; ++k)
        cfg->dwSettings[3 + k] = timing[k];
}

// FlexRay on RxD from line 1, whose short runs hold TSS, FSS and BSS shapes at 1 Mbit/s (a bit
// a sample at 1 MS/s): with the rate detected, or fixed at 1 Mbit/s.
void flexRayDetected(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 1;
}
void flexRayFixed(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = uint16_t(0x1 | 2 << 1);
    cfg->dwSettings[0] = 100u << 16;
    cfg->iChannelMap[0] = 1;
}

// The math channel evaluates an item of its configure file over the host's labels: A (lines 0, 1)
// + B (lines 2, 3).
void mathFromList(_PLUGINCFG *cfg) { cfg->wDecoderFlags = 0x29; }
void mathFileAndLabels(DecodeHost &host)
{
    QFile file(QDir(host.DataFolder()).filePath("JxMath.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("-2147483648\n536870913\n268435457\n134217728\n4\n#t\n1\nA + B\n0\n67108864\n1073741824\n");
    std::vector<char> table(256 * 112, '\0');
    for (size_t k = 0; k < 4; ++k) {
        char *entry = table.data() + 112 * k;
        entry[0] = char(k);
        entry[12] = k < 2 ? 'A' : 'B';
        const int32_t kind = k % 2 == 0 ? 2 : 9999;
        std::memcpy(entry + 88, &kind, sizeof kind);
    }
    host.SetLabelTable(QByteArray(table.data(), int(table.size())));
}

// The bus text plug-in decodes nothing without its table: group 1 over the busy lines 0-3 with
// a gap of 2 samples at 1 MS/s.
void busTextTable(DecodeHost &host)
{
    QFile f(QDir(host.DataFolder()).filePath("CvtBusTab.txt"));
    if (f.open(QIODevice::WriteOnly))
        f.write("[Ch_1]\n0,1,2,3,\n[Gap Time_1]\n2us,\n[Para_1]\n1,One,1\n");
}

// The X-Y view with 4 bits an axis: X is the busy lines 0-3 as a signed value (line 3 its sign),
// Y the idle lines 4-7. It draws the whole capture whatever the cursors say, so its range
// selector goes into word 2, which it does not read.
void xyFourBits(_PLUGINCFG *cfg) { cfg->dwSettings[0] = (cfg->dwSettings[0] & ~0xFFu) | 4u; }

// Four channels changing at pseudo-random times, channel 0 in pulses a bit time (104 samples)
// apart: every decoder finds edges, and some of them frames, in it.
Capture busyCapture()
{
    std::vector<LevelChange> changes;
    uint64_t x = 0x9E3779B97F4A7C15ull;
    bool level[4] = {};
    for (int64_t t = 5; t < 20000;) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int32_t channel = int32_t(1 + x % 3);
        level[channel] = !level[channel];
        changes.push_back({t, channel, level[channel]});
        t += 1 + int64_t((x >> 8) % 40);
    }
    for (int64_t t = 40; t < 20000; t += 104 * int64_t(1 + (t * 7919) % 3)) {
        changes.push_back({t, 0, true});
        changes.push_back({t + 20, 0, false});
    }
    return Capture::FromLevels(changes, 20010);
}

class ExtremeInputs : public ::testing::TestWithParam<PluginRow>
{
protected:
    void SetUp() override
    {
        m_capture = busyCapture();
        const QString path = GetParam().hooks ? QStringLiteral(JX_DECODE_HOOKS_DIR "/") + GetParam().hooks
                                              : DecodeHost::PluginPath(GetParam().plugin);
        ASSERT_TRUE(host.Load(path)) << host.Error().toStdString();
        if (GetParam().hooks) {
            auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestPauseRecord"));
            ASSERT_NE(record, nullptr);
            record(1);
        }
        host.SetCapture(&m_capture, 1000000);
        ASSERT_TRUE(host.DefaultSettings());
        if (GetParam().setup)
            GetParam().setup(&host.Cfg());
        if (GetParam().hostSetup)
            GetParam().hostSetup(host);
    }

    // The range from cursor A to cursor B.
    void RangeFromCursors(int64_t a, int64_t b)
    {
        const PluginRow &row = GetParam();
        uint32_t &w = host.Cfg().dwSettings[row.word];
        w = (w & ~(0xFu << row.fromShift) & ~(0xFu << row.toShift)) | 2u << row.fromShift | 3u << row.toShift;
        host.Cfg().i64Marks[2] = a;
        host.Cfg().i64Marks[3] = b;
    }

    std::vector<std::pair<uint32_t, int64_t>> Decode()
    {
        host.Analysis();
        std::vector<std::pair<uint32_t, int64_t>> records;
        for (size_t i = 0; i < host.Codes().size(); ++i)
            records.emplace_back(host.Codes()[i], host.Positions()[i]);
        return records;
    }

    // The figure a drawing row's plug-in draws through DrawItQ after the last decode, item by item
    // (type, then its pen colour, line ends or points); none for the other rows. The null call
    // that follows must free every item it appended.
    std::vector<std::vector<int64_t>> Figure()
    {
        std::vector<std::vector<int64_t>> figure;
        if (!GetParam().drawsFigure)
            return figure;
        GraphicsList list;
        list.Construct();
        const PluginRect rect{0, 0, 200, 200};
        host.Bind().DrawItQ(&host.Cfg(), &list, &rect, 0, uint64_t(m_capture.End()), 0);
        for (int32_t i = 0; i < std::clamp(list.iCount, 0, kGraphicsMaxItems); ++i) {
            const JxG_Object *item = list.ppItems[i];
            std::vector<int64_t> drawn{item->iType};
            if (item->iType == kJxGSelectPen && item->pSub)
                drawn.push_back(static_cast<const JxG_CPen *>(item->pSub)->crColor);
            if (item->iType == kJxGDrawLine) {
                const auto *line = static_cast<const JxG_DrawLine *>(item);
                drawn.insert(drawn.end(), {line->x1, line->y1, line->x2, line->y2});
            }
            if (item->iType == kJxGPolyline) {
                const auto *polyline = static_cast<const JxG_Polyline *>(item);
                for (int32_t k = 0; k < polyline->iCount; ++k)
                    drawn.insert(drawn.end(), {polyline->pPoints[k].x, polyline->pPoints[k].y});
            }
            figure.push_back(std::move(drawn));
        }
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        EXPECT_EQ(list.iCount, 0) << "items left after the null call";
        list.Destroy();
        return figure;
    }

    // A figure that holds its two axes and at least one point.
    static bool HoldsPoints(const std::vector<std::vector<int64_t>> &figure)
    {
        const auto lines = std::count_if(figure.begin(), figure.end(),
                                         [](const std::vector<int64_t> &item) { return item[0] == kJxGDrawLine; });
        const bool points = std::any_of(figure.begin(), figure.end(), [](const std::vector<int64_t> &item) {
            return item[0] == kJxGPolyline && item.size() > 1;
        });
        return lines == 2 && points;
    }

    // Every record lies in the capture.
    ::testing::AssertionResult InsideTheCapture(const std::vector<std::pair<uint32_t, int64_t>> &records) const
    {
        for (const auto &r : records)
            if (r.second < 0 || r.second > m_capture.End())
                return ::testing::AssertionFailure() << "record " << std::hex << r.first << std::dec << " at "
                                                     << r.second << ", the capture ends at " << m_capture.End();
        return ::testing::AssertionSuccess();
    }

    DecodeHost host;
    Capture m_capture;
};

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

} // namespace

TEST_P(ExtremeInputs, CursorsOutsideTheCaptureDecodeAsItsEnds)
{
    RangeFromCursors(0, m_capture.End());
    const auto whole = Decode();
    const auto wholeFigure = Figure();
    if (GetParam().drawsFigure) {
        ASSERT_TRUE(whole.empty());
        ASSERT_TRUE(HoldsPoints(wholeFigure));
    } else {
        ASSERT_FALSE(whole.empty());
    }
    for (const auto &outside : {std::pair<int64_t, int64_t>{kMin, kMax}, {-1, m_capture.End() + 1}, {kMax, kMin}}) {
        RangeFromCursors(outside.first, outside.second);
        const auto records = Decode();
        EXPECT_TRUE(InsideTheCapture(records)) << "cursors at " << outside.first << " and " << outside.second;
        EXPECT_EQ(Figure(), wholeFigure) << "cursors at " << outside.first << " and " << outside.second;
        if (GetParam().reversedIsEmpty && outside.first > outside.second)
            EXPECT_TRUE(records.empty()) << "cursors at " << outside.first << " and " << outside.second;
        else
            EXPECT_EQ(records, whole) << "cursors at " << outside.first << " and " << outside.second;
    }
}

// The host's own range (offsets 184 and 192, 0 = capture end) is read inside the capture too: a
// first sample outside it as its nearest end, a last sample of 0 or below as the capture end.
TEST_P(ExtremeInputs, HostRangesOutsideTheCaptureDecodeAsTheirPartInIt)
{
    const int64_t end = m_capture.End();
    struct Range {
        int64_t first, last;      // as the host gives them
        int64_t inFirst, inLast;  // what of the capture they cover
    };
    const Range ranges[] = {{kMin, kMin, 0, 0},           {kMax, kMax, end, end},  {kMin + 1, kMax, 0, 0},
                            {-5, -7, 0, 0},               {end / 2, kMin, end / 2, 0}, {kMax - 1, 3, end, 3},
                            {end + 1, end + 1, end, end}};
    for (const Range &r : ranges) {
        host.Cfg().i64First = r.inFirst;
        host.Cfg().i64Last = r.inLast;
        const auto inside = Decode();
        const auto insideFigure = Figure();
        host.Cfg().i64First = r.first;
        host.Cfg().i64Last = r.last;
        EXPECT_EQ(Decode(), inside) << "host range " << r.first << ".." << r.last;
        EXPECT_EQ(Figure(), insideFigure) << "host range " << r.first << ".." << r.last;
    }
}

// A capture end (offset 96) below 0 names no sample: the decode is that of a capture ending at 0.
TEST_P(ExtremeInputs, ACaptureEndBelowZeroIsItsFirstSample)
{
    host.Cfg().i64Marks[0] = 0;
    const auto first = Decode();
    const auto firstFigure = Figure();
    for (int64_t end : {int64_t(-1), kMin}) {
        host.Cfg().i64Marks[0] = end;
        EXPECT_EQ(Decode(), first) << "capture end " << end;
        EXPECT_EQ(Figure(), firstFigure) << "capture end " << end;
    }
}

TEST_P(ExtremeInputs, AnySampleRateKeepsRecordsInTheCapture)
{
    if (GetParam().drawsFigure)
        Decode();
    const auto atTheCaptureRate = Figure();
    for (uint64_t rate : {uint64_t(1), uint64_t(2), uint64_t(4294967296ull), uint64_t(1) << 63,
                          uint64_t(1000000000000000000ull), std::numeric_limits<uint64_t>::max()}) {
        host.SetCapture(&m_capture, rate);
        EXPECT_TRUE(InsideTheCapture(Decode())) << "at " << rate << " samples/s";
        // A figure is drawn from the sample words alone, whatever their rate.
        EXPECT_EQ(Figure(), atTheCaptureRate) << "at " << rate << " samples/s";
    }
}

// The HD Audio link in the SDO direction, SYNC and BCLK on two of the random channels: SYNC read
// at BCLK's edges gives stream-tag patterns (and now and then a frame sync).
void hdaudioSdo(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 3;
    cfg->iChannelMap[0] = 2;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 3;
}

// ISELED counts bits of 500 ns, which 1 MS/s cannot tell: the busy capture at 100 MS/s.
void iseledRate(_PLUGINCFG *cfg)
{
    cfg->u64SampleRate = 100000000;
}

// 8b/10b at an entered rate: 1 Mbit/s, a bit a sample at 1 MS/s, and no bit at all at the
// lowest rates (each run then rounds to at least one bit).
void manchesterBus(_PLUGINCFG *cfg)
{
    cfg->dwSettings[1] = 0x43; // IEEE Manchester in bytes, the measured unit
}

void fixedMiller(_PLUGINCFG *cfg)
{
    cfg->dwSettings[1] = 0x86; // Miller at the entered rate
    cfg->dwSettings[2] = 1000000;
}

void hdb3Fixed(_PLUGINCFG *cfg)
{
    cfg->dwSettings[1] = 0x107; // HDB3 at the entered rate
    cfg->dwSettings[2] = 1000000;
}

void fixed8b10b(_PLUGINCFG *cfg)
{
    cfg->dwSettings[0] &= ~0x400u;
    cfg->dwSettings[3] = 1000000;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExtremeInputs,
                         ::testing::Values(PluginRow{"dec_i2c", 0, 0, 4}, PluginRow{"dec_spi", 0, 0, 4},
                                           PluginRow{"dec_uart", 1, 8, 12}, PluginRow{"dec_hdlc", 0, 20, 16},
                                           PluginRow{"dec_modbus", 1, 8, 12}, PluginRow{"dec_iolink", 0, 28, 24},
                                           PluginRow{"dec_irda", 0, 0, 4, irdaSir}, PluginRow{"dec_microwire", 0, 0, 4},
                                           PluginRow{"dec_3wire", 0, 0, 4}, PluginRow{"dec_usb_pd", 0, 0, 4},
                                           PluginRow{"dec_jtag", 0, 0, 4}, PluginRow{"dec_swd", 0, 0, 4}, PluginRow{"dec_serirq", 0, 0, 4},
                                           PluginRow{"dec_hid_i2c", 0, 0, 4}, PluginRow{"dec_hid_spi", 0, 0, 4},
                                           PluginRow{"dec_usb", 0, 16, 20}, PluginRow{"dec_mc_swi", 0, 16, 20},
                                           PluginRow{"dec_unio", 0, 0, 4}, PluginRow{"dec_espi", 0, 0, 4},
                                           PluginRow{"dec_mii", 1, 24, 28}, PluginRow{"dec_csi_lp", 1, 0, 4},
                                           PluginRow{"dec_dsi_lp", 1, 0, 4}, PluginRow{"dec_cec", 1, 0, 4},
                                           PluginRow{"dec_cbus", 0, 0, 4},
                                           PluginRow{"dec_dpaux", 0, 0, 4}, PluginRow{"dec_edid", 0, 0, 4},
                                           PluginRow{"dec_smbus", 0, 0, 4},
                                           PluginRow{"dec_i80", 0, 0, 4},
                                           PluginRow{"dec_i3c", 0, 0, 4},
                                           PluginRow{"dec_pmbus", 0, 0, 4},
                                           PluginRow{"dec_avs", 0, 16, 20},
                                           PluginRow{"dec_duz3", 0, 0, 4}, PluginRow{"dec_svi2", 0, 0, 4},
                                           PluginRow{"dec_mctp_i3c", 0, 0, 4},
                                           PluginRow{"dec_sflash", 0, 0, 4, sflashQuadDtr},
                                           PluginRow{"dec_rffe", 0, 0, 4}, PluginRow{"dec_spmi", 0, 0, 4},
                                           PluginRow{"dec_i2s", 0, 8, 12},
                                           PluginRow{"dec_pdm", 0, 12, 16, pdmConfigured},
                                           PluginRow{"dec_pcm", 0, 16, 20},
                                           PluginRow{"dec_m_pesti", 1, 8, 12}, PluginRow{"dec_lcd1602", 0, 0, 4},
                                           PluginRow{"dec_st7669", 0, 0, 4},
                                           PluginRow{"dec_lin", 0, 0, 4},
                                           PluginRow{"dec_qspi", 0, 16, 20},
                                           PluginRow{"dec_mmc", 3, 0, 4},
                                           PluginRow{"dec_can", 0, 0, 4, canRx},
                                           PluginRow{"dec_smi", 0, 0, 4},
                                           PluginRow{"dec_swim", 0, 0, 4, swimOnChannel1},
                                           PluginRow{"dec_swp", 0, 0, 4},
                                           PluginRow{"dec_bss", 1, 0, 4},
                                           PluginRow{"dec_bsd", 0, 0, 4},
                                           PluginRow{"dec_qi", 1, 0, 4},
                                           PluginRow{"dec_ulpi", 0, 4, 0},
                                           PluginRow{"dec_i2ceeprom", 0, 0, 4},
                                           PluginRow{"dec_spi_nand", 1, 0, 4},
                                           PluginRow{"dec_j1850", 1, 0, 4}, PluginRow{"dec_j1850", 1, 0, 4, j1850Pwm, "dec_j1850_pwm"},
                                           PluginRow{"dec_flexray", 0, 0, 4, flexRayDetected}, PluginRow{"dec_flexray", 0, 0, 4, flexRayFixed, "dec_flexray_fixed"},
                                           PluginRow{"dec_7segment", 1, 0, 4}, PluginRow{"dec_wiegand", 0, 0, 4},
                                           PluginRow{"dec_sgpio", 0, 0, 4}, PluginRow{"dec_ps2", 0, 8, 12},
                                           PluginRow{"dec_sdio", 0, 0, 4},
                                           PluginRow{"dec_rt_swi", 0, 8, 12},
                                           PluginRow{"dec_digitalled", 0, 8, 12, iseledRate},
                                           PluginRow{"dec_dmx512", 0, 0, 4},
                                           PluginRow{"dec_dali", 0, 8, 12},
                                           PluginRow{"dec_ledctrl", 0, 8, 12},
                                           PluginRow{"dec_miniled", 0, 0, 4},
                                           PluginRow{"dec_mbus", 0, 0, 4},
                                           PluginRow{"dec_profibus", 0, 0, 4},
                                           PluginRow{"dec_psi5", 0, 0, 4, nullptr, nullptr, true},
                                           PluginRow{"dec_sent", 0, 0, 4, nullptr, nullptr, true},
                                           PluginRow{"dec_cxpi", 0, 0, 4, nullptr, nullptr, true},
                                           PluginRow{"dec_sbchannel", 0, 0, 4},
                                           PluginRow{"dec_ufcs", 0, 0, 4},
                                           PluginRow{"dec_adc", 2, 0, 4, nullptr, nullptr, false, "dec_adc_hooks.so"},
                                           PluginRow{"dec_soundwire", 0, 16, 20},
                                           PluginRow{"dec_tdm", 0, 16, 24},
                      PluginRow{"dec_8b10b", 0, 0, 4},
                      PluginRow{"dec_8b10b", 0, 0, 4, fixed8b10b, "dec_8b10b_fixed"},
                      PluginRow{"dec_ist", 0, 8, 12},
                      PluginRow{"dec_linedecode", 0, 0, 4},
                      PluginRow{"dec_linedecode", 0, 0, 4, manchesterBus, "dec_linedecode_manchester_bus"},
                      PluginRow{"dec_linedecode", 0, 0, 4, fixedMiller, "dec_linedecode_miller_fixed"},
                      PluginRow{"dec_lineencode", 0, 0, 4},
                      PluginRow{"dec_lineencode", 0, 0, 4, hdb3Fixed, "dec_lineencode_hdb3_fixed"},
                      PluginRow{"dec_spdif", 0, 0, 4, spdifSilent},
                      PluginRow{"dec_codec_ssi", 0, 16, 20},
                      PluginRow{"dec_hdaudio", 0, 0, 4, hdaudioSdo, nullptr, true},
                      PluginRow{"dec_hdq", 0, 0, 4},
                      PluginRow{"dec_sdq", 0, 16, 20},
                      PluginRow{"dec_htsensor", 0, 24, 28, htSensorConfirmed},
                      PluginRow{"dec_biss", 0, 0, 4},
                      PluginRow{"dec_ssi", 0, 0, 4, ssiNetworkReceive},
                      PluginRow{"dec_qei", 0, 0, 4},
                      PluginRow{"dec_pwm", 0, 0, 4},
                      PluginRow{"dec_accmeter", 0, 0, 4},
                      PluginRow{"dec_math", 0, 0, 4, mathFromList, nullptr, false, nullptr, mathFileAndLabels},
                      PluginRow{"dec_i2c_table", 0, 20, 16},
                      PluginRow{"dec_text_table", 0, 16, 20, nullptr, nullptr, false, nullptr, busTextTable},
                      PluginRow{"dec_xy", 2, 0, 4, xyFourBits, nullptr, false, nullptr, nullptr, true}),
                         [](const ::testing::TestParamInfo<PluginRow> &info) {
                             return std::string(info.param.caseName ? info.param.caseName : info.param.plugin);
                         });

// The bit scale UART writes for the host (offset 252, samples per bit) stays at its largest value
// when the sample rate makes more of them than the word holds.
TEST(ExtremeRates, UartBitScaleStaysInItsWord)
{
    const Capture capture = busyCapture();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_uart"))) << host.Error().toStdString();
    host.SetCapture(&capture, 1000000000000000ull); // 10^15 samples/s at the default 9600 bit/s
    ASSERT_TRUE(host.DefaultSettings());
    host.Analysis();
    EXPECT_EQ(host.Cfg().dwHostWord252, 0x7FFFFFFFu);
}

// HDLC's run decoder takes its bit period from 104 x the sample rate: from 2^63 / 104 samples/s on
// that product needs more than 64 bits, and the period is still as long as the rate says.
TEST(ExtremeRates, HdlcBitPeriodOfTheFastestRates)
{
    const Capture capture = busyCapture();
    auto decode = [&](uint64_t rate) {
        DecodeHost host;
        EXPECT_TRUE(host.Load(DecodeHost::PluginPath("dec_hdlc"))) << host.Error().toStdString();
        host.SetCapture(&capture, rate);
        EXPECT_TRUE(host.DefaultSettings());
        host.Analysis();
        return std::make_pair(host.Codes(), host.Positions());
    };
    // Either period is longer than the capture: the runs decode alike.
    EXPECT_EQ(decode(100000000000000000ull), decode(80000000000000000ull));
}
