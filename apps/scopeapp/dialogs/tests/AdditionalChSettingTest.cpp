// The additional channels dialog on its own settings copy: adding, recolouring, naming and editing
// digital entries, the thresholds and the Schmitt input through the widgets, the decode table's
// texts, the one question on OK and the lock in 14-bit mode.
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"

#include "apps/scopeapp/dialogs/CtrlIndexWidget.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/LaChSetting.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A default parameter set with both lists emptied, so a test sees only the entries it adds itself.
CtrlPanelParam Fresh()
{
    CtrlPanelParam p;
    p.SetDefault();
    p.listDigitalLine.clear();
    p.listBus.clear();
    p.bDigitalOn = 1; // the group box holds the digital widgets: unchecked, they are disabled
    return p;
}

// A single digital line named after its channel: width 1, the channel number in channels[0] and
// kind left at 0, where a bus has kind 1. Colour -1 is also what the add menu is expected to give
// new entries.
LA_CH_SETTING Channel(int channel, int colour = -1)
{
    LA_CH_SETTING e{};
    std::snprintf(e.name, sizeof e.name, "D%d", channel);
    e.colorIndex = int8_t(colour);
    e.width = 1;
    e.channels[0] = uint8_t(channel);
    return e;
}

// Compares the whole text and gives null when nothing matches. The callers use the result without
// a check, so the text passed in must be exactly that of the menu.
QAction *Entry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QStringList Names(const CtrlPanelParam &p)
{
    QStringList names;
    for (const LA_CH_SETTING &e : p.listDigitalLine)
        names << QString::fromLatin1(e.name);
    return names;
}

// The edit and delete buttons sit in a widget laid over a table cell, not in the model. In these
// tests they are in column 3 of the channel table and column 6 of the decode table; a cell without
// such a widget gives null.
CtrlIndexWidget *RowButtons(QTableView *view, int row, int column)
{
    return qobject_cast<CtrlIndexWidget *>(view->indexWidget(view->model()->index(row, column)));
}

