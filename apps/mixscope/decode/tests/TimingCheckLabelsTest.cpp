// The labels of a timing check's channel sections in a real view.
#include "DecodeRowsFixture.h"

#include "apps/mixscope/decode/TimingCheckLabels.h"

namespace {

// Each view starts with a default channel label and a decode label. The first should give way to
// the labels of a channel section, the second should survive it.
class TimingCheckLabelsTest : public DecodeRowsTest
{
protected:
    void SetUp() override
    {
        DecodeRowsTest::SetUp();
        SetEnvSettingValue(0, 45);
        MakeDecodeView(1000000);
        m_view->onAddDefaultLabel();
        AddDecodeLabel("I2C", "KEEP");
    }

    // The values are one flat list, cut into rows of the given number of columns; a row begins
    // with the channel and the name.
    static PS_SETTINGS Section(int type, int columns, QList<QVariant> values)
    {
        PS_SETTINGS s;
        s.entryId = type;
        s.valuesPerItem = columns;
        s.values = values;
        return s;
    }

    QStringList Names() const
    {
        QStringList out;
        for (int i = 0; i < m_view->LabelCount(); ++i)
            out << QString::fromLocal8Bit(m_view->LabelTable()[i].szName);
        return out;
    }
};

TEST_F(TimingCheckLabelsTest, SectionsGiveTheirLabels)
{
    const QList<PS_SETTINGS> sections{
        Section(PS_ENTRY_TRIGGER, 4, {1, 2, 3, 4}), // not a channel section
        Section(PS_ENTRY_DIGITAL_CHANNEL, 5,
                {3, "EN", QVariant(), QVariant(), QVariant(),          // channel label
                 7, "Reserved", QVariant(), QVariant(), QVariant(),    // skipped
                 8, "", QVariant(), QVariant(), QVariant(),            // skipped
                 9, "RESERVED", QVariant(), QVariant(), QVariant(),    // skipped
                 8192, "VCC", QVariant(), 3300000, 0,                  // fitted to 0..3.3 V
                 4097, "STACK", QVariant(), QVariant(), QVariant()}),  // stacked scope
        Section(PS_ENTRY_ANALOG_CHANNEL, 7, {8193, "VDD", 200, -1.5, 0, 0, 0, 8194, "VIO", "x", "y", 0, 0, 0}),
    };
    int error = 0;
    ASSERT_TRUE(SetupTimingCheckLabels(*m_view, sections, &error));
    // The decode label stays; the channel label before it goes.
    EXPECT_EQ(Names(), (QStringList{"KEEP", "EN", "VCC", "STACK", "VDD", "VIO"}));
    const CHINFO *l = m_view->LabelTable();
    EXPECT_EQ(l[1].iType, kLabelSignal);
    EXPECT_EQ(l[1].Channel(0), 3);
    EXPECT_EQ(l[1].iHeight, 45);
    EXPECT_EQ(l[1].iDecodeIndex, -1);
    // Scales are in microvolts a division and offsets in tenths of a division. For VCC the middle
    // is 1650000: with a step of 200000 the top is 2650000, too low, with 500000 it is 4150000, so
    // that step is taken, and 1650000 / 500000 = 3.3 divisions give -33. For VDD, 200 mV give
    // 200000 and -1.5 divisions give -15.
    const struct {
        int label;
        int32_t kind;
        int64_t scale;
        int32_t offset;
    } analog[] = {
        {2, kLabelScope, 500000, -33},    // the first step s with 1650000 + 5 s above 3300000
        {3, kLabelExtScope, 1000000, 0},
        {4, kLabelScope, 200000, -15},    // 200 mV/div, -1.5 divisions
        {5, kLabelScope, 1000000, 0},     // cells that do not convert
    };
    for (const auto &a : analog) {
        SCOPED_TRACE(a.label);
        EXPECT_EQ(l[a.label].iType, a.kind);
        EXPECT_EQ(l[a.label].i64VoltDiv, a.scale);
        EXPECT_EQ(l[a.label].iOffset, a.offset);
    }
}

TEST_F(TimingCheckLabelsTest, RefusedSectionsNameTheirType)
{
    // A refusal stops at the offending row and takes nothing back: the rows before it stay, as A
    // does before channel 129.
    const struct {
        const char *what;
        PS_SETTINGS section;
        QStringList kept;
    } cases[] = {
        {"channel 129", Section(PS_ENTRY_DIGITAL_CHANNEL, 2, {1, "A", 129, "B"}), {"KEEP", "A"}},
        {"a name twice", Section(PS_ENTRY_DIGITAL_CHANNEL, 2, {1, "A", 2, "A"}), {"KEEP", "A"}},
        {"a name of 32 bytes", Section(PS_ENTRY_DIGITAL_CHANNEL, 2, {1, QString(32, 'N')}), {"KEEP"}},
        {"no columns", Section(PS_ENTRY_DIGITAL_CHANNEL, 0, {1, "A"}), {"KEEP"}},
        {"an analog channel out of range", Section(PS_ENTRY_ANALOG_CHANNEL, 2, {8192 + 40, "V"}), {"KEEP"}},
    };
    // The cases share one view, so the label A of one case is still there when the next begins.
    // The second case can add A again, and the third ends with KEEP alone, only because the old
    // channel labels go first, even for a section that is then refused.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int error = 0;
        EXPECT_FALSE(SetupTimingCheckLabels(*m_view, {c.section}, &error));
        // The error number is the type of the refused section.
        EXPECT_EQ(error, c.section.entryId);
        EXPECT_EQ(Names(), c.kept);
    }
}

TEST_F(TimingCheckLabelsTest, WithoutChannelSectionsNothingChanges)
{
    int error = 0;
    EXPECT_TRUE(SetupTimingCheckLabels(*m_view, {Section(PS_ENTRY_TRIGGER, 1, {1})}, &error));
    // The channel label is removed only for a channel section, so with a trigger section alone it
    // stays.
    EXPECT_EQ(Names(), (QStringList{"CH-00", "KEEP"}));
    EXPECT_EQ(error, 0);
}

} // namespace
