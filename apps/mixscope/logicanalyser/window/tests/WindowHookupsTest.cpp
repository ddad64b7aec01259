// What the window wires between its toolbar, its capture controller and its waveform area: the
// memory button opens the capture configuration dialog and an accepted one updates the summary
// picture; the cursor buttons add and delete the view's cursors; the zoom strip shows what the
// view renders for it.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/trigdialogs/TrigDialogRegistry.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/QuickSetConfirmDialog.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/records/capture/LaQuickEnvSetting.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "common/plugin/PluginContract.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/tests/ShippedDecodersFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

class WindowHookups : public ::testing::Test
{
protected:
    void TearDown() override
    {
        owned.reset();
        RuntimeLibraryLoader::unload();
    }
    // A window without device starts without labels: the first four channels get theirs.
    void AddChannelLabels()
    {
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(window.Waveform()->onAddDefaultLabel(false));
    }
    QStringList LabelNames()
    {
        QStringList out;
        for (int i = 0; i < window.Waveform()->LabelCount(); ++i)
            out << QString::fromUtf8(window.Waveform()->LabelTable()[i].szName);
        return out;
    }
    int ShownCursors()
    {
        int n = 0;
        for (uint8_t shown : window.Waveform()->CursorInfo().fShow)
            n += shown != 0;
        return n;
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> owned = std::make_unique<LaSubWindow>(&host);
    LaSubWindow &window = *owned;
};

} // namespace

TEST_F(WindowHookups, TheMemoryButtonRunsTheConfigurationDialog)
{
    QSignalSpy picture(window.Capture(), &ZUV_LaCapture::sig_UpdateCaptureInfoPic);
    dialogs.rejectNextDialog();
    emit window.ToolBar()->sig_bnLaMemory_clicked(&window);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "ZuvConfigDlg");
    EXPECT_EQ(picture.count(), 0) << "a cancelled dialog changes nothing";
    dialogs.acceptNextDialog();
    emit window.ToolBar()->sig_bnLaMemory_clicked(&window);
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(picture.count(), 1);
    // Without a widget the record is applied again without a dialog.
    window.Capture()->onMemoryChanged(nullptr);
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(picture.count(), 2);
}

// The toolbar's trigger-type list and the view's trigger setting both open the type's dialog
// through the controller.
TEST_F(WindowHookups, TriggerTypeChoicesOpenTheTypesDialog)
{
    RegisterChannelTrigDialogs();
    dialogs.rejectNextDialog();
    emit window.ToolBar()->sig_TrigTypeSelected(2); // single level
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "LaTrigSingle");
    dialogs.rejectNextDialog();
    emit window.Waveform()->sig_OpenTrigSettingDlg(2);
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
    ClearTrigDialogs();
}

// The width dialog's label list, the single-level dialog's Label tab and the cursor panel's
// "By Edge" channel list hold the waveform area's labels.
TEST_F(WindowHookups, TheChannelTriggerDialogsOfferTheViewsLabels)
{
    RegisterChannelTrigDialogs();
    AddChannelLabels();
    const QStringList names = LabelNames();
    ASSERT_EQ(names.size(), 4);
    QStringList widthList, singleList;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QComboBox *>(QStringLiteral("cbChLabelSel"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            widthList << list->itemText(i);
    });
    emit window.ToolBar()->sig_TrigTypeSelected(5); // width
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *table = d.findChild<QTableView *>(QStringLiteral("tbLabelSetting"));
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->model(), nullptr);
        for (int r = 0; r < table->model()->rowCount(); ++r)
            singleList << table->model()->index(r, 0).data().toString();
    });
    emit window.ToolBar()->sig_TrigTypeSelected(2); // single level
    ASSERT_EQ(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(widthList, names);
    EXPECT_EQ(singleList, names);
    ClearTrigDialogs();
}

// The capture controller reads the view's labels through the window (the series' analog channels
// take the scales their labels ask): the same records, in the view's order.
TEST_F(WindowHookups, TheControllerSeesTheViewsLabels)
{
    LaCaptureWindow &asController = window;
    EXPECT_TRUE(asController.ChannelLabels().isEmpty());
    AddChannelLabels();
    const QList<const CHINFO *> labels = asController.ChannelLabels();
    ASSERT_EQ(labels.size(), window.Waveform()->LabelCount());
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], window.Waveform()->LabelTable() + i) << i;
}

