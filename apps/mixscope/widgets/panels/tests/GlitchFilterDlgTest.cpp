// The glitch filter dialog as its owner, the capture engine, runs it: on a record of its own,
// through the program's modal-dialog door, with the record copied back on OK only.
#include "apps/mixscope/widgets/panels/GlitchFilterDlg.h"
#include "apps/mixscope/widgets/panels/tests/PanelFixture.h"
#include "core/seams/ModalDialogs.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// What the capture engine does with the dialog.
struct CaptureOwner
{
    // What the owner holds between runs; a cancelled dialog must leave it byte for byte as it was.
    GLITCH_FILTER_INFO info{};
    uint64_t sampleRate = 200000000;
    int channels = 36;
    QString shownText;
    bool shownOff = false;
    // Counts accepted runs, so a test can tell a cancel from an OK that happens to write the same
    // bytes.
    int updates = 0;

    void onGlitchFilterChanged(QWidget *parent)
    {
        // The dialog lives on this stack frame, so its result has to be read before the function
        // returns.
        GlitchFilterDlg dialog(info, sampleRate, channels, parent);
        if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
            info = dialog.FilterInfo();
            shownText = GlitchFilterText(sampleRate, info);
            shownOff = !GlitchFilterOn(info);
            ++updates;
        }
    }
};

// Channel ch becomes bit ch % 8 of mask byte ch / 8, so 35 sets bit 3 of byte 4. Channels must
// stay within 0 to 127, as nothing here checks the index.
GLITCH_FILTER_INFO Record(std::initializer_list<int> channels, uint8_t width)
{
    GLITCH_FILTER_INFO info{};
    for (int ch : channels)
        info.u8ChMask[ch / 8] |= uint8_t(1u << (ch % 8));
    info.u8Width = width;
    // The reserved bytes get distinct values, 0xA1 to 0xA7, so that a dialog which zeroes or
    // shifts them shows up in a byte comparison.
    for (int i = 0; i < 7; ++i)
        info.u8Reserved[i] = uint8_t(0xA1 + i);
    return info;
}

// Takes the record as raw bytes, so a comparison covers the reserved bytes too: 16 of mask, then
// the width at index 16, then 7 reserved.
std::array<uint8_t, 24> Bytes(const GLITCH_FILTER_INFO &info)
{
    std::array<uint8_t, 24> bytes;
    std::memcpy(bytes.data(), &info, 24);
    return bytes;
}

// A function that returns a value cannot use ASSERT_NE, so a missing child is recorded as a
// failure and null is returned to the caller.
template <typename T>
T *Child(QDialog &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class GlitchFilterDlgTest : public PanelTest
{
protected:
    ScriptedModalDialogs dialogs;
};

} // namespace

// One sample rate and width with the text expected for them. The width counts sample periods, so
// the time is width * 1e9 / rate in nanoseconds.
struct WidthCase
{
    uint64_t rate;
    uint8_t width;
    const char *text;
};

TEST_F(GlitchFilterDlgTest, WidthTextsInTheDialogAndForTheOwner)
{
    // At 200 MHz a period is 5 ns, so width 3 reads 15 ns; at 300 MHz one period is 3.33333 ns, to
    // six digits. A rate of 0 has no period and reads as Disabled.
    const WidthCase cases[] = {{200000000, 3, "15 ns"},
                               {300000000, 1, "3.33333 ns"},
                               {100000000, 7, "70 ns"},
                               {0, 3, "Disabled"}};
    for (const WidthCase &c : cases) {
        SCOPED_TRACE(c.text);
        const GLITCH_FILTER_INFO info = Record({0}, c.width);
        GlitchFilterDlg dialog(info, c.rate, 16, nullptr);
        // The label in the dialog and the text made for the owner must agree, so both are held
        // against the same string.
        EXPECT_EQ(Child<QLabel>(dialog, "lbFilterValue")->text(), c.text);
        EXPECT_EQ(GlitchFilterText(c.rate, info), c.text);
    }
    // Moving the slider renews the text.
    GlitchFilterDlg dialog(Record({0}, 1), 200000000, 16, nullptr);
    // Six periods of 5 ns make 30 ns.
    Child<QSlider>(dialog, "hlFilterValue")->setValue(6);
    EXPECT_EQ(Child<QLabel>(dialog, "lbFilterValue")->text(), "30 ns");

    // Off without a width or without a channel.
    EXPECT_EQ(GlitchFilterText(200000000, Record({0}, 0)), "Disabled");
    EXPECT_EQ(GlitchFilterText(200000000, Record({}, 3)), "Disabled");
}

