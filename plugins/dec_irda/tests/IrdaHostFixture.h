#pragma once
// Loads dec_irda from build/plugin/x64 into the test decode host with the plug-in's defaults, and
// asks Python's crcmod and zlib for the frame checks of generated frames.

#include "plugins/dec_irda/IrdaSettings.h"
#include "plugins/dec_irda/tests/IrdaGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

struct FrameChecks {
    uint16_t fcs16 = 0;
    uint32_t crc32 = 0;
};

// The independent frame checks of a byte string.
inline FrameChecks PythonChecks(const std::vector<uint8_t> &bytes)
{
    QByteArray hex;
    for (uint8_t b : bytes)
        hex += QByteArray::number(b, 16).rightJustified(2, '0');
    QProcess p;
    p.start(JX_PYTHON3, {JX_SOURCE_DIR "/plugins/dec_irda/tests/irda_checks.py", QString::fromLatin1(hex)});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    FrameChecks c;
    if (parts.size() == 2) {
        c.fcs16 = uint16_t(parts[0].toUInt(nullptr, 16));
        c.crc32 = uint32_t(parts[1].toUInt(nullptr, 16));
    }
    return c;
}

class IrdaHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_irda"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
    }

    void SetMode(Irda::Mode mode, uint32_t rate)
    {
        Irda::Word(&host.Cfg(), 2) = mode == Irda::kModeSir ? 1 : mode == Irda::kModeHdlc ? 2 : 4;
        Irda::Word(&host.Cfg(), 3) = rate;
    }

    std::vector<Record> Decode(const Capture &capture, uint64_t rate)
    {
        m_capture = capture;
        host.SetCapture(&m_capture, rate);
        const int n = host.Analysis();
        std::vector<Record> records;
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
        return records;
    }

    static std::vector<uint32_t> Kinds(const std::vector<Record> &records)
    {
        std::vector<uint32_t> kinds;
        for (const Record &r : records)
            kinds.push_back(r.first & 0xFF000000);
        return kinds;
    }
    static std::vector<uint8_t> DataBytes(const std::vector<Record> &records)
    {
        std::vector<uint8_t> bytes;
        for (const Record &r : records)
            if ((r.first & 0xFF000000) == 0x40000000)
                bytes.push_back(uint8_t(r.first));
        return bytes;
    }

    DecodeHost host;
    Capture m_capture;
};
