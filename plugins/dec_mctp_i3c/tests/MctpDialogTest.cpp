// The MCTP-over-I3C settings dialog and its address dialog in the test process under offscreen
// Qt: the defaults on a block that never passed the dialog (written only on OK), OK's words over
// the whole block, the SPDM fields' checks in their order with the block left as it was, the
// address list through "Configure..." into the words and the data folder's file, the address
// dialog's parsing and its list rules, the channel labels, Cancel, a grab of each.
#include "plugins/dec_mctp_i3c/MctpAddrDlg.h"
#include "plugins/dec_mctp_i3c/MctpDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

using namespace mctp;

namespace {

// A block confirmed before: SCL 4, SDA 6, cursor A to cursor B, shuffled colours, PLDM and SPDM
// broken down, S 96, H 48, A 2, E 3, and only 0x30 as a PLDM endpoint.
std::unique_ptr<_PLUGINCFG> configured()
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 6;
    cfg->dwSettings[0] = 0x32;
    cfg->dwSettings[1] = 0x01234567;
    cfg->dwSettings[2] = 0x0000CDEF | 1u << 17 | 1u << 21;
    cfg->dwSettings[3] = 96;
    cfg->dwSettings[4] = 48;
    cfg->dwSettings[5] = 2;
    cfg->dwSettings[6] = 3;
    MctpAddressList list;
    list.entries = {{0x30, 1}};
    list.PackToWords(cfg->dwSettings, 7);
    return cfg;
}

// The host's data folder for the address file, for the life of the object.
struct DataFolder {
    QTemporaryDir dir;
    DataFolder()
    {
        ResetMsgStore();
        const QByteArray path = (dir.path() + "/").toLocal8Bit();
        char folder[260] = {};
        std::strncpy(folder, path.constData(), sizeof folder - 1);
        StoreMsgInfo(0, folder);
    }
    ~DataFolder() { ResetMsgStore(); }
    QString file() const { return dir.path() + "/mctp_address.txt"; }
};

std::vector<int> packedList(const std::vector<MctpAddressEntry> &entries)
{
    std::vector<int> out;
    for (const MctpAddressEntry &e : entries)
        out.push_back(e.address << 4 | e.type);
    return out;
}

} // namespace

TEST(MctpDialog, AnUnconfiguredBlockOpensWithTheDefaultsAndIsWrittenOnlyOnOk)
{
    DataFolder data;
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 9;
    cfg->dwSettings[0] = 0x10000023;
    cfg->dwSettings[2] = 0x55;
    cfg->dwSettings[25] = 0x1234;
    const auto before = std::make_unique<_PLUGINCFG>(*cfg);
    {
        cJxMCTPDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Value(0), 0);
        EXPECT_EQ(dialog.Channels()->Value(1), 1);
        EXPECT_EQ(dialog.Range()->From()->currentText().toStdString(), "Buffer Head");
        EXPECT_EQ(dialog.Range()->To()->currentText().toStdString(), "Buffer Tail");
        for (int k = 0; k < cJxMCTPDlg::kColourSlots; ++k)
            EXPECT_EQ(dialog.Colour(k)->currentIndex(), k) << k;
        EXPECT_TRUE(dialog.Colour(8)->isHidden());
        for (int t = 0; t < cJxMCTPDlg::kMessageTypes; ++t)
            EXPECT_FALSE(dialog.MessageType(t)->isChecked()) << t;
        EXPECT_EQ(dialog.Signature()->text().toStdString(), "256");
        EXPECT_EQ(dialog.HashSize()->text().toStdString(), "32");
        EXPECT_EQ(dialog.ExtAsymCount()->text().toStdString(), "1");
        EXPECT_EQ(dialog.ExtHashCount()->text().toStdString(), "1");
        EXPECT_EQ(dialog.AddressList().size(), 36u);
        // Opening and Default leave the host's block as it was.
        EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0);
        EXPECT_FALSE(QFile::exists(data.file()));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    // OK: every decoder word cleared and written again, the option word 1, the list packed.
    auto expected = std::make_unique<_PLUGINCFG>(*before);
    expected->iChannelMap[0] = 0;
    expected->iChannelMap[1] = 1;
    std::memset(expected->dwSettings, 0, sizeof expected->dwSettings);
    expected->dwSettings[1] = 0x76543210;
    expected->dwSettings[2] = 0x0000BA98;
    expected->dwSettings[3] = 256;
    expected->dwSettings[4] = 32;
    expected->dwSettings[5] = 1;
    expected->dwSettings[6] = 1;
    MctpAddressList defaults;
    defaults.LoadDefaults();
    defaults.PackToWords(expected->dwSettings, 7);
    expected->wDecoderFlags = 1;
    expected->iDlgResult = 1;
    EXPECT_EQ(std::memcmp(cfg.get(), expected.get(), sizeof(_PLUGINCFG)), 0);
    EXPECT_EQ(cfg->dwSettings[7 + 0x2C / 8], 0x11119999u); // 0x28..0x2B none, 0x2C..0x2F Control
    // The file beside it holds the same list, 128 lines.
    QFile file(data.file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.count('\n'), 128);
    EXPECT_TRUE(text.contains("0x2C,Control\n"));
    EXPECT_TRUE(text.contains("0x7F,VENDOR_IANA\n"));
    EXPECT_TRUE(text.contains("0x00,Reserved\n"));
}

