// Label sets from a protocol-analyser window replacing a protocol-analyser view's labels.
#include "DecodeRowsFixture.h"

#include "apps/mixscope/decode/DecodeLabelSets.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/WaveformPalette.h"

#include <vector>

namespace {

// Each test hands OnLabelChanged or OnLabelChangedEx a byte block built by hand, then reads back
// the view's label table and the set-ups kept in DecodeRowsControl. The first function finds its
// decoder name inside the block, the second gets decoders, row names and set-ups as parallel
// arrays.
class DecodeLabelSetsTest : public DecodeRowsTest
{
protected:
    void SetUp() override
    {
        DecodeRowsTest::SetUp();
        // The heights expected below derive from this 45: a label of one channel or none is 45
        // high, the two-channel bus 90.
        SetEnvSettingValue(0, 45);
        MakeDecodeView(1000000, true);
        m_view->onAddDefaultLabel(); // replaced by every set
    }

    // The struct starts zeroed, so hasSettings stays 0 unless a test sets it. firstWord is the
    // number from which a bus or channel row takes its colour.
    static DecodeDataSetting Setting(std::vector<int16_t> channels, int32_t firstWord = 0)
    {
        DecodeDataSetting s{};
        for (size_t k = 0; k < channels.size(); ++k)
            s.channels[k] = channels[k];
        s.inputCount = int16_t(channels.size());
        s.settings[0] = firstWord;
        return s;
    }

    // Flags, entries, then a name for each entry of at most 128.
    static QByteArray Block(uint8_t flags, std::vector<uint8_t> entries, std::vector<QByteArray> names)
    {
        QByteArray b;
        // The count byte comes from the entries, not the names, so a test can pass no names and
        // append its own tail. Block(0x03, {33, 200}, {"CLK"}) gives 03 02 21 C8 03 and the
        // letters CLK, eight bytes.
        b.append(char(flags)).append(char(entries.size()));
        for (uint8_t e : entries)
            b.append(char(e));
        // Names are not matched to entries here: the caller leaves out the name of an entry above
        // 128, as the first test does for 200.
        for (const QByteArray &n : names)
            b.append(char(n.size())).append(n);
        return b;
    }

    std::vector<int32_t> Channels(int i) const
    {
        const CHINFO &l = m_view->LabelTable()[i];
        return std::vector<int32_t>(l.piChannel, l.piChannel + l.iChCount);
    }
};

TEST_F(DecodeLabelSetsTest, ABusFromTheSetUpThenTheChannelsUnderPodBMapping)
{
    const DecodeDataSetting bus = Setting({40, 41}, 5);
    const char *decoders[] = {"Bus"}, *rows[] = {"DATA"};
    // Two labels result: the bus row from the set-up, then entry 33 as channel 1 named CLK. Entry
    // 200 yields none.
    ASSERT_TRUE(OnLabelChangedEx(*m_view, Block(0x03, {33, 200}, {"CLK"}), 1, &bus, decoders, rows, false));
    EXPECT_TRUE(m_view->PodBMapping());
    ASSERT_EQ(m_view->LabelCount(), 2);
    const CHINFO &b = m_view->LabelTable()[0], &c = m_view->LabelTable()[1];
    EXPECT_EQ(b.iType, kLabelGroup);
    EXPECT_STREQ(b.szName, "DATA");
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{40, 41}));
    EXPECT_EQ(b.uiColor, uint32_t(jx::waveform::ChannelColourIndex(5)));
    EXPECT_EQ(b.iDecodeIndex, -1);
    EXPECT_EQ(b.iHeight, 90);
    EXPECT_EQ(c.iType, kLabelSignal);
    EXPECT_STREQ(c.szName, "CLK");
    EXPECT_EQ(Channels(1), std::vector<int32_t>{1});
    EXPECT_EQ(c.iHeight, 45);
    EXPECT_TRUE(b.uiFlags & kChFlagMapped);
    EXPECT_TRUE(c.uiFlags & kChFlagMapped);
    const DecodeRowsControl &control = DecodeRowsControl::Of(*m_view);
    ASSERT_EQ(control.m_pDecodeSettings.size(), 1);
    // The kept set-up has its channels lowered by 32 (40 to 8, 41 to 9), while the bus label
    // itself still lists 40 and 41.
    EXPECT_EQ(control.m_pDecodeSettings[0].channels[0], 8);
    EXPECT_EQ(control.m_pDecodeSettings[0].channels[1], 9);
    EXPECT_FALSE(control.m_fOneDecodeSetting);
    EXPECT_EQ(m_view->DecodeHandler(0), nullptr); // no decoder behind a bus
}

