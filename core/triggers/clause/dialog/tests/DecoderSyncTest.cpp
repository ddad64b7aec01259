// Taking a decoder's settings over into a trigger: the label table searched for decode labels
// running the decoder, the chooser shown only when there is a choice.
#include "DialogDriver.h"
#include "FakeLabelTable.h"
#include "TestTriggerDialog.h"

#include "core/triggers/clause/dialog/GetDecoderSettingDlg.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace jx::triggers;

namespace {

// The kind of a label that runs no decoder. The tests pair it with an empty decoder name, or name
// the label after a decoder to show that the label's own name does not count.
constexpr int kPlain = 0;
constexpr int kDecode = WaveformLabelTable::kDecodeLabel;

class DecoderSync : public ::testing::Test
{
protected:
    // The order matters: the dialog is built on the finished record and is given the label table
    // before a test asks it for a decoder.
    void SetUp() override
    {
        record = FreshRecord(100000000);
        dialog = std::make_unique<Test_Trigger>(&record);
        dialog->SetDecoderSource(&labels);
        // A recognisable pattern, so that Untouched() can tell a block left alone from one that
        // was cleared or filled.
        std::memset(&out, 0xEE, sizeof out);
    }
    // Compares every byte with a second block of the same pattern, padding included, so even a
    // cleared block counts as touched.
    bool Untouched() const
    {
        _PLUGINCFG fill;
        std::memset(&fill, 0xEE, sizeof fill);
        return std::memcmp(&fill, &out, sizeof out) == 0;
    }

    // Declared before the dialog, so it is destroyed after it. The dialog is given plain pointers
    // to this table and to the record.
    FakeLabelTable labels;
    ClauseTrigRecord record;
    std::unique_ptr<Test_Trigger> dialog;
    ScriptedModalDialogs modal;
    _PLUGINCFG out;
};

TEST_F(DecoderSync, NoMatchingDecodeLabelGivesFalse)
{
    labels.labels = {{"MMC", kPlain, "", false, 1}, {"D0", kDecode, "SDIO/SD3.0", true, 2}};
    EXPECT_FALSE(dialog->SyncFromDecoder(QStringLiteral("MMC"), &out));
    EXPECT_FALSE(dialog->HasDecoder(QStringLiteral("MMC")));
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    EXPECT_TRUE(Untouched());

    // This dialog gets no SetDecoderSource call, so it has no table to search.
    Test_Trigger unsourced(&record);
    EXPECT_FALSE(unsourced.SyncFromDecoder(QStringLiteral("SDIO/SD3.0"), &out)) << "no waveform view";
}

TEST_F(DecoderSync, OneLabelGivesItsBlockWithoutADialog)
{
    // The last value is the marker, which the fake table copies into dwLabelColor. Getting 7 back
    // shows that the block came from D0.
    labels.labels = {{"MMC", kPlain, "", true, 1}, {"D0", kDecode, "MMC", true, 7}};
    EXPECT_TRUE(dialog->HasDecoder(QStringLiteral("MMC")));
    EXPECT_FALSE(dialog->HasDecoder(QStringLiteral("mmc"))) << "names compare with case";
    ASSERT_TRUE(dialog->SyncFromDecoder(QStringLiteral("MMC"), &out));
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    EXPECT_EQ(out.dwSize, kPluginCfgSize);
    EXPECT_EQ(out.dwLabelColor, 7u);
}

TEST_F(DecoderSync, TwoLabelsAreListedAndOkWithoutARowGivesTheFirst)
{
    // Two of the four labels match: the one with marker 3 and the one with marker 4. Marker 2 runs
    // another decoder, and marker 1 is a plain label that shares the name D1.
    labels.labels = {{"D1", kPlain, "", true, 1},
                     {"Other", kDecode, "SDIO/SD3.0", true, 2},
                     {"D1", kDecode, "MMC", true, 3},
                     {"D2", kDecode, "MMC", true, 4}};
    QStringList listed;
    // Must be set before SyncFromDecoder, because the chooser opens and closes inside that call.
    modal.actOnNextDialog([&](QDialog &shown) {
        const auto *table = shown.findChild<QTableView *>(QStringLiteral("tbLabelSel"));
        for (int r = 0; r < table->model()->rowCount(); ++r)
            listed << table->model()->index(r, 0).data().toString() + QLatin1Char('/')
                          + table->model()->index(r, 1).data().toString();
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Label Name"));
        EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Decode"));
        // No row is current when OK is clicked, so the result has to fall back to the first listed
        // label, marker 3.
        EXPECT_FALSE(table->currentIndex().isValid());
        shown.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
    ASSERT_TRUE(dialog->SyncFromDecoder(QStringLiteral("MMC"), &out));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("D1/MMC"), QStringLiteral("D2/MMC")}));
    ASSERT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_EQ(modal.shownDialogs().front().title, QStringLiteral("Synchronize Settings From Decoder"));
    EXPECT_EQ(out.dwLabelColor, 3u) << "the decode label, never the plain label of the same name";
}

TEST_F(DecoderSync, ChosenRowGivesThatLabelAndCancelGivesFalse)
{
    // The plain label between the two matches makes row numbers and table indexes differ. Row 1 is
    // table index 2, marker 4; using the row as an index would give marker 9.
    labels.labels = {{"D1", kDecode, "MMC", true, 3}, {"D2", kPlain, "", true, 9}, {"D2", kDecode, "MMC", true, 4}};
    modal.actOnNextDialog([](QDialog &shown) {
        auto *table = shown.findChild<QTableView *>(QStringLiteral("tbLabelSel"));
        table->setCurrentIndex(table->model()->index(1, 0));
        shown.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
    ASSERT_TRUE(dialog->SyncFromDecoder(QStringLiteral("MMC"), &out));
    EXPECT_EQ(out.dwLabelColor, 4u);

    // The first half filled the block, so the pattern is needed again before the cancelled run can
    // be checked.
    std::memset(&out, 0xEE, sizeof out);
    modal.actOnNextDialog([](QDialog &shown) { shown.findChild<QPushButton *>(QStringLiteral("bnCancel"))->click(); });
    EXPECT_FALSE(dialog->SyncFromDecoder(QStringLiteral("MMC"), &out));
    EXPECT_TRUE(Untouched());
}

TEST_F(DecoderSync, LabelWithoutADecoderInstanceGivesFalse)
{
    labels.labels = {{"D1", kDecode, "MMC", false, 3}};
    EXPECT_FALSE(dialog->SyncFromDecoder(QStringLiteral("MMC"), &out));
    EXPECT_TRUE(Untouched());
    // The fake clears the block even for a label without an instance, so the refusal has to come
    // before GetDecodeSetting is called.
    EXPECT_EQ(labels.settingsCopies, 0);
}

TEST_F(DecoderSync, ChooserLooksRightWithTwoLabels)
{
    labels.labels = {{"SD bus", kDecode, "SDIO/SD3.0", true, 3}, {"Card 2", kDecode, "SDIO/SD3.0", true, 4}};
    GetDecoderSettingDlg chooser(QStringLiteral("SDIO/SD3.0"), &labels);
    // Shown without a modal loop, so no scripted action is needed to close it.
    chooser.show();
    EXPECT_EQ(chooser.size(), QSize(400, 300));
    EXPECT_EQ(chooser.font().family(), QStringLiteral("Arial"));
    // The picture is saved only when the variable names a folder, which must already exist.
    const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
    if (!folder.isEmpty())
        chooser.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/GetDecoderSettingDlg.png"));
}

} // namespace
