/*
 * Gives the decoder tests a loaded plug-in, a quick way to switch its mode and rate, and filters
 * over the decoded records. PythonChecks works out the frame checks outside the C++ code, so a
 * generated frame does not depend on the decoder's own arithmetic.
 */
#pragma once
// Loads dec_irda from build/plugin/x64 into the test decode host with the plug-in's defaults, and
// asks Python's crcmod and zlib for the frame checks of generated frames.

#include "plugins/dec_irda/IrdaSettings.h"
#include "plugins/dec_irda/tests/IrdaGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

#include <QStringList>

#include <vector>

struct FrameChecks {
    uint16_t fcs16 = 0;
    uint32_t crc32 = 0;
};

// The independent frame checks of a byte string.
inline FrameChecks PythonChecks(const std::vector<uint8_t> &bytes)
{
    QByteArray hex;
    // Every byte must take two digits, so 7 becomes "07"; otherwise the byte borders would be
    // lost.
    for (uint8_t b : bytes)
        hex += QByteArray::number(b, 16).rightJustified(2, '0');
    const jxtest::PythonRun p =
        jxtest::RunPythonScript(QStringLiteral("plugins/dec_irda/tests/irda_checks.py"), {QString::fromLatin1(hex)});
    EXPECT_TRUE(p.ok()) << p;
    const QList<QByteArray> parts = p.out.trimmed().split(' ');
    FrameChecks c;
    // Output that is not exactly two fields leaves both checks at 0.
    if (parts.size() == 2) {
        c.fcs16 = uint16_t(parts[0].toUInt(nullptr, 16));
        c.crc32 = uint32_t(parts[1].toUInt(nullptr, 16));
    }
    return c;
}

class IrdaHostTest : public PluginHostFixture
{
protected:
    IrdaHostTest() : PluginHostFixture("dec_irda") {}

    void SetMode(Irda::Mode mode, uint32_t rate)
    {
        // The setting holds 1 for SIR, 2 for HDLC and 4 for anything else; mode and rate have to
        // be changed together.
        Irda::Word(&host.Cfg(), 2) = mode == Irda::kModeSir ? 1 : mode == Irda::kModeHdlc ? 2 : 4;
        Irda::Word(&host.Cfg(), 3) = rate;
    }

    static std::vector<uint32_t> Kinds(const std::vector<Record> &records)
    {
        std::vector<uint32_t> kinds;
        for (const Record &r : records)
            kinds.push_back(r.first & 0xFF000000);
        return kinds;
    }
    // Keeps the low byte of records whose top byte is 0x40, so 0x40000055 yields 55.
    static std::vector<uint8_t> DataBytes(const std::vector<Record> &records)
    {
        std::vector<uint8_t> bytes;
        for (const Record &r : records)
            if ((r.first & 0xFF000000) == 0x40000000)
                bytes.push_back(uint8_t(r.first));
        return bytes;
    }
};
