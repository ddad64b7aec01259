// The label operations around buses, scope scales, decode labels and the settings pop-up, and
// the places where the decode rows plug into the view (a recording stand-in registers them).
#include "ViewFixture.h"

#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/widgets/panels/LaChannelSetting.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"
#include "testing/ScriptedModalDialogs.h"
#include "core/decode/LaDecodeHandler.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace jx::waveform;

// Each test builds a view with MakeView, fills its label table through Add and AddDecodeLabel,
// calls one of the view's label operations and then reads the result back from the table, the
// label widgets, recorded signals or scripted dialogs. Labels are addressed by table index, which
// shifts when labels are added, merged, split or deleted, so the expected indexes follow from the
// order of the steps in a test.
class LabelOperations : public ViewTest
{
protected:
    void TearDown() override
    {
        // The registered rows may hold lambdas that capture a test's locals by reference, and
        // those locals are gone once the test body returns. Clearing the hooks before the base
        // teardown keeps them from being called there.
        SetWaveformDecodeRows({});
        ViewTest::TearDown();
    }

    QString Name(int i) { return QString::fromUtf8(m_view->LabelTable()[i].szName); }
    // Returns a copy, so the result stays usable after an operation changes the table it was read
    // from.
    std::vector<int32_t> Channels(int i)
    {
        const CHINFO &l = m_view->LabelTable()[i];
        return std::vector<int32_t>(l.piChannel, l.piChannel + l.iChCount);
    }
    bool Selected(int i) { return m_view->LabelWidget(i)->m_fSelected; }

    void Add(const char *name, int kind, std::vector<int32_t> channels, int64_t voltDiv = 0)
    {
        AddRowLabel(name, kind, std::move(channels), 0, voltDiv);
    }

    // A decode label on channel 0 whose handler reads the given capture channels.
    LaDecodeHandler *AddDecodeLabel(const char *name, std::vector<int32_t> inputs)
    {
        CHINFO l;
        std::strncpy(l.szName, name, 31);
        std::strcpy(l.szDecodeName, "I2C");
        l.iType = kLabelDecode;
        l.iDecodeIndex = 0;
        // The label's own channel is 0 while the handler's map holds the given inputs. That
        // difference lets a test tell which of the two lists the view used, as long as 0 is not
        // among the inputs.
        const int32_t zero = 0;
        l.SetChannels(&zero, 1);
        // The row painting test depends on this height: a collapsed row of 45 reaches the painter
        // as 43.
        l.iHeight = 45;
        EXPECT_TRUE(m_view->onAddLabel(&l));
        auto *handler = new LaDecodeHandler;
        handler->Settings().dwInputCount = uint32_t(inputs.size());
        // The copy has no bounds check, so a caller must pass no more inputs than iChannelMap can
        // hold.
        std::copy(inputs.begin(), inputs.end(), handler->Settings().iChannelMap);
        // The new label is the last in the table, hence the index. From here the handler belongs
        // to the view, which deletes it with the label, so a test may read the returned pointer
        // but must not delete it.
        m_view->SetDecodeHandler(m_view->LabelCount() - 1, handler);
        return handler;
    }
};

TEST_F(LabelOperations, ParallelBusTakesEightChannelsAfterTheLastAndWraps)
{
    MakeView(16);
    ASSERT_TRUE(m_view->onAddDefaultParallelBus());
    // The name gives the last channel first: channels 0 to 7 become [7:0].
    EXPECT_EQ(Name(0), "Bus_[7:0]");
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(m_view->LabelTable()[0].iType, kLabelGroup);
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(m_view->LabelWidget(0)->m_fExpandable);
    EXPECT_EQ(m_view->SelectedLabel(), 0);
    Add("CH-12", kLabelSignal, {12});
    // The add menu's entry does the same; channels past the last wrap to 0.
    QAction *entry = nullptr;
    // The entry is found by its action data, so the lookup does not depend on the menu text.
    for (QAction *a : m_view->AddMenu()->actions())
        if (a->data() == QVariant(20480))
            entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_EQ(m_view->LabelCount(), 3);
    // The bus starts one past the last label's channel 12 and counts modulo the 16 channels: 13,
    // 14, 15, then 0 to 4. The name again runs from last to first, so here the first number is the
    // smaller one.
    EXPECT_EQ(Name(2), "Bus_[4:13]");
    EXPECT_EQ(Channels(2), (std::vector<int32_t>{13, 14, 15, 0, 1, 2, 3, 4}));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(2));
    // Without focus no label is selected, but the focus label is still the new one.
    ASSERT_TRUE(m_view->onAddDefaultParallelBus(false));
    for (int i = 0; i < m_view->LabelCount(); ++i)
        EXPECT_FALSE(Selected(i));
    EXPECT_EQ(m_view->SelectedLabel(), 3);
}

