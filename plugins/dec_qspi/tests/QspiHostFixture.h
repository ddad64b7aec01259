#pragma once
// Loads dec_qspi from build/plugin/x64 into the test decode host with the plug-in's defaults;
// settings words and side files in the host's data folder for the cases.

#include "plugins/dec_qspi/tests/QspiBus.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Option words of the cases.
namespace qopt {
constexpr uint32_t kRising = 0, kFalling = 1, kBoth = 2;
inline constexpr uint32_t Width(int lines) { return uint32_t(lines == 1 ? 0 : lines == 2 ? 1 : lines == 4 ? 2 : 3) << 4; }
constexpr uint32_t kLsb = 0x100, kCs = 0x200, kCsHigh = 0x400, kWide = 0x800, kSerialLsb = 0x2000;
constexpr uint32_t kCmdAddr = 0, kCmd = 1u << 16, kData = 2u << 16;
constexpr uint32_t kImage = 0x100000, kUser = 0x200000;
} // namespace qopt

// The codes as "XXXXXXXX " texts: a failing case shows them as they are written in its table.
inline std::string HexCodes(const std::vector<uint32_t> &codes)
{
    std::string s;
    char t[16];
    for (uint32_t c : codes) {
        std::snprintf(t, sizeof t, "%08X ", c);
        s += t;
    }
    return s;
}

class QspiHostTest : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 100000000;
    QspiHostTest() : PluginHostFixture("dec_qspi", kRate) {}

    // Every record of a decode: Analysis counts those after the range start's, so the last one
    // (the range end's) is past its count. Empty for a failed decode.
    std::vector<Record> DecodeAll(const Capture &capture, uint64_t rate = kRate)
    {
        const int n = Run(capture, rate);
        std::vector<Record> records;
        const _PLUGINCFG &cfg = host.Cfg();
        if (n > 0)
            for (int i = 0; i <= n; ++i)
                records.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return records;
    }

    void SetOptions(uint32_t options) { host.Cfg().dwSettings[1] = options; }
    // Without CS the slots hold CLK, D0..D7: point them at the bus's channels 1..9.
    void PackedSlotsForBusWithoutCs()
    {
        for (int i = 0; i < 9; ++i)
            host.Cfg().iChannelMap[i] = i + 1;
        host.Cfg().iChannelMap[9] = 0;
    }
    QString SideFile(const QString &name) const { return host.DataFolder() + name; }
    void WriteSideFile(const QString &name, const QByteArray &text)
    {
        QFile f(SideFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray ReadSideFile(const QString &name) const
    {
        QFile f(SideFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An outside host serves its capture itself and has no data check: the block then reads the
    // fixture's capture directly.
    void ServeCaptureAsOutsideHost()
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.pfnDataCheck = nullptr;
        served() = &m_capture;
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return served()->Sample(index, word); };
    }
    static const Capture *&served()
    {
        static const Capture *capture = nullptr;
        return capture;
    }

    static bool IsEnd(uint32_t code) { return code == 0xF0000000u; }
    // The codes without the end records.
    static std::vector<uint32_t> Items(const std::vector<Record> &records)
    {
        std::vector<uint32_t> out;
        for (const Record &r : records)
            if (!IsEnd(r.first))
                out.push_back(r.first);
        return out;
    }
};