TEST_F(GlitchFilterDlgTest, ThirtySixChannelsMakeFiveRows)
{
    GLITCH_FILTER_INFO info = Record({1, 35}, 0);
    GlitchFilterDlg dialog(info, 200000000, 36, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Glitch Filter Settings");
    auto *grid = dialog.findChild<QGridLayout *>("glChSet");
    ASSERT_NE(grid, nullptr);
    // Children come back in the order they were added to their parent, so the index is used as the
    // channel number below.
    const QList<QCheckBox *> boxes = dialog.findChildren<QCheckBox *>();
    // An assertion, because the fixed indexes up to 35 below need this size.
    ASSERT_EQ(boxes.size(), 36);
    int lastRow = -1;
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rows, columns;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        lastRow = std::max(lastRow, row);
    }
    // Eight boxes to a row put 36 channels in rows 0 to 4; channel 35 = 4 * 8 + 3 sits in row 4,
    // column 3.
    EXPECT_EQ(lastRow, 4);
    auto *ch35 = boxes[35];
    EXPECT_EQ(ch35->text(), "Ch 35");
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(ch35), &row, &column, &rows, &columns);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 3);
    EXPECT_TRUE(ch35->isChecked());
    EXPECT_TRUE(boxes[1]->isChecked());
    EXPECT_FALSE(boxes[34]->isChecked());
    // A width of 0 shows as the least, 1.
    EXPECT_EQ(Child<QSlider>(dialog, "hlFilterValue")->value(), 1);
    dialog.show();
    Grab(dialog, "GlitchFilterDlg_36");

    // Only channel 35 on, then OK: bit 3 of byte 4 alone.
    Child<QPushButton>(dialog, "bnClear")->click();
    ch35->setChecked(true);
    Child<QPushButton>(dialog, "bnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dialog.FilterInfo().u8ChMask[i], i == 4 ? 0x08 : 0) << i;
    // The record came in with width 0, but OK writes the slider's value, whose least is 1.
    EXPECT_EQ(dialog.FilterInfo().u8Width, 1);
}

TEST_F(GlitchFilterDlgTest, ResetOrAllOnThenOkWriteTheWholeRecord)
{
    CaptureOwner owner;
    // Channel 40 lies beyond the 36 shown: All On clears it, as it sets only the shown ones.
    owner.info = Record({3, 40}, 2);
    // The script has to be queued first: the owner's call below opens the dialog and returns after
    // it has closed.
    dialogs.actOnNextDialog([](QDialog &d) {
        Child<QPushButton>(d, "bnSetAll")->click();
        Child<QSlider>(d, "hlFilterValue")->setValue(5);
        Child<QPushButton>(d, "bnOK")->click();
    });
    owner.onGlitchFilterChanged(nullptr);
    // 36 channels fill four bytes and the low four bits of the fifth, 0x0F. Byte 5, where channel
    // 40 was set, is 0; the width 5 follows the mask and the reserved bytes come through
    // unchanged.
    const std::array<uint8_t, 24> allOn = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0, 0, 0, 0,
                                           0,    0,    0,    0,    5,    0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    EXPECT_EQ(Bytes(owner.info), allOn);
    EXPECT_EQ(owner.shownText, "25 ns");
    EXPECT_FALSE(owner.shownOff);

    dialogs.actOnNextDialog([](QDialog &d) {
        Child<QPushButton>(d, "bnClear")->click();
        Child<QPushButton>(d, "bnOK")->click();
    });
    owner.onGlitchFilterChanged(nullptr);
    // Clearing the channels leaves the width at 5; it is the empty mask alone that makes the text
    // read Disabled.
    const std::array<uint8_t, 24> reset = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 5, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    EXPECT_EQ(Bytes(owner.info), reset);
    EXPECT_EQ(owner.shownText, "Disabled");
    EXPECT_TRUE(owner.shownOff);
    EXPECT_EQ(owner.updates, 2);
}

TEST_F(GlitchFilterDlgTest, CancelLeavesTheOwnersRecord)
{
    CaptureOwner owner;
    owner.info = Record({0, 9, 30}, 4);
    const auto before = Bytes(owner.info);
    dialogs.actOnNextDialog([](QDialog &d) {
        Child<QPushButton>(d, "bnSetAll")->click();
        Child<QSlider>(d, "hlFilterValue")->setValue(7);
        Child<QPushButton>(d, "bnCancel")->click();
    });
    owner.onGlitchFilterChanged(nullptr);
    EXPECT_EQ(Bytes(owner.info), before);
    EXPECT_EQ(owner.updates, 0);
    // Shows that the dialog did open; without this, an owner that opened nothing would pass the
    // checks above as well.
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "Glitch Filter Settings");
}

TEST_F(GlitchFilterDlgTest, ChannelCountBeyondTheMaskIsCut)
{
    // The mask holds 128 channels; more boxes would write past it on OK.
    GlitchFilterDlg dialog(Record({}, 1), 200000000, 200, nullptr);
    // 16 mask bytes of 8 bits give 128 boxes, although 200 channels were asked for.
    EXPECT_EQ(dialog.findChildren<QCheckBox *>().size(), 128);
    Child<QPushButton>(dialog, "bnSetAll")->click();
    Child<QPushButton>(dialog, "bnOK")->click();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dialog.FilterInfo().u8ChMask[i], 0xFF) << i;
    // By layout, channels 128 to 135 would fall on the width byte and 136 on this one, so a mask
    // write that ran on would show here.
    EXPECT_EQ(dialog.FilterInfo().u8Reserved[0], 0xA1);
}