TEST_F(LabelOperations, AnalogScaleStepsAlongTheTable)
{
    MakeView(16);
    Add("CH-00", kLabelSignal, {0});
    // A positive step goes to a smaller scale, a negative one to a larger: 20000 by -3 passes
    // 50000 and 100000 and ends at 200000. Both ends hold (1000 and 5000000000 stay), 3000 is not
    // in the table and stays too, and 0 steps as if it were 1000000.
    const struct {
        int64_t before;
        int steps;
        int64_t after;
    } cases[] = {{1000000, 1, 500000},       {1000000, -1, 2000000}, {1000, 1, 1000},
                 {5000000000, -1, 5000000000}, {3000, 1, 3000},        {0, 1, 500000},
                 {2000, 1, 1000},             {20000, -3, 200000}};
    for (const auto &c : cases) {
        // Labels pile up over the cases, so the one under test is the last. 0x2000 is 8192, the
        // number of analog channel 0.
        Add("DSO CH0", kLabelScope, {0x2000}, c.before);
        const int i = m_view->LabelCount() - 1;
        m_view->StepAnalogScale(i, c.steps);
        EXPECT_EQ(m_view->LabelTable()[i].i64VoltDiv, c.after) << c.before << " by " << c.steps;
        // The selection is checked just for cases whose scale moved from a set value. There the
        // stepped label must become the focus and the sole selected label.
        if (c.after != c.before && c.before != 0) {
            EXPECT_EQ(m_view->SelectedLabel(), i);
            for (int j = 0; j < m_view->LabelCount(); ++j)
                EXPECT_EQ(Selected(j), j == i);
        }
    }
    // Not a scope label: nothing.
    m_view->LabelTable()[0].i64VoltDiv = 1000000;
    m_view->StepAnalogScale(0, 1);
    EXPECT_EQ(m_view->LabelTable()[0].i64VoltDiv, 1000000);
}

TEST_F(LabelOperations, DecodeLabelsReportTheirDecodersChannels)
{
    MakeView(32);
    QSignalSpy mask(m_view, &WaveformArea::sig_ChannelMaskUpdate_128);
    AddDecodeLabel("BUS_I2C", {4, 5, 6});
    // AddDecodeLabel attaches the handler after the label is in the table, so the mask has to be
    // sent once more for the decoder's inputs to appear in it.
    m_view->NotifyLabelChange();
    ASSERT_FALSE(mask.isEmpty());
    // The decoder's inputs count, not the label's own channel 0.
    EXPECT_EQ(mask.last()[0].toULongLong(), 0b1110000u);
    int32_t n = 0;
    const int32_t *list = m_view->GetLabelChannels(0, n);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::vector<int32_t>(list, list + n), (std::vector<int32_t>{4, 5, 6}));
    // A filtered input marks the label.
    uint8_t filter[16] = {};
    // The filter has one bit per channel in 16 bytes, enough for 128 channels. Bit 5 is the
    // decoder's second input.
    filter[0] = 1u << 5;
    m_view->onUpdateChGlitchFilter(filter, 16, 1);
    EXPECT_TRUE(m_view->LabelWidget(0)->m_fMarked);
    // Bit 0 is the label's own channel, which the decoder does not read. The new mask replaces the
    // old one, so the mark has to go.
    filter[0] = 1u << 0;
    m_view->onUpdateChGlitchFilter(filter, 16, 1);
    EXPECT_FALSE(m_view->LabelWidget(0)->m_fMarked);
}

