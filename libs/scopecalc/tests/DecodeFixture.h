// A folder world for the oscilloscope decode tests: the application's data folder, a current
// folder whose plugin/x64/ holds copies of the plug-ins a test names, the shipped and test
// plug-ins' paths, and acquisitions built from sample values.
#pragma once

#include "common/scope/BusDecodeFields.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/scopecalc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

inline QString ShippedPlugin(const char *name)
{
    return QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + QLatin1String(name) + QStringLiteral(".so");
}

inline QString TestPlugin(const char *name)
{
    return QStringLiteral(JX_DECODE_TEST_PLUGIN_DIR "/") + QLatin1String(name) + QStringLiteral(".so");
}

class ScopeDecodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(path("cwd/plugin/x64")));
        ASSERT_TRUE(QDir().mkpath(path("app")));
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(path("cwd")));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QString path(const QString &relative) const { return m_root.path() + QLatin1Char('/') + relative; }
    QString appFolder() const { return path("app/"); }
    QString tempFolder() const { return path("app/Temp/"); }
    QString pluginFolder() const { return path("cwd/plugin/x64/"); }
    // Copies a plug-in into the current folder's plug-in folder under `as`.
    void Install(const QString &from, const QString &as)
    {
        ASSERT_TRUE(QFile::copy(from, pluginFolder() + as + ".so")) << as.toStdString();
    }

    QTemporaryDir m_root;
    QString m_previous;
};

// An acquisition of up to four 8-bit analog channels on one device (code 52: one sample of each
// channel per 4-byte frame); channel c reads codes[c].
inline WAVE_DATA AnalogAcquisition(const std::vector<std::vector<uint8_t>> &codes, int64_t rate,
                                   double voltsPerCode = 0.01, double zeroCode = 128, double probe = 1)
{
    WAVE_DATA w;
    const size_t n = codes.empty() ? 0 : codes[0].size();
    w.analogSampleRate = rate;
    w.recordLength = int64_t(n);
    w.channelsPerDevice = 4;
    WaveBuffer buffer = MakeWaveBuffer(int64_t(4 * n));
    for (size_t c = 0; c < codes.size(); ++c)
        for (size_t i = 0; i < n; ++i)
            (*buffer)[4 * i + c] = codes[c][i];
    w.buffers.append(buffer);
    w.bufferSizes.append(int64_t(4 * n));
    for (size_t c = 0; c < 4; ++c) {
        w.analogCodes.append(c < codes.size() ? 52 : 0);
        WaveScaleRecord scale;
        scale.zeroCode = zeroCode;
        scale.voltsPerCode = voltsPerCode;
        scale.probeFactor = probe;
        w.scaleRecords.append(scale);
    }
    w.dataPresent = true;
    return w;
}

// An acquisition with 16 logic channels (code 56: per 8-byte frame four analog samples of one
// channel, then a 32-bit word of the logic channels); logic sample i reads words[i].
inline WAVE_DATA LogicAcquisition(const std::vector<uint16_t> &words, int64_t rate)
{
    WAVE_DATA w;
    const size_t n = words.size();
    w.digitalSampleRate = rate;
    w.analogSampleRate = 4 * rate;
    w.recordLength = int64_t(4 * n);
    w.channelsPerDevice = 1;
    WaveBuffer buffer = MakeWaveBuffer(int64_t(8 * n));
    for (size_t i = 0; i < n; ++i) {
        (*buffer)[8 * i + 4] = uint8_t(words[i] & 0xFF);
        (*buffer)[8 * i + 5] = uint8_t(words[i] >> 8);
    }
    w.buffers.append(buffer);
    w.bufferSizes.append(int64_t(8 * n));
    w.analogCodes.append(56);
    w.scaleRecords.append(WaveScaleRecord());
    for (int c = 0; c < 16; ++c)
        w.digitalCodes.append(56);
    w.dataPresent = true;
    return w;
}

// The list's entries as (time, 16-bit record).
inline std::vector<std::pair<uint64_t, uint16_t>> Entries(const WFM_LIST &list)
{
    std::vector<std::pair<uint64_t, uint16_t>> out;
    for (uint64_t i = 0; i < WfmListCount(list); ++i) {
        const uint8_t *r = list.pSamples->GetAt(2 * i);
        out.emplace_back(*list.pTimeStamps->GetAt(i), uint16_t(r[0] | (r[1] << 8)));
    }
    return out;
}

// A bus decode of `name` on the channels given, the decoder's own settings words taken as they
// are (the program keeps those its dialog wrote).
inline _BUS_DECODE_CFG BusDecode(const char *name, const std::vector<uint32_t> &channels, bool analog,
                                 uint32_t thresholdMv = 1600)
{
    _BUS_DECODE_CFG cfg{};
    std::strncpy(cfg.szDecodeName, name, sizeof cfg.szDecodeName - 1);
    std::strncpy(cfg.szBusName, name, sizeof cfg.szBusName - 1);
    cfg.wChCount = uint16_t(channels.size());
    for (size_t k = 0; k < channels.size(); ++k)
        cfg.uChannelMap[k] = channels[k];
    cfg.fAnalog = analog ? 1 : 0;
    cfg.cColor = -1;
    for (int32_t &t : cfg.iThreshold)
        t = int32_t(thresholdMv);
    return cfg;
}
