// The MCTP settings page and filter widget under QTest offscreen: the SPDM entries and their
// warnings, the port fields, the trigger bytes, "MCTP_StatAddr.bin" and "mctp_address.txt"
// written on OK, the address summary; the filter widget's conditions, dialog and blocks over
// both tables, the condition dialog driven through the scripted dialog seam.
#include "apps/mixscope/protocol/modules/mctp/tests/QStringPrint.h"
#include "apps/mixscope/protocol/modules/mctp/MCTPFilterWidget.h"
#include "apps/mixscope/protocol/modules/mctp/MCTPSetDlg.h"
#include "apps/mixscope/protocol/modules/mctp/MctpModule.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPFilter.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace mctppagestest {

namespace B = PAParamBlock;
namespace P = MCTPParamBlock;
namespace F = MCTPFilterBlock;

// Pictures go into a journeys folder next to the binary's folder. The result of save is ignored,
// so an unwritable picture fails no test.
void savePicture(QWidget &w, const char *name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    w.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

// Gives each test its own temporary settings folder, a newly registered module and a session.
// Tests plant bytes through block() or filter(), let a page or widget act, and compare the same
// memory afterwards. Members are destroyed in reverse order, so the session goes before the
// folder.
struct MctpPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(RegisterMctpModule());
        ASSERT_EQ(session.Create(P::kIdSmbus), 2);
        PASetSettingsFolderBase(dir.path());
    }
    void TearDown() override
    {
        // The registration outlives the session, so both ids are taken out again; the next SetUp
        // asserts that registering succeeds.
        PAUnregisterProtocolModule(P::kIdSmbus);
        PAUnregisterProtocolModule(P::kIdI3c);
        PASetSettingsFolderBase(QString());
    }
    uint8_t *block() { return session.GetParamData(); }
    cMCTPParam &param() { return *static_cast<cMCTPParam *>(session.m_pParam.get()); }
    cMCTPFilter &filter(int t) { return *static_cast<cMCTPFilter *>(t ? session.m_pFilter2.get() : session.m_pFilter.get()); }
    // A file that cannot be opened reads as "<missing>", which keeps an absent file apart from an
    // empty one.
    QByteArray file(const char *name)
    {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    PAProtocolSession session;
};

TEST_F(MctpPages, SpdmEntriesAreShownCheckedAndStored)
{
    // Both values are written before the page is built, since its constructor fills the edits from
    // the block.
    B::Put<int32_t>(block(), P::kSpdmS, 0);
    B::Put<int32_t>(block(), P::kSpdmH, 0);
    ScriptedModalDialogs boxes;
    MCTPSetDlg page(&param());
    // A stored size of 0 is shown as 256; OK takes what the edit holds.
    EXPECT_EQ(page.leSpdm[0]->text(), QStringLiteral("256"));
    EXPECT_EQ(page.leSpdm[1]->text(), QStringLiteral("2"));
    // 0 lies inside the signature's range of 0 to 512, so OK stores it without a message, although
    // a loaded 0 was displayed as 256.
    page.leSpdm[0]->setText(QStringLiteral("0"));
    page.SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpdmS), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // 600 cannot be typed; an empty signature and a HashCnt of 0 fail with their messages.
    page.leSpdm[0]->clear();
    // Key clicks pass through the edit's input check, which setText does not. 6 and 0 are taken;
    // the second 0 would make 600, above 512, and is dropped.
    QTest::keyClicks(page.leSpdm[0], QStringLiteral("600"));
    EXPECT_EQ(page.leSpdm[0]->text(), QStringLiteral("60"));
    page.leSpdm[0]->clear();
    page.leSpdm[1]->setText(QStringLiteral("0"));
    page.SettingOK();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Input Validation Error"));
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Signature (S) must be between 0 and 512 bytes."));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("HashCnt (H) must be between 1 and 15."));
    // The block held 0 since the first OK, so 256 shows that a refused size is replaced by a
    // fallback and not left as it was.
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpdmS), 256);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpdmH), 2);
    EXPECT_TRUE(page.leSpdm[0]->text().isEmpty());
    savePicture(page, "mctp-settings-page.png");
}