TEST_F(LabelOperations, DecodeLabelTurnedIntoABusKeepsTheDecodersChannelsAndWithdrawsItsReport)
{
    MakeView(32);
    AddDecodeLabel("BUS_I2C", {4, 5, 6});
    // onLabelUpdate takes a record but no index, so the selection has to say which label it
    // changes.
    m_view->SelectLabels({0});
    QSignalSpy reports(m_view, &WaveformArea::sig_UpdateDecodeReport);
    // The copied record still lists channel 0, so the 4, 5, 6 expected below can come just from
    // the handler and not from the record passed in.
    CHINFO bus(m_view->LabelTable()[0]);
    bus.iType = kLabelGroup;
    m_view->onLabelUpdate(&bus);
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_TRUE(m_view->LabelTable()[0].uiFlags & kChFlagUserDefined);
    EXPECT_EQ(m_view->LabelTable()[0].szDecodeName[0], '\0');
    ASSERT_EQ(reports.count(), 1);
    // A report is identified as label name plus decoder name in brackets. The text must be built
    // from the old record, because the change also clears szDecodeName.
    EXPECT_EQ(reports[0][0].toString(), QStringLiteral("BUS_I2C(I2C)"));
    // The bus backup slot holds the record as applied.
    EXPECT_EQ(m_view->LabelBackup(0)[1].iChCount, 3);
}

TEST_F(LabelOperations, DeletingADecodeLabelDeletesItsHandlerAndWithdrawsTheReport)
{
    MakeView(16);
    Add("CH-00", kLabelSignal, {0});
    LaDecodeHandler *handler = AddDecodeLabel("BUS_I2C", {1, 2});
    // QObject::destroyed is the way to see the deletion, since the handler pointer may not be
    // touched after it.
    QSignalSpy gone(handler, &QObject::destroyed);
    QSignalSpy reports(m_view, &WaveformArea::sig_UpdateDecodeReport);
    m_view->onDelLabel(1);
    EXPECT_EQ(gone.count(), 1);
    // Two reports in a fixed order: first the deleted label's own, then one with an empty name.
    // The staged delete in the next test sends just the second kind.
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports[0][0].toString(), QStringLiteral("BUS_I2C(I2C)"));
    EXPECT_TRUE(reports[1][0].toString().isEmpty());
    // One label is left, so index 1 now lies past the end of the table and has to give null, not a
    // stale pointer.
    EXPECT_EQ(m_view->DecodeHandler(1), nullptr);
    EXPECT_FALSE(m_view->HasDecodeHandlers());
}

TEST_F(LabelOperations, AStagedDeleteLeavesTheHandlerToTheReload)
{
    MakeView(16);
    LaDecodeHandler *handler = AddDecodeLabel("BUS_I2C", {1, 2});
    QSignalSpy gone(handler, &QObject::destroyed);
    QSignalSpy reports(m_view, &WaveformArea::sig_UpdateDecodeReport);
    // With the second argument true the label leaves the table at once, but its handler is only
    // detached: DecodeHandler(0) is already null while the object still lives. ReloadDisplay then
    // deletes it and sends the single report.
    m_view->onDelLabel(0, true);
    EXPECT_EQ(m_view->LabelCount(), 0);
    EXPECT_EQ(gone.count(), 0);
    EXPECT_EQ(m_view->DecodeHandler(0), nullptr);
    m_view->ReloadDisplay(false);
    EXPECT_EQ(gone.count(), 1);
    ASSERT_EQ(reports.count(), 1);
    EXPECT_TRUE(reports[0][0].toString().isEmpty());
}

