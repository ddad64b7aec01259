#pragma once
// The PDM plug-in loaded as a host loads it (its variant with the test hooks), with helpers for
// its settings words and all the records of a decode, both markers included.

#include "plugins/dec_pdm/tests/PdmGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QDir>
#include <QStringList>

// 3.072 MHz clock at 4 samples a half period.
constexpr uint64_t kPdmRate = 24576000;

class PdmHostFixture : public PluginHostFixture
{
protected:
    PdmHostFixture() : PluginHostFixture("dec_pdm", kPdmRate) {}

    void SetUp() override
    {
        ASSERT_TRUE(host.Load(QStringLiteral(JX_DECODE_HOOKS_DIR "/dec_pdm_hooks.so"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
        auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord"));
        ASSERT_NE(record, nullptr);
        record(1);
    }
    void TearDown() override
    {
        if (auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord")))
            record(0);
    }

    // Valid settings with the given mode and rates words and output bits.
    void Configure(uint32_t mode, uint32_t rates, uint16_t outputs = 0)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = mode;
        cfg.dwSettings[1] = rates;
        cfg.wDecoderFlags = uint16_t(1 | outputs);
    }

    // Every record of the decode (Analysis answers one less than the stores hold).
    std::vector<Record> All(const Capture &capture, uint64_t rate = kPdmRate, int *answer = nullptr)
    {
        const int n = Run(capture, rate);
        if (answer)
            *answer = n;
        std::vector<Record> records;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i < n + 1 && cfg.pCodes; ++i)
            records.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return records;
    }

    // The samples of one channel's records (tag 1 left, 2 right), in record order.
    static std::vector<int> SamplesOf(const std::vector<Record> &records, uint32_t tag)
    {
        std::vector<int> s;
        for (const Record &r : records)
            if ((r.first >> 28) == tag && (r.first & 0x100))
                s.push_back(int((r.first >> 12) & 0xFFFF) - 32768);
        return s;
    }

    QStringList WavFiles() const
    {
        return QDir(host.DataFolder()).entryList({"PDM_*.WAV"}, QDir::Files, QDir::Name);
    }
    void ClearWavFiles()
    {
        for (const QString &f : WavFiles())
            QFile::remove(host.DataFolder() + f);
    }
    int PlayedCount()
    {
        auto count = reinterpret_cast<int32_t (*)()>(host.Symbol("JxTestAudioCount"));
        return count ? count() : -1;
    }
    QByteArray Played(int i)
    {
        auto image = reinterpret_cast<int32_t (*)(int32_t, const uint8_t **, int64_t *)>(host.Symbol("JxTestAudioImage"));
        const uint8_t *bytes = nullptr;
        int64_t size = 0;
        if (!image || !image(i, &bytes, &size))
            return {};
        return QByteArray(reinterpret_cast<const char *>(bytes), int(size));
    }
};
