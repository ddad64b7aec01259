// Decode labels added from the add menu over the shipped plug-ins in build/plugin/x64, in a
// program of its own so that the other view tests keep an empty decoder list.
#include "ViewFixture.h"

#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/panels/LaChannelSetting.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

class DecodeLabel : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScanShippedDecoders();
        if (HasFatalFailure())
            return;
        WaveformDecodeRows rows;
        rows.runDecode = [this](WaveformViewDoor &, int label) { m_runs.push_back(label); };
        SetWaveformDecodeRows(rows);
        SetEnvSettingValue(0, 45);
        MakeView(16);
    }
    void TearDown() override
    {
        SetWaveformDecodeRows({});
        ViewTest::TearDown();
    }

    QAction *DecoderEntry(const QString &name)
    {
        for (QMenu *menu : m_view->AddMenu()->findChildren<QMenu *>())
            for (QAction *a : menu->actions())
                if (a->data() == QVariant(name))
                    return a;
        return nullptr;
    }

    std::vector<int> m_runs;
};

TEST_F(DecodeLabel, TheAddMenuAddsAnExpandedDecodeLabelAndOpensItsSettings)
{
    m_view->onAddDefaultLabel();
    QSignalSpy updates(m_view, &WaveformArea::sig_DecodeLabelUpdate);
    QAction *entry = DecoderEntry(QStringLiteral("I2C"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_EQ(m_view->LabelCount(), 2);
    const CHINFO &label = m_view->LabelTable()[1];
    EXPECT_STREQ(label.szName, "BUS_I2C");
    EXPECT_EQ(label.iType, kLabelDecode);
    EXPECT_EQ(QString::fromLatin1(label.szDecodeName), DecodeNames()[GetDecodeIndexFromDecodeName("I2C")]);
    EXPECT_STREQ(label.szDisplayName, "I2C");
    EXPECT_EQ(label.iDecodeIndex, GetDecodeIndexFromDecodeName("I2C"));
    EXPECT_EQ(label.iHeight, 45 * 3); // SCL and SDA
    EXPECT_TRUE(label.uiFlags & kChFlagExpanded);
    EXPECT_EQ(label.uiColor, 10u);
    EXPECT_EQ(m_view->SelectedLabel(), 1);
    // The decode rows were asked to bind and start its decoder, and its settings are open.
    EXPECT_EQ(m_runs, std::vector<int>{1});
    ASSERT_GE(updates.count(), 1);
    EXPECT_FALSE(updates[0][0].toBool());
    EXPECT_EQ(m_view->findChildren<LaChannelSetting *>().size(), 1);
    EXPECT_EQ(m_view->LabelWidget(1)->m_strDecode, QStringLiteral("I2C"));
}

// The decoder's inputs start on the focus label's channel (the row right-clicked) and take the
// channels after it; an analog row or none starts at channel 0. SPI's row is its clock, and its
// data and chip select follow (its inputs are CS, SDA, SCK and the 4-wire mode's fourth).
TEST_F(DecodeLabel, ANewDecodeStartsOnTheFocusLabelsChannelAndTheOnesAfterIt)
{
    struct Case {
        const char *name;
        std::vector<std::vector<int32_t>> labels; // one label a list: a channel, or a bus
        int focus;                                // -1: no focus label
        const char *decoder;
        std::vector<int32_t> channels;
    };
    const Case cases[] = {
        {"channel 5", {{0}, {5}}, 1, "I2C", {5, 6}},
        {"the last channel wraps round", {{15}}, 0, "UART(RS232)", {15, 0}},
        {"a bus starts at its lowest channel", {{11, 10, 9, 8}}, 0, "I2C", {8, 9}},
        {"no focus label", {}, -1, "I2C", {0, 1}},
        {"SPI's clock on the row", {{0}, {3}}, 1, "SPI", {5, 4, 3, 6}},
        {"SPI wraps round", {{14}}, 0, "SPI", {0, 15, 14, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        while (m_view->LabelCount() > 0)
            m_view->onDelLabel(0, false);
        for (const std::vector<int32_t> &channels : c.labels) {
            CHINFO record;
            record.iType = channels.size() == 1 ? kLabelSignal : kLabelGroup;
            record.SetChannels(channels.data(), int32_t(channels.size()));
            record.iHeight = 45;
            ASSERT_TRUE(m_view->onAddLabel(&record));
        }
        if (c.focus >= 0)
            m_view->SelectLabels({c.focus});
        ASSERT_TRUE(m_view->onAddDefaultProtocol(QString::fromLatin1(c.decoder)));
        const CHINFO &label = m_view->LabelTable()[m_view->LabelCount() - 1];
        ASSERT_EQ(label.iType, kLabelDecode);
        EXPECT_EQ(std::vector<int32_t>(label.piChannel, label.piChannel + label.iChCount), c.channels);
    }
}

TEST_F(DecodeLabel, AnUnknownDecoderAddsNothing)
{
    QSignalSpy updates(m_view, &WaveformArea::sig_DecodeLabelUpdate);
    EXPECT_FALSE(m_view->onAddDefaultProtocol(QStringLiteral("No Such Bus")));
    EXPECT_EQ(m_view->LabelCount(), 0);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(DecodeLabel, NoDecodeLabelIntoAFullTable)
{
    for (int i = 0; i < WaveformArea::kMaxLabels; ++i)
        ASSERT_TRUE(m_view->onAddSpecifiedLabel(i % 16, QStringLiteral("L")));
    QSignalSpy updates(m_view, &WaveformArea::sig_DecodeLabelUpdate);
    EXPECT_FALSE(m_view->onAddDefaultProtocol(QStringLiteral("I2C")));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(m_view->LabelCount(), WaveformArea::kMaxLabels);
}

} // namespace
