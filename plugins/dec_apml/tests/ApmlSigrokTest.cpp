// The APML plug-in's bus records against sigrok-cli's i2c decoder on the same SB-TSI and SB-RMI
// traffic: the STARTs, STOPs, acknowledges, address bytes with their direction and the bytes
// that follow, in order, whatever role APML gives each byte.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kSigrokRate = 10000000;

// The APML records in the terms of sigrok's events: S (also Sr), P, A, N, the address with its
// direction, and every other byte as written or read by the segment's direction.
std::vector<std::string> ourEvents(const std::vector<uint32_t> &codes, bool eightBit)
{
    std::vector<std::string> out;
    bool read = false;
    // Without the eight-bit form the direction arrives in a later record, so the address byte
    // waits here until that record completes the event.
    uint32_t address = 0;
    for (uint32_t c : codes) {
        char text[16];
        // Exact codes are tested before the bit masks. 0xF0000000 also has bit 31 set and would be
        // taken for a STOP, while 0x200 and 0 would reach the last branch and count as data bytes;
        // the empty branch drops all three.
        if (c == 0x40000000 || c == 0x00080000) {
            out.push_back("S");
        } else if (c == 0xF0000000 || c == 0x200 || c == 0) {
        } else if (c & 0x80000000) {
            out.push_back("P");
        } else if (c == 0x1000 || c == 0x2000) {
            out.push_back(c == 0x1000 ? "A" : "N");
        } else if (c & 0x02000000) {
            // The low byte is the address as sent, with the direction in bit 0: 0x99 becomes AR4C.
            // In the eight-bit form this record alone gives the event.
            address = c & 0xFF;
            if (eightBit) {
                read = (address & 1) != 0;
                std::snprintf(text, sizeof text, "%s%02X", read ? "AR" : "AW", unsigned(address >> 1));
                out.push_back(text);
            }
        } else if (!eightBit && (c == 0x10000000 || c == 0x20000000)) {
            // The direction stays in force until the next address, so the data bytes after it are
            // named DR or DW by it.
            read = c == 0x20000000;
            std::snprintf(text, sizeof text, "%s%02X", read ? "AR" : "AW", unsigned(address >> 1));
            out.push_back(text);
        } else {
            // Whatever matched nothing above counts as a data byte, so an unexpected code shows up
            // as a mismatch with sigrok instead of vanishing.
            std::snprintf(text, sizeof text, "%s%02X", read ? "DR" : "DW", unsigned(c & 0xFF));
            out.push_back(text);
        }
    }
    return out;
}

std::vector<std::string> sigrokEvents(const std::vector<BusEvent> &events)
{
    std::vector<std::string> out;
    for (const BusEvent &e : events) {
        const std::string k = e.kind.toStdString();
        // A repeated START is folded into S because ourEvents writes both kinds of START that way.
        if (k == "S" || k == "Sr")
            out.push_back("S");
        else if (k == "P" || k == "A" || k == "N")
            out.push_back(k);
        else {
            char text[16];
            // The remaining kinds carry a value: kind AW with 0x4C becomes AW4C, the form
            // ourEvents produces.
            std::snprintf(text, sizeof text, "%s%02X", k.c_str(), unsigned(e.value));
            out.push_back(text);
        }
    }
    return out;
}

} // namespace

class ApmlSigrokTest : public PluginHostFixture
{
protected:
    ApmlSigrokTest() : PluginHostFixture("dec_apml", kSigrokRate) {}
};

TEST_F(ApmlSigrokTest, BusRecordsAgreeWithSigrokI2c)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    I2cBusGenerator g;
    g.Idle(200);
    g.Start();
    g.Address7(0x4C, false);
    g.Byte(0x01);
    g.RepeatedStart();
    g.Address7(0x4C, true);
    g.Byte(0x2D, false);
    g.Stop();
    g.Idle(100);
    for (const std::vector<uint8_t> &bytes : {std::vector<uint8_t>{0x73, 0x03, 0x08, 0x86, 0x02},
                                              std::vector<uint8_t>{0x09, 0x40, 0x3B}}) {
        g.Start();
        // The length picks the target: the five-byte write goes to 0x3C and the three-byte write
        // to 0x4C.
        g.Address7(bytes.size() == 5 ? 0x3C : 0x4C, false);
        for (uint8_t b : bytes)
            g.Byte(b);
        g.Stop();
        g.Idle(100);
    }
    g.Start();
    g.Address7(0x38, true);
    g.Byte(0x04);
    g.Byte(0x11);
    g.Byte(0x22, false);
    g.Stop();
    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    // Closed before sigrok-cli is started, so that buffered bytes are on disk when the other
    // process reads the file.
    f.close();
    const std::vector<std::string> sigrok =
        sigrokEvents(SigrokEvents(SigrokRawInput(path, kSigrokRate), I2cSigrokDecoder("0", "1")));
    // Guards against a decoder run that yields little or nothing. With an acknowledge event after
    // each byte, the four transfers come to 11 + 14 + 10 + 10 = 45 events.
    ASSERT_GT(sigrok.size(), 40u);
    // Bit 0 of word 2 selects the eight-bit address form. The bus is the same in each run, so the
    // one sigrok list must match all three settings.
    for (uint32_t word2 : {0u, 1u, 2u}) {
        host.Cfg().dwSettings[2] = word2;
        const int n = Run(g.Build(), kSigrokRate);
        ASSERT_GT(n, 0);
        const std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
        EXPECT_EQ(ourEvents(codes, word2 & 1), sigrok) << "word 2 = " << word2;
    }
}
