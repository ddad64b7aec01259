/*
 * Tests three small helpers on their own: a spin box that reads channel numbers or
 * port-and-channel texts, an AND over byte buffers of given sizes, and a guard that raises a flag
 * for a scope. The first two run from tables of inputs with expected results, which makes a new
 * case a single line.
 */
#include "apps/mixscope/widgets/FlagGuard.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "apps/mixscope/widgets/WideValue.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

struct SpinCase
{
    int mode;
    bool skipFirstPort;
    QString text;
    bool acceptable;
    int value;
};

class SpinBoxTexts : public ::testing::TestWithParam<SpinCase>
{
};

// validate() takes its text by reference and may change it, so it gets a copy. Refused text is
// Invalid and never Intermediate, not even when empty, and its value reads as 0.
TEST_P(SpinBoxTexts, ValidateAndValue)
{
    const SpinCase &c = GetParam();
    JxSpinBox box;
    box.SetDisplayMode(c.mode);
    box.SetSkipFirstPort(c.skipFirstPort);
    QString text = c.text;
    int pos = 0;
    EXPECT_EQ(box.validate(text, pos), c.acceptable ? QValidator::Acceptable : QValidator::Invalid) << c.text.toStdString();
    EXPECT_EQ(box.valueFromText(c.text), c.value) << c.text.toStdString();
}

// Mode 1 takes 0 to 31 and ignores blanks. Mode 2 takes a letter A to D and a number up to 31,
// worth letter index * 32 + number: b 5 is 32 + 5 = 37 and D31 is 96 + 31 = 127. Skipping the
// first port refuses A and counts from B, so D31 becomes 64 + 31 = 95.
INSTANTIATE_TEST_SUITE_P(
    Table, SpinBoxTexts,
    ::testing::Values(SpinCase{1, false, "15", true, 15}, SpinCase{1, false, "1 5", true, 15},
                      SpinCase{1, false, " 3 1 ", true, 31}, SpinCase{1, false, "0", true, 0},
                      SpinCase{1, false, "007", true, 7}, SpinCase{1, false, "32", false, 0},
                      SpinCase{1, false, "", false, 0}, SpinCase{1, false, "-1", false, 0},
                      SpinCase{1, false, "1a", false, 0}, SpinCase{1, false, "99999999999", false, 0},
                      SpinCase{2, false, "A0", true, 0}, SpinCase{2, false, "b 5", true, 37},
                      SpinCase{2, false, "D31", true, 127}, SpinCase{2, false, "E1", false, 0},
                      SpinCase{2, false, "A32", false, 0}, SpinCase{2, false, "5", false, 0},
                      SpinCase{2, true, "A1", false, 0}, SpinCase{2, true, "B1", true, 1},
                      SpinCase{2, true, "D31", true, 95}));

TEST(SpinBox, TypedWithBlanksTheValueArrives)
{
    JxSpinBox box;
    box.setRange(0, 31);
    box.show();
    box.setFocus();
    QLineEdit *edit = box.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // Each key is validated as it arrives, so the half-typed text "1 " must be acceptable too, or
    // the blank would be swallowed.
    QTest::keyClicks(&box, "1 5");
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(box.value(), 15);
    EXPECT_EQ(box.font().family(), "Arial");
    EXPECT_EQ(box.textFromValue(15), "15");
}

// Output does not mirror the typed form: 37 is shown as plain digits and not as B5, while 8192 has
// a text of its own.
TEST(SpinBox, PortModeShowsTheChannelText)
{
    JxSpinBox box;
    box.SetDisplayMode(2);
    EXPECT_EQ(box.textFromValue(37), "37");
    EXPECT_EQ(box.textFromValue(8192), "DSO CH0");
}

struct AndCase
{
    std::size_t size;
    std::size_t otherSize;
};

class WideValueAnd : public ::testing::TestWithParam<AndCase>
{
};

TEST_P(WideValueAnd, AndsOverItsOwnSize)
{
    const AndCase &c = GetParam();
    uint8_t mine[32], other[32], expected[32];
    for (int i = 0; i < 32; ++i) {
        // The two patterns differ from byte to byte, so a shifted or skipped byte shows up. Byte
        // 0, for example, gives 0xF0 & 0x3C = 0x30.
        mine[i] = uint8_t(0xF0 | i);
        other[i] = uint8_t(0x3C + 7 * i);
    }
    std::memcpy(expected, mine, sizeof mine);
    // With sizes 16 and 8, bytes 0 to 7 are ANDed, 8 to 15 become zero and 16 to 31 keep their old
    // content.
    for (std::size_t i = 0; i < c.size; ++i)
        expected[i] = i < c.otherSize ? uint8_t(mine[i] & other[i]) : 0;

    // The value works on the caller's buffer in place, which is why the result is read from mine
    // afterwards.
    WideValue value(mine, c.size);
    WideValue &result = value.AndWith(WideValue(other, c.otherSize));
    EXPECT_EQ(&result, &value);
    EXPECT_EQ(std::memcmp(mine, expected, sizeof mine), 0) << "bytes past its size stay, bytes the other lacks clear";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WideValueAnd,
                         ::testing::Values(AndCase{2, 2}, AndCase{4, 4}, AndCase{8, 8}, AndCase{16, 16},
                                           AndCase{3, 3}, AndCase{12, 12}, AndCase{16, 32}, AndCase{16, 8},
                                           AndCase{8, 0}));

TEST(FlagGuard, RaisesForItsScopeAndRestores)
{
    bool updating = false;
    {
        FlagGuard guard(updating);
        EXPECT_TRUE(updating);
    }
    EXPECT_FALSE(updating);

    // The guard puts back the value it found when armed, here true, rather than simply clearing
    // the flag.
    bool already = true;
    {
        FlagGuard guard;
        guard.Arm(already);
        already = false; // a handler that cleared it meanwhile does not win
    }
    EXPECT_TRUE(already);

    {
        // A guard that was never armed has no flag to restore, and its destructor must cope with
        // that.
        FlagGuard empty;
    }
    EXPECT_TRUE(already);
}