// Each case starts from the entries in before, triggers one menu entry and checks what was added
// behind them. New channels carry on from the existing entry modulo 16, so four channels after D14
// are 15, 0, 1 and 2.
TEST(AdditionalChannels, AddingEntriesTable)
{
    struct Case
    {
        const char *what;
        std::vector<LA_CH_SETTING> before;
        const char *entry;
        QStringList names; // of the entries added
        // Left empty for the cases that add single channels, which skips the bus checks.
        std::vector<int> busChannels;
    };
    // A bus over D0 to D7 in ascending order, so the next channel after it is D8.
    LA_CH_SETTING bus{};
    bus.kind = 1;
    bus.width = 8;
    for (int k = 0; k < 8; ++k)
        bus.channels[k] = uint8_t(k);
    std::strcpy(bus.name, "Bus[7:0]");
    // A bus name gives its last channel and then its first. Eight channels from 13 run 13, 14, 15,
    // 0, 1, 2, 3, 4, hence "Bus[4:13]", while an empty list starts at 0 and gives "Bus[7:0]".
    const Case cases[] = {
        {"x4 on an empty list", {}, "Add Channel x4", {"D0", "D1", "D2", "D3"}, {}},
        {"x4 after D14 wraps", {Channel(14)}, "Add Channel x4", {"D15", "D0", "D1", "D2"}, {}},
        {"x1 after the bus", {bus}, "Add Channel x1", {"D8"}, {}},
        {"bus on an empty list", {}, "Add Group Bus", {"Bus[7:0]"}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"bus after D12", {Channel(12)}, "Add Group Bus", {"Bus[4:13]"}, {13, 14, 15, 0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        CtrlPanelParam p = Fresh();
        for (const LA_CH_SETTING &e : c.before)
            p.listDigitalLine.append(e);
        AdditionalChSetting d(p, nullptr, 0, true, true);
        Entry(d.addChMenu, QLatin1String(c.entry))->trigger();
        const CtrlPanelParam r = d.GetCtrlParam();
        EXPECT_EQ(Names(r).mid(int(c.before.size())), c.names) << c.what;
        EXPECT_EQ(d.laModel->rowCount(), r.listDigitalLine.size()) << c.what;
        const LA_CH_SETTING &added = r.listDigitalLine.last();
        EXPECT_EQ(added.colorIndex, -1) << c.what;
        if (!c.busChannels.empty()) {
            EXPECT_EQ(added.kind, 1);
            EXPECT_EQ(added.width, 8);
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(added.channels[k], c.busChannels[size_t(k)]) << c.what << " " << k;
        }
        EXPECT_EQ(d.laModel->item(d.laModel->rowCount() - 1, 0)->text(), c.names.last());
    }
    // Data outside the entries does nothing.
    CtrlPanelParam p = Fresh();
    AdditionalChSetting d(p, nullptr, 0, true, true);
    QAction stray(QStringLiteral("x"), nullptr);
    stray.setData(17);
    // The slot is called directly because this action belongs to no menu.
    d.on_AddChMenuClicked(&stray);
    EXPECT_TRUE(d.GetCtrlParam().listDigitalLine.isEmpty());
}

// The first entry keeps its colour and the others are derived from it. Different colours go up by
// one and wrap from 15 to 0, so 14 is followed by 15, 0 and 1, and -1 is followed by 0. The
// same-colour entry copies the first one to the rest.
TEST(AdditionalChannels, RecolouringTable)
{
    const struct
    {
        int first;
        const char *entry;
        std::vector<int> colours;
    } cases[] = {
        {-1, "Adjust All Labels to Different Colors", {-1, 0, 1, 2}},
        {14, "Adjust All Labels to Different Colors", {14, 15, 0, 1}},
        {5, "Adjust All Labels to the Same Color", {5, 5, 5, 5}},
    };
    for (const auto &c : cases) {
        CtrlPanelParam p = Fresh();
        // The later entries start at 9, a colour that occurs in none of the expected lists, so an
        // entry that was not recoloured shows up as a failure.
        for (int i = 0; i < 4; ++i)
            p.listDigitalLine.append(Channel(i, i == 0 ? c.first : 9));
        AdditionalChSetting d(p, nullptr, 0, true, true);
        Entry(d.adjColorMenu, QLatin1String(c.entry))->trigger();
        const CtrlPanelParam r = d.GetCtrlParam();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.listDigitalLine.at(i).colorIndex, c.colours[size_t(i)]) << c.entry << " " << c.first;
    }
    // Eighteen entries from -1: -1, 0 ... 15, 0.
    CtrlPanelParam p = Fresh();
    // Entry i is expected to get colour i - 1 until the palette ends: entry 16 gets 15 and entry
    // 17 starts again at 0.
    for (int i = 0; i < 18; ++i)
        p.listDigitalLine.append(Channel(i % 16, -1));
    AdditionalChSetting d(p, nullptr, 0, true, true);
    Entry(d.adjColorMenu, QStringLiteral("Adjust All Labels to Different Colors"))->trigger();
    EXPECT_EQ(d.GetCtrlParam().listDigitalLine.at(16).colorIndex, 15);
    EXPECT_EQ(d.GetCtrlParam().listDigitalLine.at(17).colorIndex, 0);
}

TEST(AdditionalChannels, EditingAndDeletingThroughTheRowButtons)
{
    // The handler for a dialog has to be queued before the click that opens it, because the dialog
    // runs modally inside the click and is closed by the handler's own click on OK or Cancel.
    ScriptedModalDialogs modal;
    CtrlPanelParam p = Fresh();
    for (int i = 0; i < 3; ++i)
        p.listDigitalLine.append(Channel(i));
    AdditionalChSetting d(p, nullptr, 0, true, true);
    d.show();
    // A new name typed in the digital entry dialog and confirmed.
    modal.actOnNextDialog([](QDialog &dlg) {
        // The cast is unchecked and holds only as long as the edit button of this table opens an
        // LaChSetting.
        auto &entry = static_cast<LaChSetting &>(dlg);
        entry.edName->setText(QStringLiteral("CLK"));
        QTest::mouseClick(entry.pbOK, Qt::LeftButton);
    });
    QTest::mouseClick(RowButtons(d.tvLaChSetup, 1, 3)->bnEdit, Qt::LeftButton);
    EXPECT_EQ(Names(d.GetCtrlParam()), (QStringList{"D0", "CLK", "D2"}));
    EXPECT_EQ(d.laModel->item(1, 0)->text(), QStringLiteral("CLK"));
    // Cancelled, nothing changes.
    modal.actOnNextDialog([](QDialog &dlg) {
        auto &entry = static_cast<LaChSetting &>(dlg);
        entry.edName->setText(QStringLiteral("XX"));
        QTest::mouseClick(entry.pbCancel, Qt::LeftButton);
    });
    QTest::mouseClick(RowButtons(d.tvLaChSetup, 2, 3)->bnEdit, Qt::LeftButton);
    EXPECT_EQ(Names(d.GetCtrlParam()), (QStringList{"D0", "CLK", "D2"}));
    QTest::mouseClick(RowButtons(d.tvLaChSetup, 0, 3)->bnDel, Qt::LeftButton);
    // Carries out pending deleteLater requests now, since the test does not return to an event
    // loop between the click and the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Names(d.GetCtrlParam()), (QStringList{"CLK", "D2"}));
    EXPECT_EQ(d.laModel->rowCount(), 2);
}

// Each threshold exists in three scales that must stay in step: volts in the spin box, hundredths
// of a volt on the slider and microvolts in the settings. 1.25 V is therefore 125 on the slider
// and 1250000 in i64DigitalLevel1.
TEST(AdditionalChannels, ThresholdsAndSchmitt)
{
    CtrlPanelParam p = Fresh();
    AdditionalChSetting d(p, nullptr, 0, true, true);
    d.show();
    // The key strokes below need a focused widget in a window that is really on screen, so the
    // test stops here if the window does not appear in time.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, jx::test::HangBound()));
    EXPECT_DOUBLE_EQ(d.spThresD0D7->value(), 1.6);
    EXPECT_EQ(d.slThresD0D7->value(), 160);
    d.slThresD0D7->setFocus();
    d.slThresD0D7->setValue(120);
    // Each key press moves the slider by one step of 10 mV, so five presses take it from 120 to
    // 125.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(d.slThresD0D7, Qt::Key_Right);
    EXPECT_EQ(d.slThresD0D7->value(), 125);
    EXPECT_DOUBLE_EQ(d.spThresD0D7->value(), 1.25);
    EXPECT_EQ(d.GetCtrlParam().i64DigitalLevel1, 1250000);
    d.spThresD8D15->setFocus();
    // Selecting the old text first makes the typed value replace it instead of being inserted into
    // it, and Return then commits it. -0.33 V becomes -330000 in the settings and -33 on the
    // slider.
    d.spThresD8D15->selectAll();
    QTest::keyClicks(d.spThresD8D15, QStringLiteral("-0.33"));
    QTest::keyClick(d.spThresD8D15, Qt::Key_Return);
    EXPECT_EQ(d.GetCtrlParam().i64DigitalLevel2, -330000);
    EXPECT_EQ(d.slThresD8D15->value(), -33);
    // Schmitt on with other thresholds: they stay, the labels change.
    QTest::mouseClick(d.ckSchmitt, Qt::LeftButton, {}, QPoint(8, d.ckSchmitt->height() / 2));
    EXPECT_EQ(d.GetCtrlParam().bDigitalMode, 1);
    EXPECT_EQ(d.GetCtrlParam().i64DigitalLevel1, 1250000);
    // With the Schmitt input on, the two thresholds are the upper and lower level of the same
    // eight channels, so the second one no longer stands for D8 - D15.
    EXPECT_EQ(d.lbThresD0D7->text(), QStringLiteral("D0 - D7 (High)"));
    EXPECT_EQ(d.lbThresD8D15->text(), QStringLiteral("D0 - D7 (Low)"));
    // Both at 1.6 V: D0-D7 becomes 2.0 V.
    AdditionalChSetting e(p, nullptr, 0, true, true);
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e, jx::test::HangBound()));
    // The click aims near the left edge, where the box is drawn, because a check box stretched by
    // its layout does not react in the empty space beside its text.
    QTest::mouseClick(e.ckSchmitt, Qt::LeftButton, {}, QPoint(8, e.ckSchmitt->height() / 2));
    // Equal levels would leave no gap between high and low, so the upper one is raised by 0.4 V
    // and the lower one stays at 1.6 V.
    EXPECT_EQ(e.GetCtrlParam().i64DigitalLevel1, 2000000);
    EXPECT_EQ(e.GetCtrlParam().i64DigitalLevel2, 1600000);
    EXPECT_DOUBLE_EQ(e.spThresD0D7->value(), 2.0);
}