TEST_F(LabelOperations, DecodeRowsHookInWhereTheyAreRegistered)
{
    // The hooks below write to these locals by reference, so they are valid just while this test
    // body runs. TearDown removes them.
    std::vector<int> runs, painted;
    int stops = 0;
    WaveformDecodeRows rows;
    rows.runDecode = [&](WaveformViewDoor &, int label) { runs.push_back(label); };
    rows.stopDecodes = [&](WaveformViewDoor &) { ++stops; };
    rows.bitPeriod = [](LaDecodeHandler &) { return 0.0; };
    // Label index and height are packed into one number: 1043 is label 1 painted 43 high. The
    // index stays readable as long as heights are below 1000.
    rows.drawDecodeRow = [&](QPainter &, QPainter &, const WaveformScene &, const WaveformWindow &, const CHINFO &,
                             int, int, int, int h, int k) { painted.push_back(k * 1000 + h); };
    SetWaveformDecodeRows(rows);
    SetEnvSettingValue(3, 0); // member rows in the label's colour
    MakeView(16);
    Add("CH-00", kLabelSignal, {0});
    AddDecodeLabel("BUS_I2C", {1, 2});
    for (int k = 0; k < 50; ++k)
        Append(T(k * 20), uint16_t(k * 3));
    m_view->GetCaptureLists()->PrepareForRead();

    // A stop decodes every label; a clear stops the decodes.
    m_view->onStopCapture();
    // -1 stands for all labels, where an index of 0 or more names one, as the last part of this
    // test shows.
    EXPECT_EQ(runs, std::vector<int>{-1});
    m_view->onClearWaveform();
    EXPECT_EQ(stops, 1);
    // The clear also removed the samples, so the same ones go in again to give the frames below
    // something to draw.
    for (int k = 0; k < 50; ++k)
        Append(T(k * 20), uint16_t(k * 3));
    m_view->GetCaptureLists()->PrepareForRead();

    // The frame paints the decode row through the registered painter: the whole row when
    // collapsed, the top part when expanded over its two inputs (s = 41 / 3, t = 43 - 2 s - 2).
    Grab(QStringLiteral("waveform_decode_collapsed"));
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), 1000 + 43);
    // The flag is set straight in the table, and the next Grab has to pick it up from there.
    m_view->LabelTable()[1].uiFlags |= kChFlagExpanded;
    const QImage expanded = Grab(QStringLiteral("waveform_decode_expanded"));
    // With integer division s = 41 / 3 = 13, so the top part is 43 - 26 - 2 = 15 high and the
    // painter records 1015.
    EXPECT_EQ(painted.back(), 1000 + 43 - 2 * 13 - 2);
    // Its inputs are channel rows below the top part: channel 1 (bit 1 of k * 3) toggles.
    const QRect wf = m_view->WaveformRect();
    // 46 leads past label 0 to the decode label's drawing, 15 past its top part and 2 past the
    // gap, so the first input row starts 63 pixels below the top of the waveform.
    const int inputTop = wf.top() + 46 + 15 + 2;
    int coloured = 0;
    // The scan covers 900 by 13 pixels of that row and counts exact matches with the label's
    // colour. The bound of 100 proves that a trace is there without fixing its exact pixels.
    for (int x = wf.left(); x < wf.left() + 900; ++x)
        for (int y = inputTop; y < inputTop + 13; ++y)
            coloured += expanded.pixelColor(x, y) == PaletteColour(0) ? 1 : 0;
    EXPECT_GT(coloured, 100);

    // A channel label made a decode label binds and starts its decoder.
    runs.clear();
    QSignalSpy decodeUpdates(m_view, &WaveformArea::sig_DecodeLabelUpdate);
    m_view->SelectLabels({0});
    CHINFO decode(m_view->LabelTable()[0]);
    decode.iType = kLabelDecode;
    decode.iDecodeIndex = 0;
    m_view->onLabelUpdate(&decode);
    EXPECT_EQ(runs, std::vector<int>{0});
    ASSERT_EQ(decodeUpdates.count(), 1);
    EXPECT_FALSE(decodeUpdates[0][0].toBool());
    EXPECT_TRUE(m_view->ApplyLabelChannels());
}

TEST_F(LabelOperations, SettingsPopUpOpensBesideTheFocusLabel)
{
    MakeView(16);
    m_view->SetInfoColumns(false, false, false, false);
    m_window->show();
    // The second default label becomes the focus label, which is why the pop-up is expected at the
    // height of label widget 1.
    m_view->onAddDefaultLabel();
    m_view->onAddDefaultLabel();
    CHINFO record(m_view->LabelTable()[1]);
    m_view->ShowLabelSetting(&record, 1, m_view->LabelBackup(1), false);
    auto popups = m_view->findChildren<LaChannelSetting *>();
    ASSERT_EQ(popups.size(), 1);
    // The pop-up sits 5 pixels right of the waveform's left edge, level with the top of the
    // label's widget. The widget's y is relative to the label area, so the area's top is added
    // before mapping to the screen.
    const QPoint expected =
        m_view->mapToGlobal(QPoint(m_view->WaveformRect().left() + 5,
                                   m_view->LabelAreaRect().top() + m_view->LabelWidget(1)->y()));
    EXPECT_EQ(popups[0]->pos(), expected);
    // An edit in the pop-up reaches the label.
    QSignalSpy closed(m_view, &WaveformArea::sig_CloseChSetting);
    CHINFO renamed(popups[0]->ChInfo());
    std::strcpy(renamed.szName, "SDA");
    // Emitting the pop-up's own signal takes the place of typing, and tests the connection from
    // the pop-up to the label.
    emit popups[0]->sig_OnChInfoChanged(&renamed);
    EXPECT_EQ(Name(1), "SDA");
    // A second pop-up closes the first; with apply the record is applied at once.
    m_view->ShowLabelSetting(&record, 1, m_view->LabelBackup(1), false);
    EXPECT_EQ(closed.count(), 1);
    std::strcpy(record.szName, "SCL");
    // No backup is passed here, since the record goes straight into the label.
    m_view->ShowLabelSetting(&record, 1, nullptr, true);
    EXPECT_EQ(Name(1), "SCL");
    // Two records, or no focus label: nothing.
    m_view->ShowLabelSetting(&record, 2, nullptr, true);
    // Option 2 removes all labels, which also leaves no focus label for the next call.
    m_view->onDelLabelOptionClicked(2);
    m_view->ShowLabelSetting(&record, 1, nullptr, true);
    EXPECT_EQ(m_view->LabelCount(), 0);
}