TEST_F(MctpPages, OkWritesThePortFieldsClearsTriggersAndSavesBothFiles)
{
    // Non-zero bytes are planted first; a block already holding zeros would pass the loop below
    // without SettingOK clearing anything.
    std::memset(block() + P::kPacketOn, 1, 11);
    MCTPSetDlg page(&param());
    page.SettingOK();
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 3u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    for (int i = P::kPacketOn; i <= P::kReadNack; ++i)
        EXPECT_EQ(block()[i], 0) << i;
    EXPECT_EQ(B::Get<int32_t>(block(), P::kRateIndex), 2);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 200000000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kStartupMode), 1);
    EXPECT_EQ(file("MCTP_StatAddr.bin"), QByteArray(32, '\0'));
    const QList<QByteArray> lines = file("mctp_address.txt").split('\n');
    // One line for each address 00h to 7Fh gives 128, and split adds the empty piece after the
    // last newline. The list index therefore equals the address.
    ASSERT_EQ(lines.size(), 129);
    EXPECT_EQ(lines[0x2C], QByteArray("0x2C,Control"));
    EXPECT_EQ(lines[0x00], QByteArray("0x00,Reserved"));
    EXPECT_EQ(page.AddressSummary(), QStringLiteral("MCTP: (none)   |   Static I2C: (none)"));

    page.ChannelWidget()->SetLAPort(true);
    // The mask is preset to 55h to show that OK leaves it alone with the LA port on, whereas the
    // first OK wrote 3.
    B::Put<uint64_t>(block(), B::kChannelMask, 0x55);
    page.SettingOK();
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kExtPortChMask), 0xC000);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x55u);
    EXPECT_EQ(block()[P::kExtPort], 1);
}

TEST_F(MctpPages, DefaultsClearTheAddressTablesAndSpdmSizes)
{
    // A map holds one bit per address, at byte address / 8 and bit address % 8. Byte 5 with bit 0
    // is 5 * 8 + 0 = 40 = 28h; byte 6 with bit 1 is 6 * 8 + 1 = 49 = 31h.
    block()[P::kMctpMap + 5] = 0x01;   // 0x28
    block()[P::kStaticMap + 6] = 0x02; // 0x31
    block()[P::kAddrKind + 0x28] = 2;
    MCTPSetDlg page(&param());
    EXPECT_EQ(page.AddressSummary(), QStringLiteral("MCTP: 0x28   |   Static I2C: 0x31"));
    page.leSpdm[2]->setText(QStringLiteral("9"));
    // No SettingOK follows, so the checks below show that SettingDefault writes the block itself
    // as well as the edits.
    page.SettingDefault();
    EXPECT_EQ(block()[P::kMctpMap + 5], 0);
    EXPECT_EQ(block()[P::kStaticMap + 6], 0);
    EXPECT_EQ(block()[P::kAddrKind + 0x28], 0);
    EXPECT_EQ(page.leSpdm[2]->text(), QStringLiteral("1"));
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSpdmS), 256);
}

