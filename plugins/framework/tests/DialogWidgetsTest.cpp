// The colour tables, channel labels and the edit controls of the settings dialogs.
#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/PluginFileChooser.h"
#include "plugins/framework/dialog/SpinEditPair.h"

#include <QLineEdit>
#include <QSpinBox>
#include "testing/ScriptedModalDialogs.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(ColourTables, FillAndTextColours)
{
    EXPECT_EQ(CColorPicker::GetColor(14), 0x3333E1u);
    EXPECT_EQ(CColorPicker::GetTextColor(14), 0xFFFFFFu);
    EXPECT_EQ(CColorPicker::GetTextColor(13), 0u);
    EXPECT_EQ(CColorPicker::GetColor(16), 0u);
    EXPECT_EQ(CColorPicker::GetColor(-1), 0u);
    CColorPicker picker;
    EXPECT_EQ(picker.InitItems(), 1);
    EXPECT_EQ(picker.count(), 16);
    EXPECT_EQ(picker.currentIndex(), 0);
}

TEST(ChannelLabels, PortDsoAndPlain)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwFlags = kCfgPortLabels;
    EXPECT_STREQ(InputChannelLabel(&cfg, 33).c_str(), " B1");
    EXPECT_STREQ(InputChannelLabel(&cfg, 7).c_str(), " A7");
    cfg.dwFlags = kCfgPortLabels | kCfgPortShift;
    EXPECT_STREQ(InputChannelLabel(&cfg, 33).c_str(), " C1");
    cfg.dwFlags = kCfgDsoChannels;
    EXPECT_STREQ(InputChannelLabel(&cfg, 33).c_str(), " DSO 34");
    cfg.dwFlags = 0;
    EXPECT_STREQ(InputChannelLabel(&cfg, 33).c_str(), " CH 33");
}

TEST(ChannelEdit, NormalisesOnFocusLoss)
{
    JxChCEdit port;
    port.SetPortLetterMode(true);
    port.setText("x12");
    port.OnKillFocus();
    EXPECT_EQ(port.text(), "A12");
    port.SetLimit(32);
    port.setText("B99");
    port.OnKillFocus();
    EXPECT_EQ(port.text(), "B31");
    port.setText("");
    port.OnKillFocus();
    EXPECT_EQ(port.text(), "A0");
    JxChCEdit plain;
    plain.setText("-5");
    plain.OnKillFocus();
    EXPECT_EQ(plain.text(), "0");
    EXPECT_FALSE(plain.OnChar('a', 0));
    EXPECT_TRUE(plain.OnChar('7', 0));
    EXPECT_TRUE(port.OnChar('b', 0));
    EXPECT_FALSE(port.OnChar('7', 0));
    EXPECT_FALSE(port.OnChar('\b', 1));
}

TEST(DoubleInputEdit, RefusesLettersWithATip)
{
    ScriptedModalDialogs boxes;
    cDoubleInputEdit edit;
    QTest::keyClicks(&edit, "-1.5");
    QTest::keyClick(&edit, Qt::Key_Q);
    EXPECT_EQ(edit.text(), "-1.5");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Numbers only!");
    EXPECT_EQ(boxes.shown()[0].title, "Tips");
}

TEST(SpinEditPair, ValuesAreLimitedToTheCountBound)
{
    QLineEdit edit;
    QSpinBox spin;
    SpinEditPair pair;
    pair.Bind(&edit, &spin, 100);
    EXPECT_EQ(spin.maximum(), 99);
    pair.SetValue(300);
    EXPECT_EQ(spin.value(), 99);
    EXPECT_EQ(edit.text(), "99");
    pair.SetValue(0x10005); // the low 16 bits
    EXPECT_EQ(pair.GetValue(), 5);
    int result = 0;
    EXPECT_TRUE(pair.OnDeltaPos(&spin, -9, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(edit.text(), "0");
    QSpinBox other;
    EXPECT_FALSE(pair.OnDeltaPos(&other, 1, &result));
    SpinEditPair unbound;
    unbound.Bind(nullptr, nullptr, 0);
    EXPECT_EQ(unbound.Max(), 255);
    EXPECT_EQ(unbound.GetValue(), 0);
    unbound.SetValue(3);
}

TEST(PluginFileChooser, FilterPairsBecomeTheChoosersFilter)
{
    struct Case { const char *pairs, *filter; };
    const Case cases[] = {
        {"I2cCvt Files (*.txt)|*.txt||", "I2cCvt Files (*.txt)"},
        {"CSV|*.csv;*.txt|All|*.*||", "CSV (*.csv *.txt);;All (*.*)"},
        {"Text (*.txt)", "Text (*.txt)"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PluginChooserFilter(QString::fromLatin1(c.pairs)).toStdString(), c.filter) << c.pairs;
}

TEST(PluginFileChooser, AsksThroughTheModalDoor)
{
    ScriptedModalDialogs dialogs;
    dialogs.chooseNext(QStringLiteral("/tmp/table.txt"));
    EXPECT_EQ(ChoosePluginOpenFile(nullptr, QStringLiteral("Import .txt file"), QStringLiteral("I2cCvt Files (*.txt)|*.txt||")),
              QStringLiteral("/tmp/table.txt"));
    // Nothing scripted: the user cancelled.
    EXPECT_TRUE(ChoosePluginOpenFile(nullptr, QStringLiteral("Load"), QStringLiteral("CSV|*.csv||")).isEmpty());
    ASSERT_EQ(dialogs.shownChoosers().size(), 2);
    EXPECT_EQ(dialogs.shownChoosers()[0].kind, ShownChooser::OpenFileName);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Import .txt file"));
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, QStringLiteral("I2cCvt Files (*.txt)"));
    EXPECT_EQ(dialogs.shownChoosers()[1].filter, QStringLiteral("CSV (*.csv)"));
}

// The serial dialogs' baud texts read as the C library reads a decimal integer from their first
// characters.
TEST(DataRateTextTest, LeadingIntegerReadsLikeAtoi)
{
    const struct {
        const char *text;
        size_t chars;
        uint32_t value;
    } cases[] = {
        {"9600", 15, 9600},          {" \t2400 baud", 15, 2400},  {"+300", 15, 300},
        {"-1", 15, 0xFFFFFFFFu},      {"fast", 15, 0},             {"", 15, 0},
        {"99999999999", 31, 0x7FFFFFFF}, {"-99999999999", 31, 0x80000000u},
        {"1234567890123456789", 15, 0x7FFFFFFF}, {"12345678901234567", 4, 1234},
        {"1500000", 31, 1500000},     {"12x5", 15, 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DataRateText::LeadingInteger(c.text, c.chars), c.value) << c.text;
}