TEST_F(DecodeLabelSetsTest, DecodeRowsAreBoundWithTheirSetUps)
{
    const DecodeDataSetting i2c = Setting({}, 0), uart = Setting({3}, 0);
    const char *decoders[] = {"I2C", "LA", "UART(RS232)"}, *rows[] = {"I2C", "TX", "UART"};
    // The LA row in the middle becomes a plain channel label, so the test shows that set-up k
    // stays with row k even when a row without a decoder lies between.
    const DecodeDataSetting set[] = {i2c, Setting({7}, 2), uart};
    ASSERT_TRUE(OnLabelChangedEx(*m_view, Block(0x00, {4}, {"RX"}), 3, set, decoders, rows, false));
    ASSERT_EQ(m_view->LabelCount(), 4);
    const CHINFO &d = m_view->LabelTable()[0];
    EXPECT_EQ(d.iType, kLabelDecode);
    EXPECT_EQ(d.iHeight, 45); // a set-up without channels: the default height
    EXPECT_EQ(m_view->LabelTable()[2].iHeight, 45);
    EXPECT_TRUE(d.uiFlags & kChFlagExpanded);
    EXPECT_FALSE(d.uiFlags & kChFlagMapped);
    EXPECT_STREQ(d.szDecodeName, "I2C");
    EXPECT_STREQ(d.szDisplayName, "I2C");
    EXPECT_TRUE(m_view->LabelWidget(0)->m_fExpandable);
    EXPECT_TRUE(m_view->LabelWidget(0)->m_fExpanded);
    EXPECT_EQ(m_view->LabelTable()[1].iType, kLabelSignal);
    EXPECT_EQ(Channels(1), std::vector<int32_t>{7});
    EXPECT_EQ(m_view->LabelTable()[1].uiColor, uint32_t(jx::waveform::ChannelColourIndex(2)));
    EXPECT_STREQ(m_view->LabelTable()[3].szName, "RX");
    // Bound, not started, each with its own set-up.
    ASSERT_NE(m_view->DecodeHandler(2), nullptr);
    EXPECT_FALSE(m_view->DecodeHandler(2)->IsDecodeProcessing());
    // Channel 3 is found only in the UART set-up, which proves that this handler did not get a
    // neighbour's.
    EXPECT_EQ(m_view->DecodeHandler(2)->Settings().iChannelMap[0], 3);
    EXPECT_EQ(m_view->DecodeRunning(), 0);
}

TEST_F(DecodeLabelSetsTest, NamesLongerThanTheirFieldsAreCut)
{
    const QByteArray longName(40, 'N'), longRow(60, 'R');
    const DecodeDataSetting s = Setting({1});
    const char *decoders[] = {"LA"}, *rows[] = {longRow.constData()};
    ASSERT_TRUE(OnLabelChangedEx(*m_view, Block(0, {2}, {longName}), 1, &s, decoders, rows, false));
    ASSERT_EQ(m_view->LabelCount(), 2);
    // Reading the field back as a C string also checks its terminator: 31 characters are kept of
    // the 60.
    EXPECT_EQ(QByteArray(m_view->LabelTable()[0].szName), longRow.left(31));
    EXPECT_EQ(QByteArray(m_view->LabelTable()[1].szName), longName.left(31));

    // The block is built without names because OnLabelChanged expects the decoder name between the
    // entries and the channel names.
    QByteArray block = Block(0, {1}, {});
    const QByteArray decoder(20, 'D');
    block.append(char(decoder.size())).append(decoder).append(char(1)).append('A');
    ASSERT_TRUE(OnLabelChanged(*m_view, block));
    EXPECT_EQ(QByteArray(m_view->LabelTable()[0].szDecodeName), decoder.left(15));
    // A decoder name that matches nothing in the catalogue is no failure: the label is still made,
    // with index -1.
    EXPECT_EQ(m_view->LabelTable()[0].iDecodeIndex, -1);
}

