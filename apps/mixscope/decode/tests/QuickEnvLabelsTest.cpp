// A decoder's quick environment applied to a real view over the shipped plug-ins: the labels it
// leaves, the decoder's channel assignment, the analog labels from the mask and the names.
#include "DecodeRowsFixture.h"

#include "apps/mixscope/decode/QuickEnvLabels.h"
#include "apps/mixscope/records/capture/LaQuickEnvSetting.h"

#include <vector>

namespace {

// Each test starts with one old channel label in the view, applies a quick environment and
// compares the rows left over. The old label is what tells overwriting from adding.
class QuickEnvLabelsTest : public DecodeRowsTest
{
protected:
    void SetUp() override
    {
        DecodeRowsTest::SetUp();
        SetEnvSettingValue(0, 45);
        MakeDecodeView(1000000);
        Append(0, 0);
        // Channels 0 and 1 go high after 1000000 ps, one sample at the 1 MHz of the view.
        Append(1000000, 3);
        Prepare();
        AddRowLabel("OLD", kLabelSignal, {9});
    }

    // The labels as (kind, first channel, name).
    struct Row {
        int kind;
        int channel;
        QString name;
        bool operator==(const Row &o) const { return kind == o.kind && channel == o.channel && name == o.name; }
    };
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (int i = 0; i < m_view->LabelCount(); ++i) {
            const CHINFO &l = m_view->LabelTable()[i];
            rows.push_back({l.iType, l.Channel(0), QString::fromUtf8(l.szName)});
        }
        return rows;
    }
    // The label must be a decode label with a bound handler, as the pointer is used unchecked. The
    // list's length comes back through n.
    std::vector<int32_t> DecoderChannels(int label) const
    {
        int32_t n = 0;
        const int32_t *list = m_view->DecodeHandler(label)->GetDecodeChannel(&n);
        return std::vector<int32_t>(list, list + n);
    }
};

TEST_F(QuickEnvLabelsTest, NoDecoderLeavesFourChannelsAndFourAnalogLabels)
{
    LaQuickEnvSetting s;
    s.fOverwriteLabels = true;
    // Without a decoder the analog labels come although fAnalog was not set. Analog channel k is
    // numbered 8192 + k, so DSO CH3 is 8195.
    ASSERT_TRUE(ApplyQuickEnv(*m_view, QByteArray(), s));
    const std::vector<Row> expected{{kLabelSignal, 0, "CH-00"},        {kLabelSignal, 1, "CH-01"},
                                    {kLabelSignal, 2, "CH-02"},        {kLabelSignal, 3, "CH-03"},
                                    {kLabelScope, 8192, "DSO CH0"},    {kLabelScope, 8193, "DSO CH1"},
                                    {kLabelScope, 8194, "DSO CH2"},    {kLabelScope, 8195, "DSO CH3"}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(QuickEnvLabelsTest, DecoderTakesTheEntriesAndTheAnalogMaskFollowsThem)
{
    LaQuickEnvSetting s;
    s.fOverwriteLabels = true;
    s.fAnalog = true;
    s.channels = {4, 5, 2};
    ASSERT_TRUE(ApplyQuickEnv(*m_view, "I2C", s));
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].kind, kLabelDecode);
    // The decoder keeps the entries in the order given, 4, 5, 2, whereas the analog labels below
    // are sorted by channel.
    EXPECT_EQ(DecoderChannels(0), (std::vector<int32_t>{4, 5, 2}));
    // Entries 4, 5, 2 and no analog list: analog channels 2, 4 and 5.
    EXPECT_EQ(rows[1], (Row{kLabelScope, 8194, "DSO CH2"}));
    EXPECT_EQ(rows[2], (Row{kLabelScope, 8196, "DSO CH4"}));
    EXPECT_EQ(rows[3], (Row{kLabelScope, 8197, "DSO CH5"}));
    EXPECT_TRUE(WaitDecodes());
}

TEST_F(QuickEnvLabelsTest, AnalogListAndNamesNameTheAnalogLabels)
{
    LaQuickEnvSetting s;
    s.fAnalog = true;
    s.channels = {0, 1};
    // The list names channel 1 first, yet the first name, VBUS, lands on 8192 and CC on 8193: the
    // list only selects the channels and does not pair them with the names.
    s.labelChannels = {1, 0};
    s.labelNames = QStringList{QStringLiteral("VBUS"), QStringLiteral("CC")};
    ASSERT_TRUE(ApplyQuickEnv(*m_view, "I2C", s));
    const std::vector<Row> rows = Rows();
    // The old label stays (no overwrite); the analog labels take the names in channel order.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Row{kLabelSignal, 9, "OLD"}));
    EXPECT_EQ(rows[1].kind, kLabelDecode);
    EXPECT_EQ(rows[2], (Row{kLabelScope, 8192, "VBUS"}));
    EXPECT_EQ(rows[3], (Row{kLabelScope, 8193, "CC"}));
    EXPECT_TRUE(WaitDecodes());
}

TEST_F(QuickEnvLabelsTest, WithoutEntriesTheDecodersOwnChannelsGiveTheMask)
{
    LaQuickEnvSetting s;
    s.fAnalog = true;
    s.fOverwriteLabels = true;
    ASSERT_TRUE(ApplyQuickEnv(*m_view, "I2C", s));
    const std::vector<int32_t> own = DecoderChannels(0);
    ASSERT_FALSE(own.empty());
    std::vector<Row> rows = Rows();
    // One decode label and one analog label for each channel the decoder chose itself; the old
    // label is gone.
    ASSERT_EQ(rows.size(), 1 + own.size());
    // A digital channel is folded onto 32 analog ones: channel 1 gives 8193, and channel 33 would
    // give 8193 too. The loop also expects the decoder's own channels in rising order.
    for (size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(rows[1 + i].channel, 8192 + own[i] % 32);
    EXPECT_TRUE(WaitDecodes());
}

TEST_F(QuickEnvLabelsTest, UnknownDecoderAddsNothingButTheOverwriteStands)
{
    LaQuickEnvSetting s;
    s.fOverwriteLabels = true;
    // The failure comes after the old labels were removed, so the view ends up empty instead of
    // unchanged.
    EXPECT_FALSE(ApplyQuickEnv(*m_view, "No Such Decoder", s));
    EXPECT_EQ(m_view->LabelCount(), 0);
    // Left set, this flag would make later runs bind their handlers without starting them, which
    // is how BindDefaults uses it.
    EXPECT_FALSE(DecodeRowsControl::Of(*m_view).m_fNoAutoDecode);
}

} // namespace
