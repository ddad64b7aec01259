// The steps a decoder overrides in the one Analysis sequence, and the channel rows and range box
// of the settings dialogs as decoders with an optional input or their own range rule use them.
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/AnalysisSequence.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Decodes `records` records at positions 0, 1, ... and asks the host to stop after them when
// told to.
class CountingDecoder : public PluginDecoder
{
public:
    int records = 0;
    bool stopAfter = false;
    uint32_t stopWord = 0;

    bool RunDecode(_PLUGINCFG *cfg) override
    {
        for (int i = 0; i < records; ++i)
            AddRecord(uint32_t(i), i);
        if (stopAfter) {
            stopWord = 1;
            cfg->pStopWord = &stopWord;
        }
        return records != 0;
    }
    void BuildReport(_PLUGINCFG *) override {}
};

// A decoder whose decode ends the progress even when it was stopped, as long as it found records.
class FinishingDecoder : public CountingDecoder
{
public:
    bool CompletesProgress(const _PLUGINCFG *, int64_t found, bool) const override { return found != 0; }
};

int32_t analyse(PluginDecoder &decoder, _PLUGINCFG *cfg)
{
    PluginDescriptor descriptor;
    PluginStoreProgress(cfg, 0);
    return RunAnalysis(descriptor, decoder, cfg);
}

} // namespace

TEST(AnalysisSteps, ProgressEndsAfterRecordsUnlessStoppedByDefault)
{
    auto cfg = FreshBlock();
    CountingDecoder decoder;
    EXPECT_EQ(analyse(decoder, cfg.get()), 0);
    EXPECT_EQ(PluginLoadProgress(cfg.get()), 0);
    decoder.records = 3;
    EXPECT_EQ(analyse(decoder, cfg.get()), 3);
    EXPECT_EQ(PluginLoadProgress(cfg.get()), 1000);
    decoder.stopAfter = true;
    EXPECT_EQ(analyse(decoder, cfg.get()), 3);
    EXPECT_EQ(PluginLoadProgress(cfg.get()), 0);
}

TEST(AnalysisSteps, ADecoderMayEndTheProgressOfAStoppedDecode)
{
    auto cfg = FreshBlock();
    FinishingDecoder decoder;
    decoder.records = 2;
    decoder.stopAfter = true;
    EXPECT_EQ(analyse(decoder, cfg.get()), 2);
    EXPECT_EQ(PluginLoadProgress(cfg.get()), 1000);
    decoder.records = 0;
    EXPECT_EQ(analyse(decoder, cfg.get()), 0);
    EXPECT_EQ(PluginLoadProgress(cfg.get()), 0);
}

TEST(ChannelRowsWidget, SwitchedInputAndRenamedRow)
{
    auto cfg = FreshBlock();
    ChannelRows rows(cfg.get(), {"CS", "RD"});
    QCheckBox *used = rows.AddSwitch(1);
    EXPECT_EQ(rows.Spin(1)->maximum(), 15);
    used->setChecked(true);
    EXPECT_TRUE(rows.Spin(1)->isEnabled());
    used->setChecked(false);
    EXPECT_FALSE(rows.Spin(1)->isEnabled());
    EXPECT_FALSE(rows.Label(1)->isEnabled());
    EXPECT_TRUE(rows.Spin(0)->isEnabled());
    rows.EnableRow(1, true);
    EXPECT_TRUE(rows.Label(1)->isEnabled());
    rows.Name(1)->setText("DO");
    EXPECT_EQ(rows.Name(1)->text(), "DO");
    rows.SetValue(1, 7);
    EXPECT_EQ(rows.Label(1)->text(), " CH 7");
    auto *extra = new QLabel("colour");
    rows.AddToRow(0, extra);
    EXPECT_EQ(extra->parentWidget(), &rows);
}

TEST(DecodeRangeBox, StoredIndexesPastTheLastChoiceMaySelectTheFirst)
{
    DecodeRangeBox box;
    box.SetIndexesOrFirst(9, 15);
    EXPECT_EQ(box.FromIndex(), 0u);
    EXPECT_EQ(box.ToIndex(), 0u);
    box.SetIndexesOrFirst(6, 2);
    EXPECT_EQ(box.FromIndex(), 6u);
    EXPECT_EQ(box.To()->currentText(), "Cursor A");
}
