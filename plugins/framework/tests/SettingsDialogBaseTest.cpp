// The rules every settings dialog inherits: the block is written only on an accepted OK, the
// result word says how the dialog ended, and a refused block keeps its result word on close.
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"
#include "plugins/framework/export/DialogResult.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The smallest concrete dialog on the base class. Its store hook writes word 0 only when it
// accepts, so a test reads from dwSettings[0] whether a store went through: 0 before, 0x1234
// after.
class ProbeDialog : public PluginSettingsDialog
{
public:
    explicit ProbeDialog(_PLUGINCFG *cfg) : PluginSettingsDialog(cfg)
    {
        auto *layout = new QVBoxLayout(this);
        AddButtonRow(layout, "Default", "OK", "Cancel");
    }
    void OnDefault() override { ++defaults; }
    // Call this before closing; the close must then leave iDlgResult as it stands.
    void Refuse() { LeaveResultWordOnClose(); }

    bool storeResult = true;
    int defaults = 0;

protected:
    // The return value decides what OK does: false keeps the dialog open and the result word
    // unchanged, true closes it with kDlgResultOk.
    bool StoreSettings(_PLUGINCFG *cfg) override
    {
        if (storeResult)
            cfg->dwSettings[0] = 0x1234;
        return storeResult;
    }
};

} // namespace

TEST(SettingsDialogBase, ButtonsStoreOnlyOnAcceptedOk)
{
    auto cfg = FreshBlock();
    // A seed value that shows the result word is untouched: it must still read 7 after the refused
    // OK.
    cfg->iDlgResult = 7;
    ProbeDialog dialog(cfg.get());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.defaults, 1);
    EXPECT_EQ(cfg->dwSettings[0], 0u);

    // A dialog that refuses its controls stays open and leaves the block alone.
    dialog.storeResult = false;
    // The dialog has to be shown first, since the visibility checks tell a refusal from a close.
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cfg->iDlgResult, 7);
    EXPECT_EQ(cfg->dwSettings[0], 0u);

    // The same dialog and block go on, so an earlier refusal must not prevent a later OK from
    // storing.
    dialog.storeResult = true;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cfg->iDlgResult, kDlgResultOk);
    EXPECT_EQ(cfg->dwSettings[0], 0x1234u);
}

TEST(SettingsDialogBase, CancelAndCloseLeaveTwoUnlessTheBlockWasRefused)
{
    auto cfg = FreshBlock();
    {
        ProbeDialog dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->iDlgResult, kDlgResultCancel);
    }
    // Cleared between the dialogs, or the value left by the previous one would satisfy the next
    // check.
    cfg->iDlgResult = 0;
    {
        ProbeDialog dialog(cfg.get());
        dialog.show();
        dialog.close();
        EXPECT_EQ(cfg->iDlgResult, kDlgResultCancel);
    }
    cfg->iDlgResult = 0;
    {
        ProbeDialog dialog(cfg.get());
        // The only difference from the dialog before it, so the 0 that survives the close comes
        // from this call.
        dialog.Refuse();
        dialog.show();
        dialog.close();
        EXPECT_EQ(cfg->iDlgResult, 0);
    }
    EXPECT_EQ(cfg->dwSettings[0], 0u);
}

TEST(DecodeRangeBox, StoredIndexesPastTheLastChoiceSelectTheLast)
{
    DecodeRangeBox box;
    ASSERT_EQ(box.From()->count(), 7);
    EXPECT_EQ(box.From()->itemText(0), "Buffer Head");
    EXPECT_EQ(box.To()->itemText(0), "Buffer Tail");
    // With seven choices the last index is 6: 2 is taken as given, while 15 is cut to 6.
    box.SetIndexes(2, 15);
    EXPECT_EQ(box.FromIndex(), 2u);
    EXPECT_EQ(box.ToIndex(), 6u);
    // In Qt -1 means no selection; it must read as choice 0, not wrap to a huge unsigned index.
    box.From()->setCurrentIndex(-1);
    EXPECT_EQ(box.FromIndex(), 0u);
}

TEST(ColourPickerGrid, HiddenPickersKeepTheirColours)
{
    ColourPickerGrid grid({"A", "B", "C"}, 2, 2);
    grid.InitItems();
    ASSERT_EQ(grid.Count(), 5);
    // Child widgets report themselves visible only once their parent is shown, so this precedes
    // the checks.
    grid.show();
    EXPECT_TRUE(grid.Picker(2)->isVisible());
    EXPECT_FALSE(grid.Picker(3)->isVisible());
    // Picker 4 lies beyond the three captions, yet it must store and return its colour.
    grid.SetIndex(4, 9);
    EXPECT_EQ(grid.Index(4), 9);
    grid.Picker(0)->setCurrentIndex(-1);
    EXPECT_EQ(grid.Index(0), 0);
}