TEST(MctpDialog, AConfiguredBlockOpensAsStoredAndOkWritesTheEdits)
{
    DataFolder data;
    auto cfg = configured();
    {
        cJxMCTPDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Value(0), 4);
        EXPECT_EQ(dialog.Channels()->Value(1), 6);
        EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
        EXPECT_EQ(dialog.Range()->ToIndex(), 3u);
        EXPECT_EQ(dialog.Colour(0)->currentIndex(), 7);
        EXPECT_EQ(dialog.Colour(8)->currentIndex(), 15);
        EXPECT_EQ(dialog.Colour(11)->currentIndex(), 12);
        const bool checked[6] = {false, true, false, false, false, true};
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(dialog.MessageType(t)->isChecked(), checked[t]) << t;
        EXPECT_EQ(dialog.Signature()->text().toStdString(), "96");
        EXPECT_EQ(dialog.HashSize()->text().toStdString(), "48");
        EXPECT_EQ(packedList(dialog.AddressList()), (std::vector<int>{0x301}));

        dialog.Channels()->Spin(1)->setValue(9);
        dialog.Range()->From()->setCurrentIndex(1);
        dialog.Colour(3)->setCurrentIndex(0);
        dialog.MessageType(4)->setChecked(true); // NVME
        dialog.MessageType(1)->setChecked(false);
        dialog.Signature()->setText("0");
        dialog.HashSize()->setText(" 64 ");
        dialog.ExtAsymCount()->setText("15");
        dialog.ExtHashCount()->setText("0");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(cfg->iChannelMap[1], 9);
    EXPECT_EQ(cfg->dwSettings[0], 0x31u);
    EXPECT_EQ(cfg->dwSettings[1], 0x01230567u);
    EXPECT_EQ(cfg->dwSettings[2], 0x0000CDEFu | 1u << 20 | 1u << 21);
    EXPECT_EQ(cfg->dwSettings[3], 0u);
    EXPECT_EQ(cfg->dwSettings[4], 64u);
    EXPECT_EQ(cfg->dwSettings[5], 15u);
    EXPECT_EQ(cfg->dwSettings[6], 0u);
    std::vector<MctpAddressEntry> back;
    ASSERT_TRUE(UnpackAddressWords(cfg->dwSettings, 7, &back));
    EXPECT_EQ(back[0x30].type, 1);
    EXPECT_EQ(back[0x31].type, kReservedType);
    // A signature of 0 is stored as 0 and shown as the size the decoder takes for it.
    cJxMCTPDlg again(cfg.get());
    EXPECT_EQ(again.Signature()->text().toStdString(), "256");
    EXPECT_EQ(again.ExtAsymCount()->text().toStdString(), "15");
}