// Follows conditions from the dialog into the widget's model and working copy, then into the
// filter's block on Apply. A condition is a pair of list indexes, type first and command second,
// not bus codes.
TEST_F(MctpPages, FilterWidgetOfThePacketTable)
{
    ScriptedModalDialogs dialogs;
    MCTPFilterWidget w(&filter(0), 0);
    EXPECT_EQ(w.m_pModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
    EXPECT_EQ(w.m_pModel->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Command"));
    EXPECT_FALSE(w.bnDelete->isEnabled());
    // The dialog: "I3C (Private)" disables the command box, "I3C (Direct)" enables it.
    dialogs.actOnNextDialog([](QDialog &d) {
        // The script is registered before the click, because the click returns only once the
        // dialog has closed.
        auto &dlg = static_cast<MCTPFilterSettingDlg &>(d);
        EXPECT_EQ(dlg.cbFrameFilter->count(), 32);
        EXPECT_EQ(dlg.cbCmdFilter->count(), 65);
        dlg.cbFrameFilter->setCurrentIndex(5);
        EXPECT_FALSE(dlg.cbCmdFilter->isEnabled());
        dlg.cbFrameFilter->setCurrentIndex(4);
        EXPECT_TRUE(dlg.cbCmdFilter->isEnabled());
        dlg.cbCmdFilter->setCurrentIndex(39);
        dlg.bnOK->click();
    });
    w.bnAddCondition->click();
    ASSERT_EQ(w.m_pModel->rowCount(), 1);
    EXPECT_EQ(w.m_pModel->item(0, 0)->text(), QStringLiteral("I3C (Direct)"));
    EXPECT_EQ(w.m_pModel->item(0, 1)->text(), QStringLiteral("SETDASA (87h)"));
    // "---" gives (0, 0), which is not added.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dlg = static_cast<MCTPFilterSettingDlg &>(d);
        dlg.cbFrameFilter->setCurrentIndex(0);
        EXPECT_FALSE(dlg.cbCmdFilter->isEnabled());
        dlg.bnOK->click();
    });
    w.bnAddCondition->click();
    EXPECT_EQ(w.m_pModel->rowCount(), 1);
    // Types 1 to 7 join the dialog's (4, 39) and make eight. (4, 0) is accepted among them, so
    // conditions may share a type when their commands differ.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(w.AddCondition({1 + i, 0}));
    // At eight the button is disabled and AddCondition refuses as well, so the limit does not rest
    // on the button alone.
    EXPECT_FALSE(w.bnAddCondition->isEnabled());
    EXPECT_FALSE(w.AddCondition({2, 0}));   // a ninth is impossible
    EXPECT_EQ(B::Get<int32_t>(w.WorkingCopy(), F::kCount), 8);
    w.raShow->setChecked(true);
    w.FilterApply();
    EXPECT_EQ(filter(0).Block()[4], 1);
    EXPECT_EQ(filter(0).Block()[F::kShow], 1);
    EXPECT_EQ(B::Get<int32_t>(filter(0).Block(), F::kCommands), 39);
    // Clearing sets the count to 0 but does not wipe the slots, so a slot beyond the count may
    // hold a leftover.
    w.FilterClear();
    EXPECT_EQ(filter(0).Block()[4], 0);
    EXPECT_EQ(B::Get<int32_t>(filter(0).Block(), F::kCount), 0);
    EXPECT_EQ(B::Get<int32_t>(filter(0).Block(), F::kTypes), 4);   // conditions stay
    EXPECT_TRUE(w.raHide->isChecked());
    w.resize(420, 300);
    w.show();
    QApplication::processEvents();
    savePicture(w, "mctp-filter-widget.png");
}

// The same widget built for table 1: a condition has a message type alone, so the command column
// and the command box are hidden.
TEST_F(MctpPages, FilterWidgetOfTheMessageTable)
{
    ScriptedModalDialogs dialogs;
    MCTPFilterWidget w(&filter(1), 1);
    EXPECT_TRUE(w.tbCondition->isColumnHidden(1));
    EXPECT_EQ(w.m_pModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("MsgType"));
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dlg = static_cast<MCTPFilterSettingDlg &>(d);
        EXPECT_EQ(dlg.cbFrameFilter->count(), 13);
        EXPECT_EQ(dlg.cbCmdFilter->count(), 1);
        EXPECT_TRUE(dlg.cbCmdFilter->isHidden());
        // The index is a place in the list, not the message code: 6 selects SPDM (05h).
        dlg.cbFrameFilter->setCurrentIndex(6);
        dlg.bnOK->click();
    });
    w.bnAddCondition->click();
    ASSERT_EQ(w.m_pModel->rowCount(), 1);
    EXPECT_EQ(w.m_pModel->item(0, 0)->text(), QStringLiteral("SPDM (05h)"));
    EXPECT_FALSE(w.AddCondition({0, 0}));   // "---" is no condition
    // Deleting the only condition disables the button; the filter keeps its block until Apply.
    w.FilterApply();
    w.tbCondition->setCurrentIndex(w.m_pModel->index(0, 0));
    w.bnDelete->click();
    EXPECT_EQ(w.m_pModel->rowCount(), 0);
    EXPECT_FALSE(w.bnDelete->isEnabled());
    // The 1 dates from the Apply before the deletion; another Apply would be needed to carry the
    // deletion over.
    EXPECT_EQ(B::Get<int32_t>(filter(1).Block(), F::kCount), 1);
    MCTPFilterSettingDlg dlg({3, 0}, 1);
    savePicture(dlg, "mctp-filter-dialog.png");
}

