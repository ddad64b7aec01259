// The bus decode editor on its own copy of one decode: the protocol change that resets the
// decoder's fields, the "---" entry, the threshold typed in place and turned by the wheel, the
// menus, OK keeping an old name, and the round trip through the additional channels dialog.
#include "apps/scopeapp/dialogs/DecodeSetting.h"

#include "apps/scopeapp/dialogs/AdditionalChSetting.h"
#include "apps/scopeapp/dialogs/CtrlIndexWidget.h"
#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/tests/PanelInput.h"
#include "common/scope/CtrlPanelParam.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The tests build a DecodeSetting over a decode entry from this helper, drive its widgets with
// clicks, keys and wheel steps, and compare decodeConfig() with what they expect. The entry holds
// values that differ from the reset ones, such as thresholds of 900 against 1600 and a channel
// count of 2 against 0, so a reset that misses a field shows up. Most tests pass no facade, so the
// protocol list starts with "---" alone. The last test opens the same editor from
// AdditionalChSetting and checks that OK writes the entry back and Cancel does not.
_BUS_DECODE_CFG Cfg(const char *protocol, bool analog = true)
{
    _BUS_DECODE_CFG c{};
    std::strcpy(c.szDecodeName, protocol);
    std::strcpy(c.szBusName, "Bus_I2C");
    c.fAnalog = analog;
    c.wChCount = 2;
    c.u64SampleRate = 77;
    c.uParams[3] = 9;
    c.uChannelMap[5] = 4;
    c.cColor = 3;
    c.byFormat = 3;
    for (int &t : c.iThreshold)
        t = 900;
    return c;
}

using panelinput::Wheel;

// The click makes the button open a JxClickLineEditor as its child; the text replaces what stood
// there and Return commits it. A failed ASSERT leaves only this helper, so the calling test goes
// on.
void TypeInPlace(QPushButton *button, const QString &text)
{
    QTest::mouseClick(button, Qt::LeftButton);
    auto *editor = button->findChild<JxClickLineEditor *>();
    ASSERT_NE(editor, nullptr);
    editor->lineEdit()->selectAll();
    QTest::keyClicks(editor->lineEdit(), text);
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    // Deferred deletions need this explicit flush, as no event loop runs here. Otherwise an editor
    // closed through deleteLater would stay a child of the button, and a later findChild could
    // return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DecodeEditor, ProtocolChangeResetsTheDecoderFields)
{
    CtrlPanelParam p;
    p.SetDefault();
    DecodeSetting d(&p, Cfg("I2C"), nullptr);
    EXPECT_EQ(d.cbProtocol->currentText(), QStringLiteral("---")) << "a name not in the list";
    EXPECT_EQ(std::strcmp(d.decodeConfig().szDecodeName, "I2C"), 0) << "opening changes nothing";
    // The new item lands at index 1, behind "---", so selecting it below is a real index change
    // that sends the combo box's signal.
    d.cbProtocol->addItem(QStringLiteral("SPI"));
    // The button with the protocol unchanged resets nothing.
    QTest::mouseClick(d.bnProtocolSetting, Qt::LeftButton);
    d.cbProtocol->setCurrentIndex(1);
    const _BUS_DECODE_CFG r = d.decodeConfig();
    EXPECT_STREQ(r.szDecodeName, "SPI");
    EXPECT_EQ(r.wChCount, 0);
    EXPECT_EQ(r.u64SampleRate, 0u);
    EXPECT_EQ(r.uParams[3], 0u);
    EXPECT_EQ(r.uChannelMap[5], 0u);
    for (int t : r.iThreshold)
        EXPECT_EQ(t, 1600);
    EXPECT_EQ(d.bnThreshold->text(), QStringLiteral("1.6 V"));
    EXPECT_STREQ(r.szBusName, "Bus_I2C") << "the row keeps its name";
    EXPECT_EQ(r.cColor, 3);
}

TEST(DecodeEditor, ThresholdTable)
{
    // Text without a unit is read as volts, so "1.25" gives 1250 mV, and text that is no number
    // gives 0. Each notch is worth 100 mV: "1.6V" and three notches up give 1600 + 300 = 1900,
    // while "100mV" and two down give 100 - 200 = -100, so the wheel passes below zero.
    const struct
    {
        const char *typed;
        int notches;
        const char *shown;
        int millivolts;
    } cases[] = {{"800mV", 0, "800 mV", 800}, {"1.25", 0, "1.25 V", 1250}, {"1.6V", 3, "1.9 V", 1900},
                 {"abc", 0, "0 V", 0}, {"100mV", -2, "-100 mV", -100}};
    for (const auto &c : cases) {
        CtrlPanelParam p;
        p.SetDefault();
        // Each row gets its own editor, so it starts from 900 mV and not from the value the row
        // before left.
        DecodeSetting d(&p, Cfg("I2C"), nullptr);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, jx::test::HangBound()));
        TypeInPlace(d.bnThreshold, QLatin1String(c.typed));
        for (int i = 0; i < std::abs(c.notches); ++i)
            Wheel(d.bnThreshold, c.notches > 0 ? 1 : -1);
        EXPECT_EQ(d.bnThreshold->text(), QLatin1String(c.shown)) << c.typed;
        // The editor has one threshold field, and its value goes to each entry of the array.
        for (int t : d.decodeConfig().iThreshold)
            EXPECT_EQ(t, c.millivolts) << c.typed;
    }
    // A digital decode hides the threshold row.
    CtrlPanelParam p;
    p.SetDefault();
    DecodeSetting d(&p, Cfg("I2C", false), nullptr);
    // isHidden() is true for a child only when it was hidden explicitly. isVisible() would prove
    // nothing here, because this dialog is never shown.
    EXPECT_TRUE(d.bnThreshold->isHidden());
    EXPECT_TRUE(d.lbThreshold->isHidden());
}

