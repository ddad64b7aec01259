// Helpers of the SMBus test's end-to-end tests: a work folder with the shipped I2C and SMBus
// decoder plug-ins, an acquisition of 16-bit millivolt samples (SCL first, SDA after), the
// settings record and the panel a run of the test takes, and the self-test traffic: a START,
// 0xE0, 0x22, a repeated START, 0xE0, a STOP, a START, 0xE1 and a STOP, 3.3 V logic with linear
// 160 ns edges at 500 MS/s.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace smbustest {

// The self-test traffic, sample by sample (2 ns each), in mV.
struct Traces
{
    std::vector<int16_t> scl, sda;
    int16_t sclLevel = 3300, sdaLevel = 3300;

    void Hold(int count)
    {
        for (int k = 0; k < count; ++k) {
            scl.push_back(sclLevel);
            sda.push_back(sdaLevel);
        }
    }
    // One line moves linearly to the target in 80 samples.
    void Ramp(bool onScl, int16_t target)
    {
        int16_t &line = onScl ? sclLevel : sdaLevel;
        const int s = line;
        const int d = target - s;
        for (int k = 1; k <= 80; ++k) {
            line = int16_t(s + (d * k) / 80);
            Hold(1);
        }
    }
    void Bit(int16_t v)
    {
        Ramp(true, 0);
        Hold(160);
        if (sdaLevel == v)
            Hold(80);
        else
            Ramp(false, v);
        Hold(2080);
        Ramp(true, 3300);
        Hold(2570);
    }
    void Byte(int value)
    {
        for (int b = 7; b >= 0; --b)
            Bit(((value >> b) & 1) ? 3300 : 0);
        Bit(0); // the acknowledge
    }
    void RepeatedStart()
    {
        Ramp(true, 0);
        Hold(160);
        Ramp(false, 3300);
        Hold(2160);
        Ramp(true, 3300);
        Hold(2500);
        Ramp(false, 0);
        Hold(2400);
    }
    static Traces SelfTest()
    {
        Traces t;
        t.Hold(1000);
        t.Ramp(false, 0);
        t.Hold(2400);
        t.Byte(0xE0);
        t.Byte(0x22);
        t.RepeatedStart();
        t.Byte(0xE0);
        t.Hold(100);
        t.Ramp(false, 3300);
        t.Hold(2600);
        t.Ramp(false, 0);
        t.Hold(2400);
        t.Byte(0xE1);
        t.Hold(100);
        t.Ramp(false, 3300);
        t.Hold(1000);
        return t;
    }
};

// Two channels of 16-bit samples, 1 mV a code, in one device.
inline std::unique_ptr<WAVE_DATA> MakeWave(const std::vector<int16_t> &scl, const std::vector<int16_t> &sda,
                                           int64_t rate = 500000000)
{
    auto w = std::make_unique<WAVE_DATA>();
    const size_t n = scl.size();
    WaveBuffer buffer = MakeWaveBuffer(int64_t(4 * n));
    uint8_t *p = buffer->data();
    for (size_t k = 0; k < n; ++k) {
        qToLittleEndian<int16_t>(scl[k], p + 2 * k);
        qToLittleEndian<int16_t>(k < sda.size() ? sda[k] : 0, p + 2 * (n + k));
    }
    w->channelsPerDevice = 2;
    w->buffers = {buffer};
    w->bufferSizes = {int64_t(4 * n)};
    WaveScaleRecord cal;
    cal.zeroCode = 0.0;
    cal.offset = 0.0;
    cal.voltsPerCode = 0.001;
    cal.probeFactor = 1.0;
    w->scaleRecords = {cal, cal};
    w->analogCodes = {1, 1};
    (void)rate;
    return w;
}

// Writes the limit block the self test's normal scenario uses (version `v`).
inline void FillNormalLimits(uint8_t *L, int v)
{
    std::memset(L, 0, 4096);
    L[0] = 1;
    auto put = [L](int at, int64_t value) { qToLittleEndian<int64_t>(value, L + at); };
    put(8, 10000);
    put(16, 100000);
    L[26] = 1;
    put(32, 4000000);
    put(48, 4700000);
    put(64, v == 0 ? 300000 : 0);
    put(80, 250000);
    put(96, 4000000);
    put(112, 4700000);
    put(128, 4000000);
    put(136, 50000000);
    for (int at : {152, 168, 184, 200})
        put(at, 1000000);
    put(208, 4700000);
    qToLittleEndian<uint16_t>(0xF780, L + 288);
    qToLittleEndian<uint16_t>(0xF83F, L + 290);
    qToLittleEndian<uint16_t>(0x0FFF, L + 292);
    put(304, 800000);
    put(312, v == 0 ? 2100000 : 1350000);
    put(320, 3300000);
    L[360] = 0xFD;
    L[361] = 0xFC;
    L[362] = 0x03;
}

// A settings record with SCL on channel 0 and SDA on 1, the given class, mode 0, 3.3 V.
inline std::unique_ptr<EV_SETTINGS> MakeSettings(int specClass, int mode = 0)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    std::memset(static_cast<void *>(s->lines), 0, sizeof s->lines);
    for (EV_SETTINGS_LINE &l : s->lines)
        l.sSource = -1;
    s->iBusType = 8;
    s->iLineCount = 2;
    s->general.i64SampleRate = 500000000;
    s->general.i64ClockPeriod = 10000000;
    s->general.iClockCount = 1000;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    uint8_t *b = s->busBlockA;
    qToLittleEndian<uint64_t>(500000000, b + 0);
    qToLittleEndian<uint64_t>(3300000, b + 8);
    qToLittleEndian<uint64_t>(100000, b + 16);
    b[25] = uint8_t(mode);
    b[28] = uint8_t(specClass);
    b[29] = 'S';
    return s;
}

// A work folder with both decoder plug-ins below it, as the decode host looks for them.
class WorkFolder
{
public:
    bool Make()
    {
        if (!m_root.isValid() || !QDir().mkpath(m_root.path() + "/plugin/x64"))
            return false;
        for (const char *name : {"dec_i2c.so", "dec_smbus.so"})
            if (!QFile::copy(QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + name,
                             m_root.path() + "/plugin/x64/" + name))
                return false;
        m_previous = QDir::currentPath();
        return QDir::setCurrent(m_root.path());
    }
    ~WorkFolder()
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
    }
    QString app() const { return m_root.path() + "/app/"; }
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_previous;
};

} // namespace smbustest