// Thresholds are in millivolts and their number becomes wChCount, so the list must not be longer
// than iThreshold. Both names are copied with their terminator and have to fit their arrays.
_BUS_DECODE_CFG Decode(const char *bus, const char *decoder, bool analog, std::vector<int> thresholds)
{
    _BUS_DECODE_CFG c{};
    std::strcpy(c.szBusName, bus);
    std::strcpy(c.szDecodeName, decoder);
    c.fAnalog = analog;
    c.cColor = 20; // outside the palette
    // Lies beyond the named formats 0 to 7, so the table is expected to show "HEX" for it.
    c.byFormat = 9;
    c.wChCount = uint16_t(thresholds.size());
    for (size_t k = 0; k < thresholds.size(); ++k)
        c.iThreshold[k] = thresholds[k];
    return c;
}

// The threshold column picks a unit by size, so 1600 reads "1.6 V" and 800 reads "800 mV".
// Differing values are listed in brackets, equal ones shrink to a single value, and an entry
// without thresholds shows "---".
TEST(AdditionalChannels, DecodeTableTextsAndNames)
{
    CtrlPanelParam p = Fresh();
    p.listBus.append(Decode("Bus_I2C", "I2C", true, {1600, 800}));
    p.listBus.append(Decode("Bus_I2C(1)", "I2C", true, {1600, 1600}));
    p.listBus.append(Decode("Bus_SPI", "SPI", false, {}));
    AdditionalChSetting d(p, nullptr, 1, true, true);
    EXPECT_EQ(d.tabPage->currentIndex(), 1);
    EXPECT_EQ(d.decodeModel->item(0, 3)->text(), QStringLiteral("(1.6 V,800 mV)"));
    EXPECT_EQ(d.decodeModel->item(1, 3)->text(), QStringLiteral("1.6 V"));
    EXPECT_EQ(d.decodeModel->item(2, 3)->text(), QStringLiteral("---"));
    EXPECT_EQ(d.decodeModel->item(0, 2)->text(), QStringLiteral("DSO"));
    EXPECT_EQ(d.decodeModel->item(2, 2)->text(), QStringLiteral("LA"));
    EXPECT_EQ(d.decodeModel->item(2, 5)->text(), QStringLiteral("HEX"));
    EXPECT_EQ(d.decodeModel->item(2, 1)->text(), QStringLiteral("SPI"));
    // "Bus_I2C" and "Bus_I2C(1)" are both taken at this point, so the new name gets the suffix 2.
    EXPECT_EQ(d.UniqueBusName(QStringLiteral("I2C")), QStringLiteral("Bus_I2C(2)"));
    EXPECT_EQ(d.UniqueBusName(QStringLiteral("i2c")), QStringLiteral("Bus_i2c")) << "case counts";
    QTest::mouseClick(RowButtons(d.tvDecodeSetup, 0, 6)->bnDel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(d.GetCtrlParam().listBus.size(), 2);
    EXPECT_EQ(d.UniqueBusName(QStringLiteral("I2C")), QStringLiteral("Bus_I2C")) << "the plain name is free again";
    EXPECT_FALSE(d.bnAddDsDecode->isEnabled()) << "no analog decoder offered";
    // The last index, 8, lies past the eight named formats and falls back to "HEX", the name of
    // format 0.
    const QStringList formats = {"HEX", "BIN", "OCT", "DEC", "ASCII", "Analog", "Analog 2's", "Value 2's", "HEX"};
    for (int f = 0; f < formats.size(); ++f)
        EXPECT_EQ(DisplayFormatName(f), formats.at(f));
}

// The answer decides only whether the digital channels are switched on. The dialog is accepted
// either way, and bDigitalOn ends up equal to the answer.
TEST(AdditionalChannels, OkAsksOnceForDigitalDecodes)
{
    for (int answer : {0, 1}) {
        ScriptedModalDialogs modal;
        // Filled inside the handler, while the message box still exists; the comparison comes
        // after the click on OK has returned.
        QString text;
        modal.actOnNextDialog([&](QDialog &box) {
            auto &b = static_cast<JxMessageBox &>(box);
            text = b.lbMsg->text();
            QTest::mouseClick(answer == 1 ? b.btnAccept : b.btnReject, Qt::LeftButton);
        });
        CtrlPanelParam p = Fresh();
        // Overrides the 1 set by Fresh, because the question is about digital channels that are
        // off.
        p.bDigitalOn = 0;
        p.listBus.append(Decode("Bus_SPI", "SPI", false, {}));
        AdditionalChSetting d(p, nullptr, 1, true, true);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // An ASSERT rather than an EXPECT, because the next lines read element 0.
        ASSERT_EQ(modal.shownDialogs().size(), 1);
        EXPECT_EQ(modal.shownDialogs().at(0).className, QStringLiteral("JxMessageBox"));
        EXPECT_EQ(modal.shownDialogs().at(0).title, QStringLiteral("Decode"));
        EXPECT_EQ(text, QStringLiteral("The digital channels must be enabled in order to do Digital Protocol Decode! "
                                       "Do you wish to enable the digital channels and switch to ZUV mode?"));
        EXPECT_EQ(d.GetCtrlParam().bDigitalOn, answer);
    }
    ScriptedModalDialogs modal;
    CtrlPanelParam p = Fresh();
    p.listBus.append(Decode("Bus_I2C", "I2C", true, {1600}));
    AdditionalChSetting d(p, nullptr, 1, true, true);
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    EXPECT_TRUE(modal.shownDialogs().isEmpty()) << "analog decodes need no digital channels";
}

// The lock follows from iAdcBits: bDigitalOn is 1 for both dialogs, yet the group box of the first
// is disabled.
TEST(AdditionalChannels, FourteenBitLockAndPictures)
{
    CtrlPanelParam p = Fresh();
    p.iAdcBits = 14;
    p.listDigitalLine.append(Channel(3, 2));
    AdditionalChSetting d(p, nullptr, 0, true, true);
    EXPECT_FALSE(d.gbLaCh->isEnabled());
    EXPECT_EQ(d.gbLaCh->title(), QStringLiteral("Digital Channels(Disabled in 14~16bit mode)"));
    // Uses isHidden because this dialog is never shown, and a child of an unshown window counts as
    // not visible whatever its own state is.
    EXPECT_FALSE(d.lbDigiChDisable->isHidden());
    CtrlPanelParam q = Fresh();
    q.bDigitalOn = 1;
    q.listDigitalLine.append(Channel(0, 1));
    q.listDigitalLine.append(Channel(1, -1));
    q.listBus.append(Decode("Bus_I2C", "I2C", true, {1600, 800}));
    AdditionalChSetting e(q, nullptr, 0, true, true);
    EXPECT_TRUE(e.lbDigiChDisable->isHidden());
    e.show();
    // Lets pending layout and paint events run, so that the picture shows the finished dialog.
    QTest::qWait(0);
    // Saving an image does not create its folder. GRAB_DIR has to be a string literal, as it is
    // joined to the file names at compile time.
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(e.grab().toImage().save(QStringLiteral(GRAB_DIR "/additional_digital.png")));
    e.tabPage->setCurrentIndex(1);
    QTest::qWait(0);
    EXPECT_TRUE(e.grab().toImage().save(QStringLiteral(GRAB_DIR "/additional_decode.png")));
}

} // namespace
