// Two SMBus sessions decoding in two threads at once (as two protocol-analyser windows do): each
// keeps its own records, ASCII texts and SPD timebases, equal to what a lone decode of its
// capture gives. Run under ThreadSanitizer too.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cPASMBus_FWData.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusRows.h"
#include "common/crc/Crc8.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;
using i2ctest::BusWords;

namespace smbussessionstest {

// The pec value must match the one the capture was built with, because it decides whether a check
// byte ends each read.
struct Settings
{
    bool pec;
    int32_t addrMode;
};

// A battery and an SPD EEPROM whose medium timebase is 1/divisor ns, read `rounds` times.
BusWords capture(int rounds, uint8_t divisor, bool pec, uint8_t seed)
{
    BusWords w;
    // Sends the write bytes, a repeated start, the address with its read bit set and then the
    // reply. The list `all` mirrors every byte put on the bus, because the PEC covers both address
    // bytes: a read of {0x16, 0x09} is summed over 16 09 17 and the reply.
    const auto read = [&](std::initializer_list<uint8_t> write, std::vector<uint8_t> reply) {
        std::vector<uint8_t> all(write);
        w.Start();
        for (uint8_t b : write)
            w.Byte(b);
        w.Restart();
        all.push_back(uint8_t(*write.begin() | 1));
        w.Byte(uint8_t(*write.begin() | 1));
        for (uint8_t b : reply) {
            w.Byte(b);
            all.push_back(b);
        }
        if (pec)
            w.Byte(Crc8::SmbusPec(all.data(), all.size()), true);
        w.Stop();
    };
    for (int i = 0; i < rounds; ++i) {
        // Wraps at 256: with seed 101, round 155 gives 0.
        const uint8_t v = uint8_t(seed + i);
        read({0x16, 0x09}, {v, uint8_t(v ^ 0x5A)});
        // The leading 4 counts the bytes after it. The last one stays between 0x20 and 0x79, so
        // the text is printable in every round.
        read({0x16, 0x21}, {0x04, uint8_t('A' + i % 26), 'b', 'c', uint8_t(0x20 + v % 90)});
        read({0xA0, 0x0A}, {0x01});
        // The divisor goes out ahead of the 0x0C and 0x10 reads, and differs between the two
        // captures, so that a timebase leaking from one session to the other can show.
        read({0xA0, 0x0B}, {divisor});
        read({0xA0, 0x0C}, {uint8_t(10 + i % 5)});
        read({0xA0, 0x10}, {v});
    }
    return w;
}

// The time is put in front so that equal rows decoded at different times still differ.
std::string text(const PAReportRecord &r)
{
    std::ostringstream o;
    o << r.m_u64Time << smbustest::RowOf(r);
    return o.str();
}

std::vector<std::string> decodeInBlocks(PAProtocolSession &s, const BusWords &w, jXListRAM<PAReportRecord> &list)
{
    // In blocks, so that the two decodes interleave.
    const int64_t step = 4 * 32;
    // The first block is passed with 3 and later ones with 1; std::min shortens the last block to
    // what is left. The empty call with 0 after the loop closes the decode, and the list is read
    // only then.
    for (int64_t at = 0; at < w.Length(); at += step)
        s.RunProtocolDecode(w.Data() + at, std::min(step, w.Length() - at), at == 0 ? 3 : 1);
    s.RunProtocolDecode(nullptr, 0, 0);
    std::vector<std::string> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        out.push_back(text(*list.GetAt(i)));
    return out;
}

using Fixture = patest::ModuleSessionFixture<P::kSMBusProtocolId, &SMBusModuleOps, cSMBusParam, cSMBusFilter,
                                             cPASMBus_FWData>;

struct SMBusSessions : Fixture
{
    // Both lone decodes share the fixture's session, so the list and the decoder state are cleared
    // first, and the settings are written before any data arrives.
    std::vector<std::string> alone(const BusWords &w, Settings set)
    {
        list.Clear();
        session.ResetDecode();
        B::Put<int32_t>(block(), P::kPecOn, set.pec ? 1 : 0);
        B::Put<int32_t>(block(), P::kAddrMode, set.addrMode);
        return decodeInBlocks(session, w, list);
    }
};

TEST_F(SMBusSessions, TwoSessionsDecodingAtOnceKeepTheirRecords)
{
    const Settings sa{true, 0}, sb{false, 1};
    const BusWords a = capture(300, 8, sa.pec, 3), b = capture(300, 16, sb.pec, 101);
    const std::vector<std::string> aloneA = alone(a, sa);
    const std::vector<std::string> aloneB = alone(b, sb);
    // Guards against a pointless pass: 300 rounds of six reads make 1800 transactions, and short
    // or empty results could otherwise compare equal.
    ASSERT_GT(aloneA.size(), 3000u);
    // If both captures decoded alike, records swapped between the sessions would go unnoticed.
    ASSERT_NE(aloneA, aloneB);

    // Session, mutex and list are local to each call, so the threads share none of them. A failed
    // assertion only leaves this lambda; the output then stays empty and the comparison with the
    // lone decode fails.
    const auto together = [](const BusWords &w, Settings set, std::vector<std::string> &out) {
        PAProtocolSession s;
        QMutex lock;
        jXListRAM<PAReportRecord> list;
        ASSERT_EQ(s.Create(P::kSMBusProtocolId), 1);
        B::Put<int32_t>(s.GetParamData(), P::kPecOn, set.pec ? 1 : 0);
        B::Put<int32_t>(s.GetParamData(), P::kAddrMode, set.addrMode);
        s.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
        out = decodeInBlocks(s, w, list);
    };
    std::vector<std::string> togetherA, togetherB;
    std::thread ta([&] { together(a, sa, togetherA); });
    std::thread tb([&] { together(b, sb, togetherB); });
    // Both threads write through references to local vectors, so they must finish before the
    // results are compared.
    ta.join();
    tb.join();
    EXPECT_EQ(togetherA, aloneA);
    EXPECT_EQ(togetherB, aloneB);
}

} // namespace smbussessionstest
