#pragma once
// An audio plug-in loaded as a host loads it: its variant with the test hooks (built from the same
// objects as the shipped one), recording what it hands the player. Helpers for every record of a
// decode (both marks included), the files it leaves in the host's data folder and the images the
// player received; a plug-in's fixture derives from it and adds its settings helpers. The test
// target defines JX_DECODE_HOOKS_DIR, the folder of the hooked variants.

#include "testing/decodehost/PluginHostFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLatin1String>
#include <QStringList>

class AudioHostFixture : public PluginHostFixture
{
protected:
    AudioHostFixture(const char *plugin, uint64_t defaultRate) : PluginHostFixture(plugin, defaultRate), m_name(plugin)
    {
    }

    void SetUp() override
    {
        const QString path = QStringLiteral(JX_DECODE_HOOKS_DIR "/") + QLatin1String(m_name) + QStringLiteral("_hooks.so");
        ASSERT_TRUE(host.Load(path)) << host.Error().toStdString();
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

    // Every record of the decode (Analysis answers one less than the stores hold).
    std::vector<Record> AllRecords(const Capture &capture, uint64_t rate, int *answer)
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

    // The column widths of a decode: `columns` data columns of `width`, then the information
    // column's; before any decode the first `words` are all 0.
    static void ExpectColumnWidths(const int32_t *widths, int columns, int32_t width)
    {
        for (int i = 0; i < columns; ++i)
            EXPECT_EQ(widths[i], width) << "column " << i;
        EXPECT_EQ(widths[columns], 240);
    }
    static void ExpectNoColumnWidths(const int32_t *widths, int words)
    {
        for (int i = 0; i < words; ++i)
            EXPECT_EQ(widths[i], 0) << "before any decode, word " << i;
    }

    // The files of the data folder that match the pattern, by name.
    QStringList Files(const char *pattern) const
    {
        return QDir(host.DataFolder()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    void RemoveFiles(const char *pattern)
    {
        for (const QString &f : Files(pattern))
            QFile::remove(host.DataFolder() + f);
    }

    // How many images the recording player was handed (-1: the hooks are missing), and one of them.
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

private:
    const char *m_name;
};
