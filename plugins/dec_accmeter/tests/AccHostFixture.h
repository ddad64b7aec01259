#pragma once
// The accelerometer plug-in loaded as a host loads it, a generator of its SPI transactions (SPI
// mode 0 or 3 on the generator of the SPI plug-in's tests: CS 0, CLK 1, SDI 2, SDO 3) and its
// curve file in a temporary folder of the test's own.

#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <vector>

struct AccTransaction {
    uint8_t command;           // R/W in bit 7, auto-increment in bit 6, address in bits 5-0
    std::vector<uint8_t> sdi;  // the controller's bytes after the command
    std::vector<uint8_t> sdo;  // the chip's bytes, one per SDI byte
};

// One capture of the transactions, each inside its own chip-select stretch; edges of every
// byte recorded for the expected positions.
inline SpiBusGenerator AccBus(const std::vector<AccTransaction> &txns, int cpol = 0, int cpha = 0, int64_t half = 6)
{
    SpiBusGenerator g(SpiBusGenerator::Lines{0, 1, 2, 3}, cpol, cpha, half, true);
    for (const AccTransaction &t : txns) {
        g.Select();
        g.Word(t.command, 0xFF, 8);
        for (size_t i = 0; i < t.sdi.size(); ++i)
            g.Word(t.sdi[i], t.sdo[i], 8);
        g.Deselect();
        g.Idle(20);
    }
    return g;
}

class AccHostFixture : public PluginHostFixture
{
protected:
    AccHostFixture() : PluginHostFixture("dec_accmeter", 1000000) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", m_temp.path().toLocal8Bit().constData(), 1);
        PluginHostFixture::SetUp();
        host.Cfg().dwMaxCh = 16;
    }
    void TearDown() override
    {
        if (m_savedTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_savedTmp.c_str(), 1);
    }
    // model, full-scale code, advanced report, curve view with the axis boxes.
    void Configure(uint32_t model, uint32_t code, bool advanced, uint32_t axes = 0, bool plot = false)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[1] = axes << 3 | (plot ? 0x40u : 0u) | (advanced ? 0x80u : 0u) | code << 8 | model << 12;
        cfg.dwSettings[2] = 1u | 2u << 4 | 3u << 8 | 4u << 12;
    }
    void Average(int before, int after)
    {
        host.Cfg().dwSettings[0] = uint32_t(before) << 8 | uint32_t(after) << 16;
        host.Cfg().wDecoderFlags |= 0x20;
    }
    // The plug-in's curve files in the test's temporary folder.
    QStringList CurveFiles() const { return QDir(m_temp.path()).entryList({"AccMeter*"}, QDir::Files); }
    QString CurvePath() const
    {
        const QStringList files = CurveFiles();
        return files.size() == 1 ? QDir(m_temp.path()).filePath(files[0]) : QString();
    }

    QTemporaryDir m_temp;
    std::string m_savedTmp;
};