TEST_F(WindowHookups, TheCursorPanelsEdgeListFollowsTheViewsLabels)
{
    QWidget *panel = window.ToolBar()->findChild<QWidget *>(QStringLiteral("LaCursorMove"));
    ASSERT_NE(panel, nullptr);
    auto *channels = panel->findChild<QComboBox *>(QStringLiteral("cbChannel"));
    ASSERT_NE(channels, nullptr);
    AddChannelLabels();
    WaveformArea *view = window.Waveform();
    auto channelItems = [&] {
        QStringList out;
        for (int i = 0; i < channels->count(); ++i)
            out << channels->itemText(i) + QStringLiteral("=") + channels->itemData(i).toString();
        return out;
    };
    QStringList expected;
    for (int i = 0; i < view->LabelCount(); ++i) {
        const CHINFO &l = view->LabelTable()[i];
        for (int c = 0; c < l.iChCount; ++c)
            expected << QString::fromUtf8(l.szName) + "(" + view->GetChannelName(l.Channel(c)) + ")=" +
                            QString::number(l.Channel(c));
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(channelItems(), expected);
    EXPECT_TRUE(panel->isEnabledTo(window.ToolBar())); // the tool bar itself waits for the first status tick
    // A label added later is offered too: the panel follows the view's label changes.
    const int before = channels->count();
    ASSERT_TRUE(view->onAddDefaultParallelBus(false));
    EXPECT_EQ(channels->count(), before + 8);
}

TEST_F(WindowHookups, TheCursorButtonsReachTheView)
{
    const int before = ShownCursors();
    emit window.ToolBar()->sigAddCursor_clicked();
    EXPECT_EQ(ShownCursors(), before + 1);
    emit window.ToolBar()->sigDelCursor_clicked(before);
    EXPECT_EQ(ShownCursors(), before);
}

TEST_F(WindowHookups, TheZoomStripShowsWhatTheViewRenders)
{
    window.resize(900, 600);
    window.show();
    QLabel *strip = window.Form()->lbZoomWfm;
    window.onUpdateZoomWindow(0);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->height(), window.Waveform()->GetZoomWindowHeight(0));
    EXPECT_EQ(window.ZoomSelection(), 0);
    window.onUpdateZoomWindow(-1);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(window.ZoomSelection(), -1);
}