TEST(DecodeEditor, MenusNameAndOk)
{
    CtrlPanelParam p;
    p.SetDefault();
    _BUS_DECODE_CFG c = Cfg("I2C");
    c.cColor = -1; // 255: colour 7's swatch
    DecodeSetting d(&p, c, nullptr);
    EXPECT_EQ(d.bnColor->icon().pixmap(80, 20).toImage(), d.colorMenu->actions().at(7)->icon().pixmap(80, 20).toImage());
    // The stored format is not the menu position: the entry's byFormat of 3 shows as "Dec", which
    // stands at position 1 of the menu.
    EXPECT_EQ(d.bnDisplayType->text(), QStringLiteral("Dec"));
    QStringList texts;
    for (QAction *a : d.displayMenu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Hex", "Dec", "Oct", "Bin", "ASCII", "Analog", "Analog(2' Comp.)", "Value(2' Comp.)"}));
    // Position 3 is "Bin", stored as byFormat 1; the colour chosen next is stored as its position,
    // 12.
    d.displayMenu->actions().at(3)->trigger();
    d.colorMenu->actions().at(12)->trigger();
    d.edName->clear();
    QTest::mouseClick(d.pbOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const _BUS_DECODE_CFG r = d.decodeConfig();
    EXPECT_STREQ(r.szBusName, "Bus_I2C") << "an empty name keeps the old one";
    EXPECT_EQ(r.byFormat, 1);
    EXPECT_EQ(r.cColor, 12);
    // "I2C" is not in the list, so the box shows "---". Opening leaves the stored name alone, but
    // OK writes the shown text over it.
    EXPECT_STREQ(r.szDecodeName, "---") << "OK takes the shown protocol";
    // A colour outside the palette shows no swatch.
    c.cColor = 40;
    DecodeSetting e(&p, c, nullptr);
    EXPECT_TRUE(e.bnColor->icon().isNull());
    e.show();
    QTest::qWait(0);
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(d.grab().toImage().save(QStringLiteral(GRAB_DIR "/decode_settings.png")));
}

TEST(DecodeEditor, EditedFromTheAdditionalChannelsDialog)
{
    ScriptedModalDialogs modal;
    CtrlPanelParam p;
    p.SetDefault();
    p.listBus.clear();
    p.listBus.append(Cfg("I2C"));
    AdditionalChSetting a(p, nullptr, 1, true, true);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a, jx::test::HangBound()));
    // The action is set before the click, because the click returns only after the modal dialog
    // has closed. The cast relies on that dialog being a DecodeSetting.
    modal.actOnNextDialog([](QDialog &dlg) {
        auto &d = static_cast<DecodeSetting &>(dlg);
        d.edName->setText(QStringLiteral("SDA pair"));
        Wheel(d.bnThreshold, 1); // a wheel step after typing keeps the typed name
        QTest::mouseClick(d.pbOK, Qt::LeftButton);
    });
    auto *buttons = qobject_cast<CtrlIndexWidget *>(a.tvDecodeSetup->indexWidget(a.decodeModel->index(0, 6)));
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->bnEdit, Qt::LeftButton);
    ASSERT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_EQ(modal.shownDialogs().at(0).title, QStringLiteral("Decode Settings"));
    EXPECT_STREQ(a.GetCtrlParam().listBus.at(0).szBusName, "SDA pair");
    EXPECT_EQ(a.decodeModel->item(0, 0)->text(), QStringLiteral("SDA pair"));
    // Column 3 shows the threshold: 900 mV from the entry plus one wheel step of 100 mV.
    EXPECT_EQ(a.decodeModel->item(0, 3)->text(), QStringLiteral("1 V"));
    // Cancelled, the entry stays.
    modal.actOnNextDialog([](QDialog &dlg) {
        auto &d = static_cast<DecodeSetting &>(dlg);
        d.edName->setText(QStringLiteral("gone"));
        QTest::mouseClick(d.pbCancel, Qt::LeftButton);
    });
    // The row's button widget from before the first edit is used again, so the test relies on the
    // table keeping that widget when the row's texts are updated.
    QTest::mouseClick(buttons->bnEdit, Qt::LeftButton);
    EXPECT_STREQ(a.GetCtrlParam().listBus.at(0).szBusName, "SDA pair");
}

} // namespace