TEST(MctpDialog, BadSizesAreRefusedInTheirOrderAndLeaveTheBlock)
{
    struct Row {
        const char *s, *h, *a, *e;
        const char *message;
    };
    const Row rows[] = {
        {"51a", "64", "1", "1", "Signature (S) must be a valid number."},
        {"", "64", "1", "1", "Signature (S) must be a valid number."},
        {"-1", "64", "1", "1", "Signature (S) must be a valid number."},
        {"513", "64", "1", "1", "Signature (S) value must be between 0 and 512 bytes."},
        {"99999999999999999999", "x", "1", "1", "Signature (S) value must be between 0 and 512 bytes."},
        {"512", "4 8", "1", "1", "HashCnt (H) must be a valid number."},
        {"512", "40", "1", "1", "Hash size (H) must be 32, 48 or 64 bytes (SHA-256 / SHA-384 / SHA-512)."},
        {"1", "32", "0x1", "1", "Ext-AsymCnt (A) must be a valid number."},
        {"1", "32", "16", "99", "Ext-AsymCnt (A) value must be between 0 and 15."},
        {"1", "32", "15", "", "Ext-HashCnt (E) must be a valid number."},
        {"1", "32", "15", "16", "Ext-HashCnt (E) value must be between 0 and 15."},
    };
    for (const Row &r : rows) {
        ScriptedModalDialogs modal;
        auto cfg = configured();
        const auto before = std::make_unique<_PLUGINCFG>(*cfg);
        cJxMCTPDlg dialog(cfg.get());
        dialog.Signature()->setText(r.s);
        dialog.HashSize()->setText(r.h);
        dialog.ExtAsymCount()->setText(r.a);
        dialog.ExtHashCount()->setText(r.e);
        dialog.Channels()->Spin(0)->setValue(1);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        ASSERT_EQ(modal.shown().size(), 1) << r.message;
        EXPECT_EQ(modal.shown()[0].title.toStdString(), "Input Validation Error");
        EXPECT_EQ(modal.shown()[0].text.toStdString(), r.message);
        EXPECT_EQ(modal.shown()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(dialog.result(), 0) << r.message; // still open
        EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0) << r.message;
    }
}

TEST(MctpDialog, TypingIsLimitedToTheFieldsLengths)
{
    auto cfg = configured();
    cJxMCTPDlg dialog(cfg.get());
    dialog.Signature()->clear();
    QTest::keyClicks(dialog.Signature(), "51234");
    EXPECT_EQ(dialog.Signature()->text().toStdString(), "512");
    dialog.ExtHashCount()->clear();
    QTest::keyClicks(dialog.ExtHashCount(), "123");
    EXPECT_EQ(dialog.ExtHashCount()->text().toStdString(), "12");
}

