// What the MIPI SPMI test's tests share: settings with every check enabled, a control panel of
// two channels, an acquisition record over two lines of 16-bit millivolt samples, and a
// generator of SPMI bus traffic as analog lines (SCLK, SDATA) with linear edges whose geometry
// it records for the Python model.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"

#include <QByteArray>
#include <QStandardItemModel>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace spmitest {

// Limit block offsets.
constexpr int kFreqMinOff = 16, kFreqMaxOff = 17, kFreqEnabled = 18;
constexpr int kTimeMinOff = 136, kTimeMaxOff = 140, kTimeEnabled = 144;
constexpr int kVoltMinOff = 184, kVoltMaxOff = 185, kVoltEnabled = 186;

// The text of a model cell; empty for a cell without item.
inline QString Cell(QStandardItemModel *model, int row, int column)
{
    QStandardItem *item = model->item(row, column);
    return item ? item->text() : QString();
}

// Settings of a two-line SPMI run at `vddUv`, every check enabled without limits.
inline std::unique_ptr<EV_SETTINGS> Settings(int64_t vddUv = 1800000)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    for (EV_SETTINGS_LINE &line : s->lines)
        line = EV_SETTINGS_LINE{};
    s->iBusType = 7;
    s->iLineCount = 2;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    s->lines[0].ucProbeAtten = 1;
    s->lines[1].ucProbeAtten = 1;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    uint8_t *b = s->limitBlock;
    b[kFreqMinOff] = b[kFreqMaxOff] = b[kFreqEnabled] = 1;
    qToLittleEndian<uint32_t>(0x7F, b + kTimeMinOff);
    qToLittleEndian<uint32_t>(0x7F, b + kTimeMaxOff);
    qToLittleEndian<uint32_t>(0x7F, b + kTimeEnabled);
    b[kVoltMinOff] = b[kVoltMaxOff] = b[kVoltEnabled] = 3;
    qToLittleEndian<int64_t>(vddUv, s->busBlockA);
    return s;
}

// The bus block's address filter and test-signal mask, with the tag that makes them count.
inline void SetFilter(EV_SETTINGS &s, uint8_t on, uint16_t value, uint8_t type, uint8_t signalMask = 3)
{
    s.busBlockA[9] = on;
    qToLittleEndian<uint16_t>(value, s.busBlockA + 10);
    qToLittleEndian<uint32_t>(0x53414631, s.busBlockA + 12);
    s.busBlockA[16] = type;
    s.busBlockA[17] = signalMask;
}