TEST_F(LabelOperations, NoSettingsPopUpInAProtocolAnalyserView)
{
    MakeView(128, true);
    m_view->onAddSpecifiedLabel(0, QStringLiteral("CH-00"));
    m_view->SelectLabels({0});
    CHINFO record(m_view->LabelTable()[0]);
    std::strcpy(record.szName, "X");
    // Both forms are tried, with apply and without. In this kind of view the first must not rename
    // the label and the second must not open a pop-up.
    m_view->ShowLabelSetting(&record, 1, nullptr, true);
    m_view->ShowLabelSetting(&record, 1, nullptr, false);
    EXPECT_TRUE(m_view->findChildren<LaChannelSetting *>().isEmpty());
    EXPECT_EQ(Name(0), "CH-00");
}

// Clicks the button with this text in the next dialog (the confirmation boxes).
void ClickInNextBox(ScriptedModalDialogs &dialogs, const QString &text)
{
    dialogs.actOnNextDialog([text](QDialog &box) {
        for (QPushButton *b : box.findChildren<QPushButton *>())
            if (b->text() == text)
                b->click();
    });
}

TEST_F(LabelOperations, MergeTakesTheSelectedLabelsIntoTheTargetAfterYes)
{
    ScriptedModalDialogs dialogs;
    MakeView(16);
    Add("CH-00", kLabelSignal, {0});
    Add("X", kLabelSignal, {9});
    Add("B", kLabelGroup, {4, 5, 6, 7});
    // Label 1 is left out on purpose: X must survive the merge with its channel 9 untouched.
    m_view->SelectLabels({0, 2});
    ClickInNextBox(dialogs, QStringLiteral("No"));
    m_view->MergeSelectedLabels(0);
    EXPECT_EQ(m_view->LabelCount(), 3);

    ClickInNextBox(dialogs, QStringLiteral("Yes"));
    m_view->MergeSelectedLabels(0);
    ASSERT_EQ(m_view->LabelCount(), 2);
    EXPECT_EQ(Name(0), "CH-00");
    EXPECT_EQ(m_view->LabelTable()[0].iType, kLabelGroup);
    EXPECT_TRUE(m_view->LabelTable()[0].uiFlags & kChFlagUserDefined);
    // The target's channel comes first, then those of the other selected label in their order. The
    // target keeps its name but turns from a signal into a user-defined bus.
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{0, 4, 5, 6, 7}));
    EXPECT_EQ(Name(1), "X");
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // the confirmations were dialogs, not warnings
}

TEST_F(LabelOperations, MergeIsRefusedWithADecodeLabelAndSkippedWithTheTargetAlone)
{
    ScriptedModalDialogs dialogs;
    MakeView(16);
    Add("A", kLabelSignal, {0});
    AddDecodeLabel("I2C", {1, 2});
    Add("C", kLabelSignal, {3});
    // With the target alone there is nothing to merge, so the call ends without any box.
    m_view->SelectLabels({0});
    m_view->MergeSelectedLabels(0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // One decode label in the selection refuses the whole merge. A and C could be merged but stay
    // as they are, and the question whether to merge is not asked.
    m_view->SelectLabels({0, 1, 2});
    m_view->MergeSelectedLabels(0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Label Merge"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Can't merge Decode or DSO channels"));
    EXPECT_EQ(m_view->LabelCount(), 3);
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{0}));
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}