TEST_F(MctpPages, AddressDialogEditsTheMapsAndTheFile)
{
    // The file a capture start wrote with empty maps, plus hand-edited lines.
    QFile f(QDir(dir.path()).filePath(QStringLiteral("mctp_address.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 2Ch and 7Eh name MCTP types and go to the MCTP map, while 50h goes to the static map. 51h is
    // Reserved and the line for 52h begins with #, so neither is taken.
    f.write("0x2C,PLDM\n0x50,StaticI2C\n0x51,Reserved\n#0x52,SPDM\n0x7E,VENDOR_IANA\n");
    f.close();
    ScriptedModalDialogs dialogs;
    MCTPSetDlg page(&param());
    // The page adopts the file's addresses into its empty maps.
    EXPECT_EQ(page.AddressSummary(), QStringLiteral("MCTP: 0x2C, 0x7E   |   Static I2C: 0x50"));
    // The script runs inside the click below, so it copies the texts out by reference for
    // comparison after the dialog has closed.
    QStringList shown;
    QString label;
    dialogs.actOnNextDialog([&](QDialog &d) {
        // The table pointer can be used only while the dialog is open; it is null again after the
        // click.
        auto *table = page.m_pAddrTable;
        ASSERT_NE(table, nullptr);
        for (int r = 0; r < table->rowCount(); ++r)
            shown << static_cast<QSpinBox *>(table->cellWidget(r, 0))->text() + QLatin1Char(' ') +
                         static_cast<QComboBox *>(table->cellWidget(r, 1))->currentText();
        label = page.m_pDeviceCount->text();
        // The same address twice, static then I3C: both maps, the kind of the later row.
        page.AddAddressRow(0x40, 0);
        page.AddAddressRow(0x40, 1);
        d.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys/mctp-address-dialog.png"));
        d.accept();
    });
    page.btnMctpAddrDlg->click();
    // The file's 7Eh lies above the rows' range of 08h to 77h and is therefore shown as 77h.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0x2C MCTP (I3C)"), QStringLiteral("0x50 Static I2C"),
                                  QStringLiteral("0x77 MCTP (I3C)")}));
    EXPECT_EQ(label, QStringLiteral("3 device(s) configured."));
    EXPECT_EQ(page.m_pAddrTable, nullptr);
    const uint8_t *b = block();
    EXPECT_TRUE(MctpMapBit(b + P::kMctpMap, 0x77));   // 7Eh stored as shown
    // Accepting takes the addresses from the rows, so the bit of the original 7Eh is gone.
    EXPECT_FALSE(MctpMapBit(b + P::kMctpMap, 0x7E));
    EXPECT_TRUE(MctpMapBit(b + P::kMctpMap, 0x40));
    EXPECT_TRUE(MctpMapBit(b + P::kStaticMap, 0x40));
    EXPECT_EQ(b[P::kAddrKind + 0x40], 1);
    const QList<QByteArray> lines = file("mctp_address.txt").split('\n');
    ASSERT_EQ(lines.size(), 129);
    // 40h is in both maps, and the MCTP side decides its line: NVME rather than StaticI2C.
    EXPECT_EQ(lines[0x40], QByteArray("0x40,NVME"));
    EXPECT_EQ(lines[0x50], QByteArray("0x50,StaticI2C"));
    EXPECT_EQ(lines[0x30], QByteArray("0x30,Reserved"));
}

