// Today's output, pinned: generated CXPI traffic (classic frames of 0 to 12 data bytes with
// their CRC-8 and counter, PTYPE bytes, DLC 15 extended frames with the CRC-16, now and then a
// damaged CRC, wake-up pulses, spaces between bytes and frames of varying length) under a table
// of bit rates, PWM and NRZ, line senses, CRC rows and starts, the automatic rate and PTYPE
// detection, each decoded by the plug-in as the host loads it. The records and the report's
// bytes are hashed and compared with the digests of the decoder as it was; a change of either
// is a change of behaviour. A row without digests prints them.
#include "plugins/dec_cxpi/tests/CxpiHostFixture.h"
#include "common/crc/CrcSensor.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace CxpiPin {

struct PinParams {
    CxpiLine line;
    CxpiSetup setup;
};
using PinRow = PinRowOf<PinParams>;

CxpiSetup with(uint32_t rate, uint32_t encoding, uint32_t polarity, uint32_t crc8, uint32_t crc16, uint32_t ptype = 1,
               int32_t custom = 20000)
{
    CxpiSetup s;
    s.rate = rate;
    s.encoding = encoding;
    s.polarity = polarity;
    s.crc8 = crc8;
    s.crc16 = crc16;
    s.ptype = ptype;
    s.custom = custom;
    return s;
}

const PinRow kRows[] = {
    {"20000 PWM", {{10000000, 20000, true, false}, with(0, 0, 0, 0, 0)}, 1, 0x8ee3d77fae04111dull, 0x5d1bf895a6414bb9ull},
    {"19200 NRZ", {{10000000, 19200, false, false}, with(1, 1, 0, 0, 0)}, 2, 0x5344b52ce9ac102dull, 0xeaa684b3c2bef466ull},
    {"10000 PWM CRC row 2", {{10000000, 10000, true, false}, with(2, 0, 0, 1, 1)}, 3, 0xf4a457ca55f69486ull, 0xc0c3a4e775de7163ull},
    {"9600 NRZ CRC row 3", {{10000000, 9600, false, false}, with(3, 1, 0, 2, 0)}, 4, 0x1c27f9c3f564317cull, 0xd609320fde10b95aull},
    {"idle low PWM", {{10000000, 20000, true, true}, with(0, 0, 1, 3, 1)}, 5, 0xc57e176165b9d388ull, 0xb9e472b43bd13138ull},
    {"automatic NRZ", {{10000000, 20000, false, false}, with(7, 1, 0, 4, 0)}, 6, 0x8bfda84ad86b547cull, 0x361b0e3c17592216ull},
    {"automatic PWM 10000", {{10000000, 10000, true, false}, with(7, 0, 0, 0, 0)}, 7, 0xb4edecf6ae9552ecull, 0xd6cfdfac69730b4aull},
    {"PTYPE detection off", {{10000000, 20000, true, false}, with(0, 0, 0, 0, 0, 0)}, 8, 0x0ebb61589d8a881dull, 0xfdff3930ba31c0baull},
    {"CRC none", {{10000000, 20000, false, false}, with(0, 1, 0, 5, 0)}, 9, 0x24bfac7a7697c37bull, 0x1f7e91a160551373ull},
};

// The frame's bytes after the identifier (and its PTYPE byte), with its CRC: the row's CRC-8 or,
// for DLC 15, the CRC-16 from the row's start.
std::vector<uint8_t> frameBytes(PinRandom &random, const CxpiSetup &s)
{
    std::vector<uint8_t> f;
    if (random.Below(6) == 0)
        f.push_back(0x80); // PTYPE
    const uint32_t id = random.Below(128);
    f.push_back(CxpiIdByte(uint8_t(id)));
    const bool extended = random.Below(7) == 0;
    const uint32_t counter = random.Below(4);
    const uint32_t nm = random.Below(4);
    const uint32_t length = extended ? 13 + random.Below(20) : random.Below(13);
    f.push_back(uint8_t((extended ? 15u : length) | nm << 4 | counter << 6));
    if (extended)
        f.push_back(uint8_t(length));
    for (uint32_t i = 0; i < length; ++i)
        f.push_back(uint8_t(random.Below(256)));
    const size_t first = f[0] == 0x80 ? 1 : 0;
    if (extended) {
        uint16_t crc = s.crc16 ? 0xFFFF : 0;
        for (size_t i = first; i < f.size(); ++i)
            crc = CrcSensor::Ccitt16Byte(crc, f[i]);
        f.push_back(uint8_t(crc >> 8));
        f.push_back(uint8_t(crc));
    } else {
        const CrcSensor::Crc8Row &row = CrcSensor::kCxpiCrc8Rows[s.crc8 < 5 ? s.crc8 : 0];
        uint8_t crc = row.init;
        for (size_t i = first; i < f.size(); ++i)
            crc = CrcSensor::Crc8Byte(crc, f[i], row.poly);
        f.push_back(uint8_t(crc ^ row.finalXor));
    }
    if (random.Below(10) == 0) {
        const uint32_t damage = 1 + random.Below(255);
        f.back() = uint8_t(f.back() ^ damage);
    }
    return f;
}

Capture cxpiLine(const PinRow &row)
{
    PinRandom random{row.seed};
    CxpiSignal g(row.params.line);
    for (int k = 0; k < 30; ++k) {
        if (random.Below(12) == 0) {
            const uint32_t wake = random.Below(30);
            g.WakeUp(12.0 + double(wake)).Idle(30);
        }
        const std::vector<uint8_t> frame = frameBytes(random, row.params.setup);
        const uint32_t ibs = random.Below(4);
        g.Bytes(frame, double(ibs));
        const uint32_t ifs = random.Below(30);
        g.Idle(20.0 + double(ifs));
    }
    return g.ToCapture();
}

class CxpiOutputPinTest : public CxpiHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(CxpiOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = cxpiLine(row);
    Set(row.params.setup);
    host.SetCapture(&m_capture, row.params.line.sampleRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, CxpiOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace CxpiPin