TEST_F(LabelOperations, DecomposeReplacesABusByItsChannelsInItsPlace)
{
    ScriptedModalDialogs dialogs;
    MakeView(16);
    Add("A", kLabelSignal, {0});
    Add("DATA", kLabelGroup, {8, 9, 10});
    Add("Z", kLabelSignal, {1});
    m_view->DecomposeBusLabel(1);
    // Three labels take the place of one: 3 - 1 + 3 = 5. Z moves from index 2 to 4, and the new
    // labels at 1 to 3 become the selection.
    ASSERT_EQ(m_view->LabelCount(), 5);
    // The suffix is a dash and the channel number in at least two digits, so channel 8 gives -08.
    const char *names[5] = {"A", "DATA-08", "DATA-09", "DATA-10", "Z"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Name(i), names[i]) << i;
    EXPECT_EQ(Channels(2), (std::vector<int32_t>{9}));
    EXPECT_EQ(m_view->LabelTable()[2].iType, kLabelSignal);
    EXPECT_EQ(m_view->LabelTable()[2].uiColor, uint32_t(ChannelColourIndex(9)));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Selected(i), i >= 1 && i <= 3) << i;

    // A 30-byte name keeps its first 28 bytes.
    Add("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", kLabelGroup, {5});
    m_view->DecomposeBusLabel(5);
    // 28 kept bytes and the three of "-05" make 31, the most that a label name takes here. Cutting
    // the base name and not the result keeps the channel number readable.
    EXPECT_EQ(Name(5), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01-05");
    EXPECT_TRUE(dialogs.shown().isEmpty());

    m_view->DecomposeBusLabel(0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Label Decompose"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Can't decompose Channel, Protocol or DSO labels"));
}

TEST_F(LabelOperations, DecomposeNeedsRoomForEveryChannel)
{
    // Splitting a bus of eight adds seven labels. 241 + 7 = 248 still fits, while 242 + 7 = 249 is
    // refused before anything in the table changes.
    const struct {
        int labels;
        int after;
        bool refused;
    } cases[] = {{242, 242, true}, {241, 248, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.labels);
        // A new recorder for each case keeps the warning of the first from being counted in the
        // second.
        ScriptedModalDialogs dialogs;
        MakeView(16);
        m_view->SetLabelBatch(true);
        Add("BUS", kLabelGroup, {0, 1, 2, 3, 4, 5, 6, 7});
        while (m_view->LabelCount() < c.labels)
            Add("L", kLabelSignal, {15});
        // The batch that brackets the bulk adds has to end before the operation under test.
        m_view->SetLabelBatch(false);
        m_view->DecomposeBusLabel(0);
        EXPECT_EQ(m_view->LabelCount(), c.after);
        EXPECT_EQ(dialogs.shown().size(), c.refused ? 1 : 0);
        if (c.refused)
            EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Exceeded maximum Label count!"));
        else
            EXPECT_EQ(Name(0), "BUS-00");
    }
}

TEST_F(LabelOperations, LabelsFollowTheEnabledChannelsOfAMixedSignalCapture)
{
    MakeView(16);
    m_view->SetDeviceChannels(16, 4, true);
    // The first mask is for logic channels, the second for analog ones: 0x0F gives CH-00 to CH-03
    // and 0x03 two scope labels. Their names count from 1 although their channels are 8192 and
    // 8193.
    m_view->onZuvChMaskUpdate(0x0F, 0x03, 1);
    std::vector<QString> names;
    for (int i = 0; i < m_view->LabelCount(); ++i)
        names.push_back(Name(i));
    EXPECT_EQ(names, (std::vector<QString>{"CH-00", "CH-01", "CH-02", "CH-03", "DSO CH1", "DSO CH2"}));
    EXPECT_EQ(Channels(5), (std::vector<int32_t>{8193}));
    EXPECT_EQ(m_view->LabelTable()[4].iType, kLabelScope);
    EXPECT_EQ(m_view->LabelTable()[4].uiColor, 4u);
    EXPECT_EQ(m_view->LabelTable()[5].uiColor, 13u);
    EXPECT_EQ(m_view->LabelTable()[4].iOffset, -20);
    EXPECT_EQ(m_view->LabelTable()[4].iHeight, 2 * DefaultLabelHeight());

    // Switched off: a default name goes, a name the user gave stays.
    std::strcpy(m_view->LabelTable()[2].szName, "MINE");
    // 0x03 switches off channels 2 and 3. CH-03 has its default name and goes, while channel 2 now
    // carries a name of its own and stays.
    m_view->onZuvChMaskUpdate(0x03, 0x03, 1);
    names.clear();
    for (int i = 0; i < m_view->LabelCount(); ++i)
        names.push_back(Name(i));
    EXPECT_EQ(names, (std::vector<QString>{"CH-00", "CH-01", "MINE", "DSO CH1", "DSO CH2"}));

    // -1: logic labels left alone, every missing analog label added (with the names given).
    m_view->onZuvChMaskUpdate(-1, -1, 1, true, {QStringLiteral("VBUS"), QStringLiteral("IBUS")});
    names.clear();
    for (int i = 0; i < m_view->LabelCount(); ++i)
        names.push_back(Name(i));
    EXPECT_EQ(names, (std::vector<QString>{"CH-00", "CH-01", "MINE", "DSO CH1", "DSO CH2", "VBUS", "IBUS"}));
    EXPECT_EQ(Channels(6), (std::vector<int32_t>{8195}));
}

