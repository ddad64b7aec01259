// The records the SMBus self test hands to the EV test: settings, limit block, decoder entries
// and the acquisition of the simulated traces.
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"

#include <QtEndian>

#include <cstring>

namespace {

void put64(uint8_t *block, int offset, int64_t value) { qToLittleEndian<int64_t>(value, block + offset); }
void put16(uint8_t *block, int offset, uint16_t value) { qToLittleEndian<uint16_t>(value, block + offset); }

// Defaults in the general fields, every line entry and block cleared, SMBus on lines 0 and 1.
std::unique_ptr<EV_SETTINGS> smbusRecord()
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    std::memset(static_cast<void *>(s->lines), 0, sizeof s->lines);
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    s->iBusType = 8;
    s->iLineCount = 2;
    s->lines[0].sSource = 0; // SCL
    s->lines[1].sSource = 1; // SDA
    return s;
}

// The version byte counts only with the "S" beside it.
void putVersion(uint8_t *protocol, uint8_t version)
{
    protocol[28] = version;
    protocol[29] = 'S';
}

} // namespace

void FillSmbusLimitBlock(uint8_t *block, uint8_t version, bool strict)
{
    if (!block)
        return;
    std::memset(block, 0, kSmbusLimitBlockBytes);
    block[0] = 1;
    put64(block, 8, strict ? 100000 : 10000);
    put64(block, 16, 100000);
    block[26] = 1;
    const auto timeMin = [block](int k, int64_t value) { put64(block, 32 + 16 * k, value); };
    const auto timeMax = [block](int k, int64_t value) { put64(block, 40 + 16 * k, value); };
    timeMin(0, strict ? 5000000 : 4000000);
    timeMin(1, strict ? 5300000 : 4700000);
    timeMin(2, strict ? 500000 : (version == 0 ? 300000 : 0));
    timeMin(3, strict ? 5000000 : 250000);
    timeMin(4, strict ? 5600000 : 4000000);
    timeMin(5, strict ? 5000000 : 4700000);
    timeMin(6, 4000000);
    timeMax(6, strict ? 4500000 : 50000000);
    for (int k = 7; k <= 10; ++k)
        timeMax(k, strict ? 30000 : 1000000);
    timeMin(11, strict ? 5500000 : 4700000);
    put16(block, 288, 0xF780); // no minimum: 7 to 10 and 12 to 15
    put16(block, 290, 0xF83F); // no maximum: 0 to 5 and 11 to 15
    put16(block, 292, 0x0FFF); // 0 to 11 enabled
    put64(block, 304, strict ? -1 : 800000);
    put64(block, 312, strict ? 3301000 : (version == 0 ? 2100000 : 1350000));
    put64(block, 320, 3300000);
    block[360] = 0xFD; // only VHigh has a minimum
    block[361] = 0xFC; // VLow and VHigh have a maximum
    block[362] = 0x03; // VLow and VHigh enabled
}

void AddSmbusDecoderEntries(CtrlPanelParam &param, uint8_t version)
{
    _BUS_DECODE_CFG smbus;
    std::memset(&smbus, 0, sizeof smbus);
    std::strcpy(smbus.szDecodeName, "SMBus");
    smbus.wDecoderWord = 1;
    smbus.wChCount = 2;
    // The fixed parameter words of the I2C-family decoders.
    smbus.uParams[0] = 0x80000E00u;
    smbus.uParams[1] = 0xAB8CF645u;
    smbus.uParams[2] = 17;
    smbus.uChannelMap[0] = 0; // clock
    smbus.uChannelMap[1] = 1; // data
    std::strcpy(smbus.szBusName, "SMBus");
    smbus.cColor = -1;
    // Half-way between the low and high acceptance levels of the version.
    for (int32_t &threshold : smbus.iThreshold)
        threshold = version == 0 ? 1450 : 1075;
    _BUS_DECODE_CFG i2c = smbus;
    std::memset(i2c.szDecodeName, 0, sizeof i2c.szDecodeName);
    std::memset(i2c.szBusName, 0, sizeof i2c.szBusName);
    std::strcpy(i2c.szDecodeName, "I2C");
    std::strcpy(i2c.szBusName, "I2C");
    i2c.byRowFlags = 16;
    param.listBus.append(smbus);
    param.listBus.append(i2c);
}

std::unique_ptr<EV_SETTINGS> MakeSmbusVersionSettings(uint8_t version)
{
    std::unique_ptr<EV_SETTINGS> s = smbusRecord();
    uint8_t *p = s->busBlockA;
    put64(p, 8, 3300000);  // supply, µV
    put64(p, 16, 300000);
    p[25] = version == 0 ? 2 : 0; // speed mode; version 0 must refuse 2
    putVersion(p, version);
    return s;
}

std::unique_ptr<EV_SETTINGS> MakeSmbusScenarioSettings(uint8_t version, bool strict)
{
    std::unique_ptr<EV_SETTINGS> s = smbusRecord();
    s->general.i64SampleRate = 500000000;
    s->general.i64ClockPeriod = 10000000;
    s->general.iClockCount = 1000;
    for (int line = 0; line < 2; ++line) {
        s->lines[line].ucProbeKind = 0;
        s->lines[line].ucProbeAtten = 1;
        s->lines[line].i64Threshold = 1075000;
    }
    FillSmbusLimitBlock(s->limitBlock, version, strict);
    uint8_t *p = s->busBlockA;
    put64(p, 0, 500000000);
    put64(p, 8, 3300000); // supply, µV
    put64(p, 16, 100000); // nominal bus clock, Hz
    putVersion(p, version);
    return s;
}

void MakeSmbusScenarioPanel(CtrlPanelParam &param, uint8_t version)
{
    param.SetChannelLayout(1, 2);
    param.i64SampleRate = 500000000;
    AddSmbusDecoderEntries(param, version);
}

std::unique_ptr<WAVE_DATA> MakeSmbusWaveData(const QVector<int16_t> &scl, const QVector<int16_t> &sda)
{
    const int64_t n = scl.size();
    auto w = std::make_unique<WAVE_DATA>();
    WaveBuffer buffer = MakeWaveBuffer(4 * n);
    if (!buffer)
        return nullptr;
    uint8_t *out = buffer->data();
    for (int64_t k = 0; k < 2 * n; ++k) {
        const int16_t v = k < n ? scl[int(k)] : (k - n < sda.size() ? sda[int(k - n)] : int16_t(0));
        qToLittleEndian<int16_t>(v, out + 2 * k);
    }
    w->recordLength = n;
    w->i64Item4 = n;
    w->analogSampleRate = 500000000;
    w->channelsPerDevice = 2;
    w->buffers = {buffer};
    w->bufferSizes = {4 * n};
    WaveScaleRecord scale;
    scale.zeroCode = 0.0;
    scale.offset = 0.0;
    scale.voltsPerCode = 0.001; // one code per mV
    scale.reserved = 0.0;
    scale.probeFactor = 1.0;
    w->scaleRecords = {scale, scale};
    w->analogCodes = {2, 2}; // two bytes per sample, one channel after the other
    w->dataPresent = true;
    return w;
}