namespace {

// The quick environment through the toolbar's list: the confirm dialog, then the capture
// settings and the labels, over the shipped plug-ins.
class QuickEnvWindow : public ShippedDecodersTest
{
protected:
    void SetUp() override
    {
        ShippedDecodersTest::SetUp();
        ScanShippedDecoders();
        if (HasFatalFailure())
            return;
        RegisterDecodeRows();
        window = std::make_unique<LaSubWindow>(&host);
    }
    void TearDown() override
    {
        window.reset();
        SetWaveformDecodeRows({});
        RuntimeLibraryLoader::unload();
        ShippedDecodersTest::TearDown();
    }
    // Answers the confirm dialog with OK as it opens (every differing row on the proposal).
    void ConfirmWithOk()
    {
        dialogs.actOnNextDialog([](QDialog &d) {
            ASSERT_TRUE(d.inherits("QuickSetConfirmDialog"));
            d.findChild<QPushButton *>("bnOK")->click();
        });
    }
    QStringList Names() const
    {
        QStringList out;
        for (int i = 0; i < window->Waveform()->LabelCount(); ++i)
            out << QString::fromUtf8(window->Waveform()->LabelTable()[i].szName);
        return out;
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> window;
};

TEST_F(QuickEnvWindow, CancelledConfirmChangesNothing)
{
    LaCaptureConfig before;
    window->Capture()->FillCaptureConfig(&before);
    const QStringList labels = Names();
    dialogs.rejectNextDialog();
    emit window->ToolBar()->sig_QuickEnvSelectLA(QStringLiteral("I2C"));
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    LaCaptureConfig after;
    window->Capture()->FillCaptureConfig(&after);
    EXPECT_EQ(after.i64SampleRate, before.i64SampleRate);
    EXPECT_EQ(after.i64Threshold_uv[0], before.i64Threshold_uv[0]);
    EXPECT_EQ(Names(), labels);
}

TEST_F(QuickEnvWindow, DecoderQuickSetTakesRateThresholdsAndLabels)
{
    DECODE_QUICKSET quick;
    std::memset(&quick, 0, sizeof quick);
    ASSERT_TRUE(GetDecodeQuickSet(QStringLiteral("I2C"), &quick));
    ConfirmWithOk();
    emit window->ToolBar()->sig_QuickEnvSelectLA(QStringLiteral("I2C"));
    LaCaptureConfig after;
    window->Capture()->FillCaptureConfig(&after);
    for (int g = 0; g < 16; ++g)
        EXPECT_EQ(after.i64Threshold_uv[g], int64_t(quick.dwThreshold) * 1000) << g;
    if (quick.u64SampleRate != 0) {
        EXPECT_EQ(after.i64SampleRate, int64_t(quick.u64SampleRate));
    }
    EXPECT_EQ(after.iLASel & ((1u << quick.dwChannels) - 1), (1u << quick.dwChannels) - 1);
    // The proposal replaces the labels and, at a rate this low, records the analog inputs too:
    // the decoder's label, then an analog label per input (it names no rails).
    WaveformArea *view = window->Waveform();
    ASSERT_EQ(quick.iRailCount, 0);
    ASSERT_EQ(view->LabelCount(), 1 + int(quick.dwChannels));
    EXPECT_EQ(view->LabelTable()[0].iType, kLabelDecode);
    EXPECT_NE(view->DecodeHandler(0), nullptr);
    for (uint32_t c = 0; c < quick.dwChannels; ++c)
        EXPECT_EQ(view->LabelTable()[1 + c].Channel(0), int32_t(8192 + c));
    EXPECT_EQ(after.iDsoSel, (1u << quick.dwChannels) - 1);
}

TEST_F(QuickEnvWindow, ProtocolAnalyserKindLeavesTheDefaultChannelsAndAnalogLabels)
{
    ConfirmWithOk();
    emit window->ToolBar()->sig_QuickEnvSelectQNP(0, 0);
    EXPECT_EQ(Names(), (QStringList{"CH-00", "CH-01", "CH-02", "CH-03", "DSO CH0", "DSO CH1", "DSO CH2", "DSO CH3"}));
    LaCaptureConfig after;
    window->Capture()->FillCaptureConfig(&after);
    EXPECT_EQ(after.i64SampleRate, 200000000);
    EXPECT_EQ(after.i64Threshold_uv[3], 1600000);
}

} // namespace

namespace {

TEST_F(QuickEnvWindow, TheConfirmedTriggerTypeBecomesTheEnginesOnlyWhenChosen)
{
    const struct
    {
        bool keepCurrent;
        uint32_t type;
    } kRows[] = {{false, 2}, {true, 0}};
    for (const auto &r : kRows) {
        window->Capture()->on_TriggerSetting(0);
        ASSERT_EQ(window->Capture()->CurrentTrigger().trigType, 0u);
        dialogs.actOnNextDialog([&](QDialog &d) {
            auto &confirm = static_cast<QuickSetConfirmDialog &>(d);
            if (r.keepCurrent)
                confirm.CurrentButtons().at(0)->click(); // the trigger row
            d.findChild<QPushButton *>("bnOK")->click();
        });
        emit window->ToolBar()->sig_QuickEnvSelectQNP(0, 0);
        EXPECT_EQ(window->Capture()->CurrentTrigger().trigType, r.type) << r.keepCurrent;
    }
}

} // namespace

namespace {

// Only the threshold row on the proposal: the engine keeps its rate and takes the thresholds.
TEST_F(QuickEnvWindow, ConfirmingOnlyTheThresholdsKeepsTheCurrentRate)
{
    LaQuickEnvSetting current;
    current.i64SampleRate = 50000000;
    std::fill(std::begin(current.i64Threshold), std::end(current.i64Threshold), 3300);
    window->Capture()->ApplyQuickEnv(current);
    LaCaptureConfig before;
    window->Capture()->FillCaptureConfig(&before);
    ASSERT_EQ(before.i64SampleRate, 50000000);
    ASSERT_EQ(before.i64Threshold_uv[0], 3300000);
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &confirm = static_cast<QuickSetConfirmDialog &>(d);
        confirm.CurrentButtons().at(0)->click(); // trigger
        confirm.CurrentButtons().at(1)->click(); // sample rate
        d.findChild<QPushButton *>("bnOK")->click();
    });
    emit window->ToolBar()->sig_QuickEnvSelectQNP(0, 0);
    LaCaptureConfig after;
    window->Capture()->FillCaptureConfig(&after);
    EXPECT_EQ(after.i64SampleRate, 50000000);
    for (int g = 0; g < 16; ++g)
        EXPECT_EQ(after.i64Threshold_uv[g], 1600000) << g;
}

} // namespace