TEST_F(LabelOperations, StackedScopeLabelsAndDeviceScales)
{
    MakeView(16);
    Add("A", kLabelSignal, {0});
    m_view->onDsoStackInfoUpdate(QStringLiteral("SN1"), 3);
    ASSERT_EQ(m_view->LabelCount(), 4);
    // A smaller count removes the surplus: one logic label plus three stacked ones is 4, with two
    // it is 3. Stacked channels are numbered from 4096, apart from the device's own at 8192.
    m_view->onDsoStackInfoUpdate(QStringLiteral("SN1"), 2);
    ASSERT_EQ(m_view->LabelCount(), 3);
    EXPECT_EQ(Name(1), "EXT DSO CH1");
    EXPECT_EQ(Name(2), "EXT DSO CH2");
    EXPECT_EQ(Channels(1), (std::vector<int32_t>{4096}));
    EXPECT_EQ(m_view->LabelTable()[1].uiColor, 4u);
    EXPECT_EQ(m_view->LabelTable()[2].uiColor, 13u);
    EXPECT_EQ(m_view->LabelTable()[2].iHeight, 75);
    // A count of 0 leaves the stacked labels in place.
    m_view->onDsoStackInfoUpdate(QStringLiteral("SN1"), 0);
    EXPECT_EQ(m_view->LabelCount(), 3);

    // Device scales reach analog labels that follow the capture settings, channels 0 to 31.
    Add("DSO CH0", kLabelScope, {8192}, 1000000);
    Add("DSO CH1", kLabelScope, {8193}, 1000000);
    // 8192 + 40 = 8232, an analog channel past the 32 that device scales reach.
    Add("DSO CH40", kLabelScope, {8232}, 1000000);
    m_view->LabelTable()[3].uiFlags |= kChFlagSyncHw;
    m_view->LabelTable()[5].uiFlags |= kChFlagSyncHw;
    LP4W_DSO_CH_CFG cfg = {};
    cfg.dbOffsetDiv[0] = 1.25;
    cfg.i64VoltDiv[0] = 200000;
    // These values would show up in label 4 if the missing flag were ignored.
    cfg.dbOffsetDiv[1] = -3;
    cfg.i64VoltDiv[1] = 5;
    m_view->onZd5tDsoChCfgUpdate(&cfg);
    // 1.25 is stored as 12: ten times the value is 12.5, and the field keeps the whole number.
    EXPECT_EQ(m_view->LabelTable()[3].iOffset, 12);
    EXPECT_EQ(m_view->LabelTable()[3].i64VoltDiv, 200000);
    EXPECT_EQ(m_view->LabelTable()[4].i64VoltDiv, 1000000); // without the flag
    EXPECT_EQ(m_view->LabelTable()[5].i64VoltDiv, 1000000); // channel 40
}