TEST_F(MctpPages, AddressDialogAddsFreeAddressesAndCancelKeepsTheBlock)
{
    ScriptedModalDialogs dialogs;
    MCTPSetDlg page(&param());
    QStringList added;
    QString empty, three;
    dialogs.actOnNextDialog([&](QDialog &d) {
        empty = page.m_pDeviceCount->text();
        for (int i = 0; i < 3; ++i)
            page.AddNextAddressRow();
        three = page.m_pDeviceCount->text();
        for (int r = 0; r < 3; ++r)
            added << static_cast<QSpinBox *>(page.m_pAddrTable->cellWidget(r, 0))->text() + QLatin1Char(' ') +
                         static_cast<QComboBox *>(page.m_pAddrTable->cellWidget(r, 1))->currentText();
        // With every address of 08h..77h present the next row is 30h again.
        for (int i = 3; i < 0x70; ++i)
            page.AddNextAddressRow();
        // 08h to 77h is 70h = 112 addresses. Three rows existed and the loop added 109, so none is
        // free and this 113th row repeats 30h.
        page.AddNextAddressRow();
        const int last = page.m_pAddrTable->rowCount() - 1;
        EXPECT_EQ(static_cast<QSpinBox *>(page.m_pAddrTable->cellWidget(last, 0))->value(), 0x30);
        d.reject();
    });
    page.btnMctpAddrDlg->click();
    EXPECT_EQ(empty, QStringLiteral("No devices configured — decoder uses MCTP spec defaults."));
    EXPECT_EQ(three, QStringLiteral("3 device(s) configured."));
    EXPECT_EQ(added, (QStringList{QStringLiteral("0x08 MCTP (I3C)"), QStringLiteral("0x09 MCTP (I3C)"),
                                  QStringLiteral("0x0A MCTP (I3C)")}));
    // Cancel leaves the MCTP map at 0, and neither building the page nor opening the dialog has
    // created the address file.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block()[P::kMctpMap + i], 0);
    EXPECT_EQ(file("mctp_address.txt"), QByteArray("<missing>"));
}

