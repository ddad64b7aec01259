// Today's output, pinned: generated CAN and CAN FD traffic (base and extended, data and remote
// frames of random lengths, wrong CRCs, missing acknowledges, active error flags inside frames,
// overload frames, intermissions of random length) under a table of rates, sources, CRC kinds,
// radixes and report layouts, each decoded by the plug-in as the host loads it. The records and
// the report's bytes are hashed and compared with the digests of the decoder as it was; a change
// of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_can/tests/CanHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace {

struct PinParams {
    int rate, nominal, data; // samples/s, bit/s
    int source;              // 2 CAN_L(Rx), 3 Tx
    bool fd, iso;
    uint32_t radix;
    uint32_t reportWord;     // bytes per line, filter
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"classic 500k", {8000000, 500000, 500000, 2, false, true, kRadixHex, 0}, 1, 0x02581f0a9d9e09c9ull, 0xf6e0438091d6c5a4ull},
    {"classic 125k Tx decimal 16 a line", {2000000, 125000, 125000, 3, false, true, kRadixDec, 1u << 8}, 2, 0x7c3f28793353f06eull, 0x39ad99b823f8cf80ull},
    {"FD ISO 500k 2M 32 a line", {40000000, 500000, 2000000, 2, true, true, kRadixHex, 2u << 8}, 3, 0x04293b785f893ec0ull, 0x6d6427e1339cad74ull},
    {"FD non-ISO 1M 5M filter 3", {80000000, 1000000, 5000000, 2, true, false, kRadixHex, 1u << 16 | 3u << 17}, 4, 0x85fc7bf05fbb094cull, 0x5b6a8c5ffa40c62bull},
};

QString traffic(const PinRow &row)
{
    static const int kFdLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    PinRandom r{row.seed};
    QStringList events{"[\"idle\",20]"};
    for (int k = 0; k < 40; ++k) {
        const bool ext = r.Below(3) == 0;
        const uint32_t id = ext ? r.Next() & 0x1FFFFFFF : r.Next() & 0x7FF;
        const bool fd = row.params.fd && r.Below(4) != 0;
        const bool rtr = !fd && r.Below(8) == 0;
        const int length = fd ? kFdLengths[r.Below(16)] : int(r.Below(9));
        QStringList data;
        for (int i = 0; i < length; ++i)
            data << QString::number(r.Below(256));
        QString frame = QString("{\"id\":%1,\"ext\":%2,\"rtr\":%3,\"fd\":%4,\"iso\":%5,\"data\":[%6]")
                            .arg(id).arg(ext ? "true" : "false").arg(rtr ? "true" : "false").arg(fd ? "true" : "false")
                            .arg(row.params.iso ? "true" : "false").arg(data.join(','));
        if (rtr)
            frame += QString(",\"dlc\":%1").arg(r.Below(9));
        if (fd && r.Below(3) == 0)
            frame += ",\"brs\":false";
        switch (r.Below(10)) {
        case 0: frame += ",\"crc\":1234"; break;
        case 1: frame += ",\"ack\":false"; break;
        default: break;
        }
        events << "[\"frame\"," + frame + "}]";
        switch (r.Below(8)) {
        case 0: events << "[\"bits\",\"00000011111111\"]"; break;          // an overload frame
        case 1: events << "[\"bits\",\"0101000000111111111\"]"; break;     // an active error flag
        default: break;
        }
        events << QString("[\"idle\",%1]").arg(3 + r.Below(30));
    }
    return QString("{\"rate\":%1,\"nominal\":%2,\"data\":%3,\"events\":[%4]}")
        .arg(row.params.rate).arg(row.params.nominal).arg(row.params.data).arg(events.join(','));
}

class CanOutputPinTest : public CanHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(CanOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    const CanTraffic t = GenerateCan(traffic(row));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    SetLine(row.params.source, uint32_t(row.params.nominal / 1000), row.params.fd, row.params.iso, uint32_t(row.params.data / 1000));
    host.Cfg().dwRadix = row.params.radix;
    host.Cfg().dwSettings[3] = row.params.reportWord;
    const int n = Run(t.capture, t.rate);
    EXPECT_GE(n, 100);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, CanOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace
