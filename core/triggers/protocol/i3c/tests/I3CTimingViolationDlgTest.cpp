// The I3C timing-violation dialog under the offscreen platform: what it shows for a clause
// structure's thresholds, what OK stores (ns to 5 ns units, unfinished entries as 0), Default's
// clearing of the working copy, and Cancel.
#include "core/triggers/protocol/i3c/I3C_ClauseStruct.h"
#include "core/triggers/protocol/i3c/cSetI3CTimingViolationDlg.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

namespace i3ctimingtest {

// Fills the flag byte and the threshold bytes with non-zero values, so a test can tell bytes the
// dialog cleared from bytes it left alone. The thresholds are 16-bit words, hence two bytes for
// each.
ClauseTrigRecord RecordWithThresholds()
{
    ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    RecordBytes(r)[kTimingFlagsOffset] = 0xFF;
    std::memset(RecordBytes(r) + kThresholdOffset, 0x11, 2 * kThresholdCount);
    return r;
}

} // namespace i3ctimingtest

using namespace i3ctimingtest;

// Runs the dialog on settings with the check off. Opening it already changes the working copy,
// while the settings change only after OK is clicked.
TEST(I3CTimingViolation, OkStoresFiveNanosecondUnitsOfTheCheckedTimings)
{
    I3CTimingSettings settings;
    ClauseTrigRecord copy = RecordWithThresholds();
    cSetI3CTimingViolationDlg d(settings, &copy);
    // A structure without the check opens on the defaults, all off.
    for (int k = 0; k < kThresholdCount; ++k) {
        EXPECT_FALSE(d.Check(k)->isChecked()) << k;
        EXPECT_FALSE(d.Entry(k)->isEnabled()) << k;
    }
    EXPECT_EQ(d.Entry(3)->text(), QStringLiteral("50"));
    // Only bit 0x20 may go: 0xFF becomes 0xDF. The other seven bits of the byte belong to other
    // settings and have to survive.
    EXPECT_EQ(RecordBytes(copy)[kTimingFlagsOffset], 0xFF & ~0x20);
    for (int i = 0; i < 2 * kThresholdCount; ++i)
        EXPECT_EQ(RecordBytes(copy)[kThresholdOffset + i], 0) << i;

    const struct
    {
        int k;
        const char *text;
        // The expected value is the entry divided by 5 and rounded down: 12 ns gives 2, 4 ns gives
        // 0, 300 ns gives 60. The large row, 286700 ns, gives 57340, which still fits the 16-bit
        // field.
        uint16_t stored;
    } rows[] = {{0, "12", 2}, {2, "4", 0}, {5, "286700", 57340}, {7, "300", 60}};
    for (const auto &row : rows) {
        d.Check(row.k)->click();
        EXPECT_TRUE(d.Entry(row.k)->isEnabled());
        d.Entry(row.k)->setText(QString::fromLatin1(row.text));
    }
    jxtest::SaveWidgetGrab(d, "i3c_timing_violation");
    d.findChild<QPushButton *>("bnOK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(settings.timingViolation);
    for (const auto &row : rows)
        EXPECT_EQ(settings.thresholds[size_t(row.k)], row.stored) << row.text;
    // Timing 1 was never ticked, so it is stored as 0 whatever its entry shows.
    EXPECT_EQ(settings.thresholds[1], 0);
}

TEST(I3CTimingViolation, AnOpenCheckShowsItsTimesAndFallbacksAndAllOffClearsIt)
{
    I3CTimingSettings settings;
    settings.timingViolation = true;
    // Units of 5 ns: 160 reads back as 800 ns. The 0 at index 3 means that timing is off.
    settings.thresholds = {160, 160, 10, 0, 160, 500, 160, 60};
    ClauseTrigRecord copy = RecordWithThresholds();
    const I3CTimingSettings before = settings;
    {
        cSetI3CTimingViolationDlg d(settings, &copy);
        EXPECT_TRUE(d.Check(0)->isChecked());
        EXPECT_EQ(d.Entry(0)->text(), QStringLiteral("800"));
        EXPECT_FALSE(d.Check(3)->isChecked());
        // A timing that is off in an otherwise active check shows its fallback of 25, not the 50
        // that Default and a fresh dialog give for the same entry.
        EXPECT_EQ(d.Entry(3)->text(), QStringLiteral("25"));
        EXPECT_EQ(RecordBytes(copy)[kTimingFlagsOffset], 0xFF);   // untouched until Default
        d.findChild<QPushButton *>("bnCancel")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(settings.thresholds, before.thresholds);
    EXPECT_TRUE(settings.timingViolation);

    // Default unticks everything, so the OK that follows stores zeros and drops the check as a
    // whole.
    cSetI3CTimingViolationDlg d(settings, &copy);
    d.findChild<QPushButton *>("bnDefault")->click();
    EXPECT_EQ(d.Entry(3)->text(), QStringLiteral("50"));
    d.findChild<QPushButton *>("bnOK")->click();
    EXPECT_FALSE(settings.timingViolation);
    for (uint16_t t : settings.thresholds)
        EXPECT_EQ(t, 0);
    EXPECT_EQ(RecordBytes(copy)[kTimingFlagsOffset] & 0x20, 0);
}

// On the clause structure it serves: the thresholds reach the record at the next encoding, in
// sample periods, and all boxes off clears the check's bit.
TEST(I3CTimingViolation, TheStructuresNextEncodingCarriesWhatOkStored)
{
    ClauseTrigRecord record;
    std::memset(&record, 0, sizeof record);
    record.sampleRate = 100000000;
    I3C_ClauseStruct s(&record);
    {
        // The dialog works directly on the structure's own timing settings and record, and it is
        // gone before the encoding runs.
        cSetI3CTimingViolationDlg d(s.m_Timing, &s.m_Record);
        d.Check(0)->click();
        d.Entry(0)->setText(QStringLiteral("800"));
        d.findChild<QPushButton *>("bnOK")->click();
    }
    s.EncodeProtocol(true);
    uint16_t word = 0;
    std::memcpy(&word, RecordBytes(s.m_Record) + kThresholdOffset, 2);
    EXPECT_EQ(word, 80);   // 160 units of 5 ns at 100 MHz
    EXPECT_EQ(RecordBytes(s.m_Record)[kTimingFlagsOffset] & 0x20, 0x20);
    {
        cSetI3CTimingViolationDlg d(s.m_Timing, &s.m_Record);
        // The box reopens ticked from the first pass, so this click turns the last active timing
        // off.
        d.Check(0)->click();
        d.findChild<QPushButton *>("bnOK")->click();
    }
    s.EncodeProtocol(true);
    EXPECT_EQ(RecordBytes(s.m_Record)[kTimingFlagsOffset] & 0x20, 0);
    for (int i = 0; i < 2 * kThresholdCount; ++i)
        EXPECT_EQ(RecordBytes(s.m_Record)[kThresholdOffset + i], 0) << i;
}