// The dialog is accepted three times: with no entries, with a hand-edited file and with rows added
// in code. Each accept rewrites the file.
TEST_F(MctpPages, OemDialogReadsAndWritesTheOemFile)
{
    ScriptedModalDialogs dialogs;
    MCTPSetDlg page(&param());
    EXPECT_TRUE(page.btnMctpOemDlg->isHidden());
    // The default file: an empty table, and accepting writes the three comment lines alone.
    int rows = -1;
    dialogs.actOnNextDialog([&](QDialog &d) {
        rows = page.m_pOemTable->rowCount();
        d.accept();
    });
    // click works on a hidden button, as only a disabled one ignores it.
    page.btnMctpOemDlg->click();
    EXPECT_EQ(rows, 0);
    const QByteArray three = file("mctp_oem.txt");
    EXPECT_EQ(three.count('\n'), 3);
    EXPECT_TRUE(three.startsWith("# MCTP OEM "));

    QFile f(QDir(dir.path()).filePath(QStringLiteral("mctp_oem.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // NCSI is read as VPCI and an empty id as *. The row Four has too few fields and is dropped,
    // while the row without a name is shown but not saved. In the first row the extra comma shifts
    // the fields, so 40 lands where the byte order is expected and gives LE.
    f.write("# mine\nNCSI:0x51, Len,Hi, 300, 9, 40, BE\nVIANA : 0x0000A015 , Cmd , 4 , 0 , 8\n"
            "VPCI:1, Four, 2, 0\nVPCI:, Empty, 2, 0, 8\nVPCI:2, , 2, 0, 8\n");
    f.close();
    QStringList shown;
    dialogs.actOnNextDialog([&](QDialog &d) {
        QTableWidget *t = page.m_pOemTable;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c) {
                QWidget *w = t->cellWidget(r, c);
                if (auto *combo = qobject_cast<QComboBox *>(w))
                    cells << combo->currentText();
                else if (auto *edit = qobject_cast<QLineEdit *>(w))
                    cells << edit->text();
                else if (auto *spin = qobject_cast<QSpinBox *>(w))
                    cells << QString::number(spin->value());
            }
            shown << cells.join(QLatin1Char('|'));
        }
        d.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys/mctp-oem-dialog.png"));
        d.accept();
    });
    page.btnMctpOemDlg->click();
    // "Len,Hi" splits at its comma as any reader of the file would: "Len" is the name, "Hi" the
    // start byte (no number: 0), 300 the bit (7), 9 the width.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("VPCI|0x51|Len|0|7|9|LE"), QStringLiteral("VIANA|0x0000A015|Cmd|4|0|8|LE"),
                                  QStringLiteral("VPCI|*|Empty|2|0|8|LE"), QStringLiteral("VPCI|2||2|0|8|LE")}));
    const QList<QByteArray> lines = file("mctp_oem.txt").split('\n');
    ASSERT_EQ(lines.size(), 7);   // three comments, three rows with a name, the end
    EXPECT_EQ(lines[3], QByteArray("VPCI:0x51,Len,0,7,9,LE"));
    EXPECT_EQ(lines[4], QByteArray("VIANA:0x0000A015,Cmd,4,0,8,LE"));
    EXPECT_EQ(lines[5], QByteArray("VPCI:*,Empty,2,0,8,LE"));

    // Added rows, a comma in a name, the clamps of the row.
    dialogs.actOnNextDialog([&](QDialog &d) {
        // The rows read from the file are removed first, so the saved rows are just the two added
        // here.
        page.m_pOemTable->setRowCount(0);
        // The vendor is upper-cased, the missing id becomes *, and the comma becomes an underscore
        // because commas separate the fields. Start byte 300 is held to 255, bit 9 to 7 and width
        // 40 to 32; true means BE.
        page.AddOemFieldRow(QStringLiteral("viana"), QString(), QStringLiteral("Len,Hi"), 300, 9, 40, true);
        // The lower bounds: start byte -4 and bit -1 become 0, and width 0 becomes 1.
        page.AddOemFieldRow(QStringLiteral("NCSI"), QStringLiteral("0x51"), QStringLiteral("Op"), -4, -1, 0, false);
        d.accept();
    });
    page.btnMctpOemDlg->click();
    const QList<QByteArray> saved = file("mctp_oem.txt").split('\n');
    ASSERT_GE(saved.size(), 5);
    EXPECT_EQ(saved[3], QByteArray("VIANA:*,Len_Hi,255,7,32,BE"));
    EXPECT_EQ(saved[4], QByteArray("VPCI:0x51,Op,0,0,1,LE"));
}

// The page's side files (MCTP_StatAddr.bin, mctp_oem.txt) go through one saver: on a full disk
// it reports the failure and the old file stays whole.
TEST(MctpSideFileSave, FullDiskLeavesTheOldFileWhole)
{
    const std::string old = "VPCI:*,Op,2,0,8,LE\n";
    // The first function puts the old file in place, the second tries to save over it, and
    // run.after holds the files found afterwards.
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {},
        [&](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/mctp_oem.txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.c_str());
        },
        [](const std::string &folder) {
            // 256 KiB of other content, so a partly written file could not be mistaken for the 19
            // bytes of the old one.
            const QByteArray big(256 * 1024, '#');
            return MctpSaveSideFile(QString::fromStdString(folder + "/mctp_oem.txt"), big) ? std::string("written")
                                                                                           : std::string("refused");
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, "refused");
    // Checked before at(), which throws for a missing key.
    ASSERT_TRUE(run.after.count("mctp_oem.txt"));
    EXPECT_EQ(run.after.at("mctp_oem.txt"), old);
    EXPECT_EQ(run.after.size(), 1u);   // no sibling left behind
}

} // namespace mctppagestest