TEST(MctpDialog, ConfigureEditsTheListThatOkSavesAndCancelDrops)
{
    DataFolder data;
    for (bool confirm : {true, false}) {
        ScriptedModalDialogs modal;
        auto cfg = configured();
        cJxMCTPDlg dialog(cfg.get());
        modal.actOnNextDialog([&](QDialog &d) {
            auto &addresses = dynamic_cast<cJxMctpAddrDlg &>(d);
            EXPECT_EQ(addresses.List()->topLevelItemCount(), 1);
            addresses.Address()->setText("2c");
            addresses.Type()->setCurrentIndex(5);
            QTest::mouseClick(addresses.AddButton(), Qt::LeftButton);
            QTest::mouseClick(confirm ? addresses.OkButton() : addresses.CancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.Configure(), Qt::LeftButton);
        ASSERT_EQ(modal.shownDialogs().size(), 1);
        EXPECT_EQ(modal.shownDialogs()[0].title.toStdString(), "Destination Address Configuration");
        EXPECT_TRUE(modal.shownDialogs()[0].hadParent);
        EXPECT_EQ(packedList(dialog.AddressList()),
                  confirm ? (std::vector<int>{0x301, 0x2C5}) : (std::vector<int>{0x301}));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        std::vector<MctpAddressEntry> back;
        ASSERT_TRUE(UnpackAddressWords(cfg->dwSettings, 7, &back));
        EXPECT_EQ(back[0x2C].type, confirm ? 5 : kReservedType);
        EXPECT_EQ(back[0x30].type, 1);
        MctpAddressList file;
        ASSERT_TRUE(file.ReadAddressFile(data.file().toStdString()));
        ASSERT_NE(file.Find(0x2C), nullptr);
        EXPECT_EQ(file.Find(0x2C)->type, confirm ? 5 : kReservedType);
    }
}

TEST(MctpDialog, CancelChangesOnlyTheResultWord)
{
    DataFolder data;
    auto cfg = configured();
    const auto before = std::make_unique<_PLUGINCFG>(*cfg);
    {
        ScriptedModalDialogs modal;
        cJxMCTPDlg dialog(cfg.get());
        dialog.Signature()->setText("128");
        dialog.MessageType(0)->setChecked(true);
        modal.actOnNextDialog([&](QDialog &d) {
            auto &addresses = dynamic_cast<cJxMctpAddrDlg &>(d);
            QTest::mouseClick(addresses.DefaultButton(), Qt::LeftButton);
            QTest::mouseClick(addresses.OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.Configure(), Qt::LeftButton);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->iDlgResult, 2);
    cfg->iDlgResult = before->iDlgResult;
    EXPECT_EQ(std::memcmp(cfg.get(), before.get(), sizeof(_PLUGINCFG)), 0);
    EXPECT_FALSE(QFile::exists(data.file()));
}

TEST(MctpDialog, ChannelLabelsFollowTheHostsDisplayFlags)
{
    struct Row {
        uint32_t flags;
        int channel;
        const char *label;
    };
    for (const Row &r : {Row{kCfgPortLabels, 37, " B5"}, Row{kCfgPortLabels | kCfgPortShift, 37, " C5"},
                         Row{kCfgDsoChannels, 0, " DSO 1"}, Row{0, 0, " CH 0"}}) {
        auto cfg = configured();
        cfg->dwMaxCh = 64;
        cfg->dwFlags = r.flags;
        cfg->iChannelMap[0] = r.channel;
        cJxMCTPDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channels()->Label(0)->text().toStdString(), r.label) << r.flags;
        EXPECT_EQ(dialog.Channels()->Spin(0)->maximum(), 63);
    }
}

TEST(MctpAddressDialog, AddressesTypedInHexadecimal)
{
    struct Row {
        const char *text;
        int added; // -1: refused
        const char *message;
    };
    const Row rows[] = {
        {"2c", 0x2C, nullptr},
        {"0x7F", 0x7F, nullptr},
        {" 05 ", 0x05, nullptr},
        {"80", -1, "Address must be in range 0x00..0x7F."},
        {"100", -1, "Address must be in range 0x00..0x7F."},
        {"zz", -1, "Address must be in range 0x00..0x7F."},
        {"2cq", -1, "Address must be in range 0x00..0x7F."},
        {"0x", -1, "Address must be in range 0x00..0x7F."},
        {"   ", -1, "Enter an address (hex, 0x00..0x7F)."},
    };
    for (const Row &r : rows) {
        ScriptedModalDialogs modal;
        std::vector<MctpAddressEntry> list = {{0x30, 1}};
        cJxMctpAddrDlg dialog(&list);
        dialog.Address()->setText(r.text);
        dialog.Type()->setCurrentIndex(2);
        QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
        if (r.added < 0) {
            ASSERT_EQ(modal.shown().size(), 1) << r.text;
            EXPECT_EQ(modal.shown()[0].title.toStdString(), "MCTP");
            EXPECT_EQ(modal.shown()[0].text.toStdString(), r.message);
            EXPECT_EQ(modal.shown()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(packedList(dialog.Entries()), (std::vector<int>{0x301})) << r.text;
        } else {
            EXPECT_TRUE(modal.shown().isEmpty()) << r.text;
            EXPECT_EQ(packedList(dialog.Entries()), (std::vector<int>{0x301, r.added << 4 | 2})) << r.text;
            ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
            EXPECT_EQ(dialog.List()->topLevelItem(1)->text(0), QString::asprintf("0x%02X", r.added));
            EXPECT_EQ(dialog.List()->topLevelItem(1)->text(1).toStdString(), "NCSI");
        }
        // Until OK the caller's list stays as it was.
        EXPECT_EQ(packedList(list), (std::vector<int>{0x301}));
    }
}

TEST(MctpAddressDialog, AListedAddressChangesOnlyItsTypeAndRowsSelectRemoveAndReset)
{
    std::vector<MctpAddressEntry> list = {{0x30, 1}, {0x41, 4}, {0x7C, 6}};
    cJxMctpAddrDlg dialog(&list);
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.List()->topLevelItem(1)->text(0).toStdString(), "0x41");
    EXPECT_EQ(dialog.List()->topLevelItem(1)->text(1).toStdString(), "NVME");
    // Selecting a row puts its address, without a prefix, and its type into the fields.
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(2));
    EXPECT_EQ(dialog.Address()->text().toStdString(), "7C");
    EXPECT_EQ(dialog.Type()->currentText().toStdString(), "VENDOR_PCI");
    dialog.Address()->setText("41");
    dialog.Type()->setCurrentIndex(5);
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    EXPECT_EQ(packedList(dialog.Entries()), (std::vector<int>{0x301, 0x415, 0x7C6}));
    EXPECT_EQ(dialog.List()->topLevelItem(1)->text(1).toStdString(), "SPDM");
    // Remove takes the selected row; without one nothing happens.
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(packedList(dialog.Entries()), (std::vector<int>{0x415, 0x7C6}));
    dialog.List()->clearSelection();
    QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Entries().size(), 2u);
    // Default: the built-in endpoints in address order.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.Entries().size(), 36u);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(0).toStdString(), "0x2C");
    EXPECT_EQ(dialog.List()->topLevelItem(35)->text(1).toStdString(), "VENDOR_IANA");
    EXPECT_EQ(list.size(), 3u);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(list.size(), 36u);
}

TEST(MctpAddressDialog, OkRefusesAListThatFailsItsCheck)
{
    struct Row {
        std::vector<MctpAddressEntry> list;
        const char *message;
    };
    const Row rows[] = {{{{0x10, 1}, {0x10, 2}}, "Duplicate address in the list."},
                        {{{0x10, 9}}, "Invalid device type."},
                        {{{0x90, 1}}, "Address must be in range 0x00..0x7F."}};
    for (const Row &r : rows) {
        ScriptedModalDialogs modal;
        std::vector<MctpAddressEntry> list = r.list;
        cJxMctpAddrDlg dialog(&list);
        dialog.Address()->setText("20");
        QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        ASSERT_EQ(modal.shown().size(), 1) << r.message;
        EXPECT_EQ(modal.shown()[0].title.toStdString(), "Invalid Configuration");
        EXPECT_EQ(modal.shown()[0].text.toStdString(), r.message);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(list.size(), r.list.size()) << r.message;
    }
    // Cancel leaves the caller's list.
    std::vector<MctpAddressEntry> list = {{0x30, 1}};
    cJxMctpAddrDlg dialog(&list);
    dialog.Address()->setText("31");
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(packedList(list), (std::vector<int>{0x301}));
}

TEST(MctpDialog, Grab)
{
    auto cfg = configured();
    cJxMCTPDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("mctp_i3c_dialog.png")));
    std::vector<MctpAddressEntry> list = {{0x2C, 0}, {0x30, 1}, {0x48, 5}, {0x7E, 7}};
    cJxMctpAddrDlg addresses(&list);
    addresses.List()->setCurrentItem(addresses.List()->topLevelItem(1));
    addresses.show();
    EXPECT_TRUE(addresses.grab().save(QDir::temp().filePath("mctp_i3c_address_dialog.png")));
}