TEST_F(LabelOperations, DefaultAnalogLabelTakesTheNextAnalogChannel)
{
    MakeView(16);
    ASSERT_TRUE(m_view->onAddDefaultZUVLabel());
    Add("A", kLabelSignal, {3});
    ASSERT_TRUE(m_view->onAddDefaultZUVLabel(false));
    EXPECT_EQ(Name(0), "DSO CH0");
    // The next channel follows the last analog label, 8192 + 1. The logic label on channel 3
    // between them plays no part.
    EXPECT_EQ(Name(2), "DSO CH1");
    EXPECT_EQ(Channels(2), (std::vector<int32_t>{8193}));
    EXPECT_EQ(m_view->LabelTable()[2].iType, kLabelScope);
    EXPECT_EQ(m_view->LabelTable()[2].i64VoltDiv, 1000000);
    EXPECT_EQ(m_view->LabelTable()[2].iOffset, 0);
    // The colour is picked by the analog number 1, not by the full channel number 8193.
    EXPECT_EQ(m_view->LabelTable()[2].uiColor, uint32_t(ChannelColourIndex(1)));
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(m_view->SelectedLabel(), 2);
}

TEST_F(LabelOperations, PortMappingMarksTheMappedChannelLabels)
{
    MakeView(16);
    Add("A", kLabelSignal, {3});
    Add("B", kLabelSignal, {5});
    Add("BUS", kLabelGroup, {3, 4});
    // The last argument is the first mapped channel, so TX goes to channel 2 and RX to channel 3.
    // Channel 5 lies outside, and the bus is not marked although it contains channel 3.
    m_view->onUpdateMappingPort(true, {QStringLiteral("TX"), QStringLiteral("RX")}, 2);
    EXPECT_TRUE(m_view->LabelTable()[0].uiFlags & kChFlagMapped);
    EXPECT_FALSE(m_view->LabelTable()[1].uiFlags & kChFlagMapped);
    EXPECT_FALSE(m_view->LabelTable()[2].uiFlags & kChFlagMapped);
    EXPECT_EQ(m_view->GetChannelName(3), QStringLiteral("RX"));
    m_view->onUpdateMappingPort(false, {}, 0);
    EXPECT_FALSE(m_view->LabelTable()[0].uiFlags & kChFlagMapped);
}

TEST_F(LabelOperations, PodBMappingMovesEveryChannelByThirtyTwo)
{
    MakeView(64);
    Add("A", kLabelSignal, {32});
    Add("BUS", kLabelGroup, {33, 34});
    LaDecodeHandler *handler = AddDecodeLabel("I2C", {40, 41});
    // The backup gets a channel of its own, 35, so that the 3 expected later proves the backup was
    // moved itself and not copied from the label. The vector dies at the end of this line, so
    // SetChannels has to copy.
    m_view->LabelBackup(0)[1].SetChannels(std::vector<int32_t>{35}.data(), 1);
    m_view->onUpdatePodBMapping(true, false);
    EXPECT_TRUE(m_view->PodBMapping());
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{0}));
    EXPECT_EQ(Channels(1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(m_view->LabelBackup(0)[1].Channel(0), 3);
    EXPECT_EQ(handler->Settings().iChannelMap[0], 8);
    // Switched on again: nothing moves.
    m_view->onUpdatePodBMapping(true, false);
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{0}));
    m_view->onUpdatePodBMapping(false, false);
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{32}));
    EXPECT_EQ(handler->Settings().iChannelMap[0], 40);
    // A loaded file only records its mapping.
    m_view->onUpdatePodBMapping(true, true);
    // The second argument marks the mapping as coming from a file. The flag is taken over while
    // labels and decoder inputs keep their numbers.
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{32}));
    EXPECT_EQ(handler->Settings().iChannelMap[0], 40);
    EXPECT_TRUE(m_view->PodBMapping());
}

TEST_F(LabelOperations, RegisteredCompositionServesTheMenuAndTheDrop)
{
    ScriptedModalDialogs dialogs;
    MakeView(16);
    RegisterWaveformLabelComposition();
    Add("A", kLabelSignal, {0});
    Add("B", kLabelSignal, {1});
    m_view->SelectLabels({0, 1});
    ClickInNextBox(dialogs, QStringLiteral("Yes"));
    // The two operations are reached through the registered hooks here, not through the view's
    // methods, and must give the same results.
    GetWaveformLabelEdits().mergeSelected(*m_view, 0);
    EXPECT_EQ(Channels(0), (std::vector<int32_t>{0, 1}));
    GetWaveformLabelEdits().decomposeBus(*m_view, 0);
    EXPECT_EQ(Name(0), "A-00");
    EXPECT_EQ(Name(1), "A-01");
    // The hooks outlive the view, and this fixture's own TearDown resets the decode rows but not
    // these, so the test takes them out itself.
    SetWaveformLabelEdits({});
}

} // namespace