// A control panel of `channels` channels in `groups` groups at `rate`, with the decoder entry
// the test writes for the SPMI decoder (thresholds `thresholdMv`).
inline CtrlPanelParam Panel(int64_t rate, int thresholdMv, int channels = 2, int groups = 1)
{
    CtrlPanelParam p;
    p.iChannelCount = channels;
    p.iGroupCount = groups;
    p.i64SampleRate = rate;
    _BUS_DECODE_CFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    std::memcpy(cfg.szDecodeName, "MIPI SPMI", 10);
    std::memcpy(cfg.szBusName, "MIPI SPMI", 10);
    cfg.wDecoderWord = 1;
    cfg.wChCount = 2;
    cfg.uParams[0] = 0x100;
    cfg.uParams[1] = 0x365491A0;
    cfg.uParams[2] = 30898;
    cfg.uChannelMap[0] = 0;
    cfg.uChannelMap[1] = 1;
    qToLittleEndian<uint32_t>(255, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    for (int32_t &t : cfg.iThreshold)
        t = thresholdMv;
    p.listBus = {cfg};
    return p;
}

// An acquisition of two channels whose samples are millivolts (0.001 V per code).
inline void FillWave(WAVE_DATA &w, const std::vector<int16_t> &sclk, const std::vector<int16_t> &sdata, int64_t rate)
{
    const size_t n = sclk.size();
    WaveBuffer buffer = MakeWaveBuffer(int64_t(4 * n));
    std::memcpy(buffer->data(), sclk.data(), 2 * n);
    std::memcpy(buffer->data() + 2 * n, sdata.data(), 2 * n);
    w.channelsPerDevice = 2;
    w.buffers = {buffer};
    w.bufferSizes = {int64_t(4 * n)};
    WaveScaleRecord cal;
    cal.zeroCode = 0.0;
    cal.offset = 0.0;
    cal.voltsPerCode = 0.001;
    cal.reserved = 0.0;
    cal.probeFactor = 1.0;
    w.scaleRecords = {cal, cal};
    w.analogCodes = {2, 2};
    w.dataPresent = true;
    (void)rate;
}

// SPMI traffic as two analog lines. Every change of a line is a straight ramp over `ramp`
// samples: the sample before it holds the old level, the ramp's k-th sample (from 1) holds
// old + (new - old) x k / ramp. Each edge is recorded as (line, index of the last old-level
// sample, old level, new level).
class SpmiAnalogBus
{
public:
    struct EdgeGeometry
    {
        int line;
        int64_t before;
        int from, to;
    };

    SpmiAnalogBus(int high, int ramp) : m_high(high), m_ramp(ramp) {}

    // `count` samples with the lines going to (or staying at) the given levels.
    void Hold(bool clock, bool data, int count)
    {
        for (int i = 0; i < count; ++i) {
            Step(0, clock);
            Step(1, data);
            sclk.push_back(int16_t(m_value[0]));
            sdata.push_back(int16_t(m_value[1]));
        }
    }
    // One bit: SCLK low `lowA`, high `high`, low `lowB` samples; SDATA the bit throughout.
    void Cycle(int bit, int lowA, int high, int lowB)
    {
        Hold(false, bit != 0, lowA);
        Hold(true, bit != 0, high);
        Hold(false, bit != 0, lowB);
    }
    void Bits(uint32_t value, int width)
    {
        for (int b = width - 1; b >= 0; --b)
            Cycle(int(value >> b & 1), m_lowA, m_highSamples, m_lowB);
    }
    static int OddParity(uint32_t value, int width)
    {
        int ones = 0;
        for (int b = 0; b < width; ++b)
            ones += int(value >> b & 1);
        return (ones & 1) ? 0 : 1;
    }
    void ByteFrame(uint32_t value)
    {
        Bits(value, 8);
        Cycle(OddParity(value, 8), m_lowA, m_highSamples, m_lowB);
    }
    // Sequence start condition, command frame (slave address, command 0x31, parity), the
    // register address bytes `high` and 0x40, two data bytes, three cycles 0, 1, 0.
    void Command(uint32_t slave, uint32_t high, uint32_t d1, uint32_t d2)
    {
        Hold(false, true, 10);
        Hold(false, false, 20);
        const uint32_t frame = (slave & 0xF) << 8 | 0x31;
        Bits(frame, 12);
        Cycle(OddParity(frame, 12), m_lowA, m_highSamples, m_lowB);
        ByteFrame(high);
        ByteFrame(0x40);
        ByteFrame(d1);
        ByteFrame(d2);
        Cycle(0, m_lowA, m_highSamples, m_lowB);
        Cycle(1, m_lowA, m_highSamples, m_lowB);
        Cycle(0, m_lowA, m_highSamples, m_lowB);
    }
    // The self test's bus script: idle, five bits without a start condition (the first one low
    // a sample shorter), eight clocks of zeros, idle, two commands (slave 7, register 0xA140,
    // data 0x12 0x34; slave 3, register 0xB240, data 0x56 0x78), idle.
    void Script(int preIdle = 100)
    {
        Hold(false, false, preIdle < 100 ? 100 : preIdle);
        const int bits[5] = {1, 0, 0, 1, 0};
        for (int i = 0; i < 5; ++i)
            Cycle(bits[i], i == 0 ? m_lowA - 1 : m_lowA, m_highSamples, m_lowB);
        for (int i = 0; i < 8; ++i)
            Cycle(0, m_lowA, m_highSamples, m_lowB);
        Hold(false, false, 940);
        Command(7, 0xA1, 0x12, 0x34);
        Hold(false, false, 200);
        Command(3, 0xB2, 0x56, 0x78);
        Hold(false, false, 500);
    }
    void SetCycle(int lowA, int high, int lowB)
    {
        m_lowA = lowA;
        m_highSamples = high;
        m_lowB = lowB;
    }
    // The geometry as "edge <line> <before> <from> <to>" lines after a head line
    // "ramp <samples>".
    QByteArray Geometry() const
    {
        QByteArray text = "ramp " + QByteArray::number(m_ramp) + "\n";
        for (const EdgeGeometry &e : edges)
            text += "edge " + QByteArray::number(e.line) + " " + QByteArray::number(qlonglong(e.before)) + " " +
                    QByteArray::number(e.from) + " " + QByteArray::number(e.to) + "\n";
        return text;
    }

    std::vector<int16_t> sclk, sdata;
    std::vector<EdgeGeometry> edges;

private:
    void Step(int line, bool high)
    {
        const int target = high ? m_high : 0;
        if (target != m_target[line]) {
            // A new edge starts after the last sample at the old level.
            edges.push_back({line, int64_t(line == 0 ? sclk.size() : sdata.size()) - 1, m_target[line], target});
            m_from[line] = m_target[line];
            m_target[line] = target;
            m_k[line] = 0;
        }
        if (m_k[line] < m_ramp) {
            ++m_k[line];
            m_value[line] = m_from[line] + (m_target[line] - m_from[line]) * m_k[line] / m_ramp;
        }
    }

    int m_high, m_ramp;
    int m_lowA = 9, m_highSamples = 10, m_lowB = 1;
    int m_target[2] = {0, 0}, m_from[2] = {0, 0}, m_value[2] = {0, 0}, m_k[2] = {0, 0};
};

} // namespace spmitest