TEST_F(DecodeLabelSetsTest, ShortBlocksChangeNothing)
{
    const DecodeDataSetting s = Setting({1});
    const char *decoders[] = {"LA"}, *rows[] = {"X"};
    QByteArray full = Block(0, {1, 2}, {"A", "B"});
    QByteArray labelled = Block(0, {1, 2}, {"A", "B"});
    labelled.append(char(3)).append("SPI").append(char(1)).append('A').append(char(1)).append('B');
    // The full block has 8 bytes: flags, count, two entries and two names of a length byte and a
    // letter. Cuts 0 to 7 therefore end in the header, the entries and the names in turn.
    for (int cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(OnLabelChangedEx(*m_view, full.left(cut), 1, &s, decoders, rows, false));
        EXPECT_FALSE(OnLabelChanged(*m_view, labelled.left(cut)));
        // The label from SetUp must survive, so a block has to be found complete before the old
        // labels are removed.
        ASSERT_EQ(m_view->LabelCount(), 1);
        EXPECT_STREQ(m_view->LabelTable()[0].szName, "CH-00");
    }
    // Here the block is complete, but one row is announced with no set-up array behind it.
    EXPECT_FALSE(OnLabelChangedEx(*m_view, full, 1, nullptr, decoders, rows, false));
    EXPECT_EQ(m_view->LabelCount(), 1);
}

TEST_F(DecodeLabelSetsTest, OneDecodeLabelOverTheChannelsAndTheirLabels)
{
    QByteArray block = Block(1, {3, 4, 5}, {});
    block.append(char(3)).append("SPI");
    for (const char *name : {"CS", "CLK", "MOSI"})
        block.append(char(std::strlen(name))).append(name);
    // This copy is taken before the set-up is appended, so the two blocks differ only in that
    // tail.
    const QByteArray withoutSetup = block;
    DecodeDataSetting setup = Setting({3, 4, 5}, 9);
    setup.hasSettings = 1;
    block.append(reinterpret_cast<const char *>(&setup), int(sizeof setup));

    ASSERT_TRUE(OnLabelChanged(*m_view, block));
    ASSERT_EQ(m_view->LabelCount(), 4);
    const CHINFO &d = m_view->LabelTable()[0];
    EXPECT_STREQ(d.szName, "Decode");
    EXPECT_EQ(d.iType, kLabelDecode);
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{3, 4, 5}));
    // The expected index is looked up by name, so the test does not depend on the catalogue's
    // order.
    EXPECT_EQ(d.iDecodeIndex, GetDecodeIndexFromDecodeName("SPI"));
    EXPECT_STREQ(d.szDecodeName, "SPI");
    const char *names[] = {"CS", "CLK", "MOSI"};
    for (int k = 0; k < 3; ++k) {
        const CHINFO &l = m_view->LabelTable()[k + 1];
        EXPECT_STREQ(l.szName, names[k]);
        EXPECT_EQ(l.iType, kLabelSignal);
        EXPECT_EQ(Channels(k + 1), std::vector<int32_t>{3 + k});
        EXPECT_TRUE(l.uiFlags & kChFlagMapped);
        EXPECT_STREQ(l.szDecodeName, "SPI");
    }
    const DecodeRowsControl &control = DecodeRowsControl::Of(*m_view);
    EXPECT_TRUE(control.m_fOneDecodeSetting);
    // The set-up travels as raw bytes and is compared whole, so a field changed on the way,
    // hasSettings included, would fail here.
    EXPECT_EQ(std::memcmp(&control.m_DecodeSetting, &setup, sizeof setup), 0);
    EXPECT_EQ(m_view->DecodeHandler(0), nullptr); // bound when next decoded

    // A second set without the tail must clear the flag left by the first. The count stays 4
    // because the labels are replaced, not added to.
    ASSERT_TRUE(OnLabelChanged(*m_view, withoutSetup));
    EXPECT_FALSE(DecodeRowsControl::Of(*m_view).m_fOneDecodeSetting);
    EXPECT_EQ(m_view->LabelCount(), 4);
}

} // namespace
