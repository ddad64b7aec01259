// The decode rows control over the shipped plug-ins: labels bound and started together, the
// completions, the report label, suspended labels, the protocol-analyser view, the report
// selection and the outside handler of a customised report.
#include "DecodeRowsFixture.h"

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

#include "core/decode/LaDecodeReport.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

#include <vector>

namespace {

constexpr qint64 kRate = 10000000; // 100 samples a bit at 100 kHz

// Every test follows one order: a view at a rate, then the capture where one is needed, then the
// labels, then BindDefaults where a handler must exist. RunDecode comes last and only starts the
// work; WaitDecodes turns the event loop until no handler is processing and the view counts no
// running decode.
class DecodeRowsControlTest : public DecodeRowsTest
{
protected:
    // A few I2C writes on channels 0 (SCL) and 1 (SDA).
    void LoadI2c()
    {
        // The address is the same in all four writes, but their data differ: 0x10 to 0x13 for the
        // first byte and A5, A4, A7, A6 for the second, so no two records of a run are alike.
        I2cBusGenerator g(0, 1, 50, 100);
        for (int k = 0; k < 4; ++k) {
            g.Start();
            g.Address7(0x50, false);
            g.Byte(uint8_t(0x10 + k));
            g.Byte(uint8_t(0xA5 ^ k));
            g.Stop();
            g.Idle(300);
        }
        // One byte holds one sample, and bits 0 and 1 go to channels 0 and 1. At 10 MHz LoadRaw
        // spaces the samples 1000000000000 / 10000000 = 100000 ps apart, whatever rate the window
        // itself names.
        LoadRaw(g.Raw(), 1, uint64_t(kRate), {0, 1});
    }

    // The order fixes the label indices the tests use: 0 is I2C, 1 is SPI and 2 is UART.
    void ThreeLabels()
    {
        AddDecodeLabel("I2C", "I2C1");
        AddDecodeLabel("SPI", "SPI1");
        AddDecodeLabel("UART(RS232)", "UART1");
    }

    // Collects the second argument of each recorded progress signal; the first one is the fraction
    // done.
    static std::vector<int> Flags(const QSignalSpy &spy)
    {
        std::vector<int> out;
        for (const QList<QVariant> &call : spy)
            out.push_back(call[1].toInt());
        return out;
    }
};

// The input rows of an expanded decode label carry bit-time marks at the samples per bit the
// decoder wrote back: the UART decoder writes them, the I2C decoder does not.
TEST_F(DecodeRowsControlTest, DecodersThatGiveSamplesPerBitGiveTheirInputsABitPeriod)
{
    MakeDecodeView(kRate);
    LoadI2c();
    ThreeLabels();
    BindDefaults();
    m_view->RunDecode(-1);
    ASSERT_TRUE(WaitDecodes());
    const jx::waveform::WaveformScene scene = m_view->MakeScene();
    // The member is a callable that may be unset, so it is asserted before the first call.
    ASSERT_TRUE(scene.decodeBitPeriod);
    EXPECT_EQ(scene.decodeBitPeriod(0), 0.0) << "I2C";
    // Both values are in picoseconds: one sample lasts 1e12 / 1e7 = 100000 ps. Dividing the bit
    // period by that gives back the samples per bit, which must equal the number in the handler's
    // settings block.
    const double samplePeriod = 1e12 / double(kRate), uart = scene.decodeBitPeriod(2);
    EXPECT_GT(uart, samplePeriod);
    EXPECT_DOUBLE_EQ(uart / samplePeriod, double(m_view->DecodeHandler(2)->Settings().dwHostWord252));
}

TEST_F(DecodeRowsControlTest, ThreeLabelsStartedTogetherFinishOneAfterAnother)
{
    MakeDecodeView(kRate);
    LoadI2c();
    ThreeLabels();
    BindDefaults();
    // The spies are attached before the start, because the first toolbar signal is sent inside
    // RunDecode itself.
    QSignalSpy toolbar(m_view, &WaveformArea::sig_SetToolbarDisable);
    QSignalSpy progress(m_view, &WaveformArea::sig_UpdateDecodeProgress);
    QSignalSpy shown(m_view, &WaveformArea::sig_ShowLastSelectedReport);
    QSignalSpy reports(m_view, &WaveformArea::sig_UpdateDecodeReport);
    QSignalSpy labels(m_view, &WaveformArea::sig_LabelUpdate);
    m_view->RunDecode(-1);
    // Checked before the event loop turns again: the toolbar is disabled once for the whole group,
    // not once a label, and all three decodes count as running.
    ASSERT_EQ(toolbar.count(), 1);
    EXPECT_TRUE(toolbar[0][0].toBool());
    EXPECT_EQ(m_view->DecodeRunning(), 3);
    EXPECT_TRUE(DecodeRowsControl::Of(*m_view).ProgressTimer().isActive());
    ASSERT_TRUE(WaitDecodes());

    std::vector<int> finished;
    // Progress comes many times with other flags; flag 6 marks one finished label, so three of
    // them are expected here.
    for (int f : Flags(progress))
        if (f == 6)
            finished.push_back(f);
    EXPECT_EQ(finished.size(), 3u);
    EXPECT_EQ(progress.last()[0].toDouble(), 1.0);
    // The toolbar is released once, after the last decode. The last report and the label update
    // are likewise signalled once for the group, not once per label.
    ASSERT_EQ(toolbar.count(), 2);
    EXPECT_FALSE(toolbar[1][0].toBool());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(labels.count(), 1);
    EXPECT_FALSE(DecodeRowsControl::Of(*m_view).ProgressTimer().isActive());
    // The report label is -1 (any): every completion sends its report, with its handler's model.
    ASSERT_EQ(reports.count(), 3);
    QStringList names;
    for (const QList<QVariant> &r : reports)
        names << r[0].toString();
    // Sorted because the completions may come in any order.
    names.sort();
    EXPECT_EQ(names, (QStringList{"I2C1(I2C)", "SPI1(SPI)", "UART1(UART(RS232))"}));
    // The three decodes run side by side, so they finish in any order: each report carries the
    // model of one of the three handlers, and no handler's twice.
    QSet<QAbstractTableModel *> models, handlers;
    for (const QList<QVariant> &r : reports)
        models.insert(r[1].value<QAbstractTableModel *>());
    // The report is cast to the table model base so that both sets hold the same pointer type.
    // Three distinct handlers' models and exactly three reports mean that equal sets leave no room
    // for a repeat.
    for (int i = 0; i < 3; ++i)
        handlers.insert(static_cast<QAbstractTableModel *>(m_view->DecodeHandler(i)->Report()));
    EXPECT_EQ(models, handlers);
    EXPECT_GT(m_view->DecodeHandler(0)->RecordCount(), 0u);
    EXPECT_EQ(GetDecodeLabelNames(*m_view), (QStringList{"I2C1(I2C)", "SPI1(SPI)", "UART1(UART(RS232))"}));
}

TEST_F(DecodeRowsControlTest, OnlyTheReportLabelSendsItsReport)
{
    // -1 lets every label report, an index such as 2 only that label, and -2 none, although all
    // three labels are decoded in each case.
    const struct {
        int lastReport;
        QStringList expected;
    } cases[] = {
        {-1, {"I2C1(I2C)", "SPI1(SPI)", "UART1(UART(RS232))"}},
        {2, {"UART1(UART(RS232))"}},
        {-2, {}},
    };
    MakeDecodeView(kRate);
    LoadI2c();
    ThreeLabels();
    BindDefaults();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lastReport);
        m_view->SetLastReportLabel(c.lastReport);
        // A fresh spy for each case sees only the reports of its own run, so the cases can share
        // one view and its handlers.
        QSignalSpy reports(m_view, &WaveformArea::sig_UpdateDecodeReport);
        m_view->RunDecode(-1);
        ASSERT_TRUE(WaitDecodes());
        QStringList names;
        for (const QList<QVariant> &r : reports)
            names << r[0].toString();
        names.sort();
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(DecodeRowsControlTest, ASuspendedLabelIsClearedAndNotCounted)
{
    MakeDecodeView(kRate);
    LoadI2c();
    AddDecodeLabel("I2C", "I2C1");
    BindDefaults();
    m_view->RunDecode(-1);
    ASSERT_TRUE(WaitDecodes());
    LaDecodeHandler *h = m_view->DecodeHandler(0);
    // Shows that the first run left data behind; without it the later check that the data are gone
    // would prove nothing.
    ASSERT_TRUE(h->PreCheckDecodeData());

    // The flag is set straight in the label's record, after the handler was bound, so the handler
    // exists and still has to be skipped.
    m_view->LabelTable()[0].uiFlags |= kChFlagSuspendDecode;
    QSignalSpy toolbar(m_view, &WaveformArea::sig_SetToolbarDisable);
    QSignalSpy progress(m_view, &WaveformArea::sig_UpdateDecodeProgress);
    // Takes both ways in, all labels and the one label by index. The data are already gone on the
    // second pass, which therefore mainly checks that a direct request does not start the label
    // either.
    for (int label : {-1, 0}) {
        SCOPED_TRACE(label);
        m_view->RunDecode(label);
        EXPECT_EQ(m_view->DecodeRunning(), 0);
        EXPECT_FALSE(h->IsDecodeProcessing());
        EXPECT_FALSE(h->PreCheckDecodeData()); // its old data are gone
    }
    // Each run sends one signal, and it enables the toolbar: with nothing started there is no
    // completion later that could do it.
    ASSERT_EQ(toolbar.count(), 2);
    EXPECT_FALSE(toolbar[0][0].toBool());
    EXPECT_FALSE(toolbar[1][0].toBool());
    EXPECT_EQ(progress.count(), 0); // the label was counted: no "nothing to decode"
}

TEST_F(DecodeRowsControlTest, NothingIsDecodedWithoutWhatADecodeNeeds)
{
    // Each row breaks one condition and keeps the other two, so that a refusal can be put down to
    // that condition alone.
    const struct {
        const char *what;
        bool pa;
        qint64 rate;
        bool plainOwner;
    } cases[] = {
        {"protocol-analyser view without set-ups", true, kRate, false},
        {"sample rate 0", false, 0, false},
        {"owner that is no analyser window", false, kRate, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeDecodeView(c.rate, c.pa);
        // Deleting the window deletes the view inside it, so a new view is made in a plain widget.
        // It bears the same accessible name as the analyser window, which leaves the owner's type
        // as the difference under test.
        if (c.plainOwner) {
            m_window.reset();
            m_window = std::make_unique<QWidget>();
            m_window->setAccessibleName(QStringLiteral("VirtualSubWindow"));
            m_view = new WaveformArea(false, 16, 4, m_window.get());
        }
        LoadI2c();
        CHINFO r;
        r.iType = kLabelDecode;
        r.iDecodeIndex = 0;
        std::strcpy(r.szName, "I2C1");
        m_view->onAddLabel(&r);
        QSignalSpy toolbar(m_view, &WaveformArea::sig_SetToolbarDisable);
        QSignalSpy progress(m_view, &WaveformArea::sig_UpdateDecodeProgress);
        m_view->RunDecode(-1);
        m_view->RunDecode(0);
        // The refusal comes before a handler is even bound, for the run over all labels as well as
        // for the single one.
        EXPECT_EQ(m_view->DecodeHandler(0), nullptr);
        EXPECT_EQ(toolbar.count(), 0);
        // No progress either: this is not the case of a view without decode labels, which reports
        // itself finished at once.
        EXPECT_EQ(progress.count(), 0);
    }
}

TEST_F(DecodeRowsControlTest, AViewWithoutDecodeLabelsFinishesAtOnce)
{
    MakeDecodeView(kRate);
    LoadI2c();
    // The default label is a channel label, so the view has labels but none to decode.
    m_view->onAddDefaultLabel();
    QSignalSpy progress(m_view, &WaveformArea::sig_UpdateDecodeProgress);
    m_view->RunDecode(-1);
    // Checked without waiting: the signal is sent before RunDecode returns, with the same fraction
    // 1.0 and flag 6 that a real completion gives.
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress[0][0].toDouble(), 1.0);
    EXPECT_EQ(progress[0][1].toInt(), 6);
}

TEST_F(DecodeRowsControlTest, TheReportTextOfALabelDecodesItAgain)
{
    MakeDecodeView(kRate);
    LoadI2c();
    AddDecodeLabel("I2C", "I2C1");
    AddDecodeLabel("SPI", "SPI1");
    BindDefaults();
    // Starting from -2, which selects no report, makes both outcomes visible: a refused text
    // leaves -2, an accepted one puts the label's index there.
    m_view->SetLastReportLabel(-2);
    QSignalSpy reports(m_view, &WaveformArea::sig_UpdateDecodeReport);
    // The text must match a label's name and its decoder together. The name alone, the name with
    // another label's decoder and a name no label has are all refused without a decode.
    for (const char *nothing : {"SPI1", "SPI1(I2C)", "SPI2(SPI)", ""}) {
        ShowDecodeReport(*m_view, QString::fromLatin1(nothing));
        EXPECT_EQ(m_view->DecodeRunning(), 0) << nothing;
        EXPECT_EQ(m_view->LastReportLabel(), -2) << nothing;
    }
    // The text is the one the report signal carries, so a report can be chosen by its own title.
    // Only label 1 is started; the I2C label stays idle.
    ShowDecodeReport(*m_view, QStringLiteral("SPI1(SPI)"));
    EXPECT_EQ(m_view->LastReportLabel(), 1);
    EXPECT_EQ(m_view->DecodeRunning(), 1);
    EXPECT_TRUE(m_view->DecodeHandler(1)->IsDecodeProcessing());
    EXPECT_FALSE(m_view->DecodeHandler(0)->IsDecodeProcessing());
    ASSERT_TRUE(WaitDecodes());
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports[0][0].toString(), QStringLiteral("SPI1(SPI)"));
}

// The report counts the samples of the rate its decode read the capture at, though the window
// names another rate by the time the decode's results arrive.
TEST_F(DecodeRowsControlTest, TheReportCountsSamplesAtTheRateItsDecodeRead)
{
    ASSERT_TRUE(SetEnvSettingValue(16, 2)); // the time column as sample numbers
    MakeDecodeView(kRate);
    LoadI2c();
    AddDecodeLabel("I2C", "I2C1");
    // A second label with the same decoder gives an independent run over the same capture, while
    // the first label keeps its rows as the reference.
    AddDecodeLabel("I2C", "I2C2");
    BindDefaults();
    // Reads the first column of every row; a handler without a report gives an empty list.
    auto times = [&](int label) {
        QStringList out;
        const LaDecodeReport *report = m_view->DecodeHandler(label)->Report();
        for (int row = 0; report && row < report->rowCount(); ++row)
            out << report->CellText(row, 0);
        return out;
    };
    m_view->RunDecode(0);
    ASSERT_TRUE(WaitDecodes());
    const QStringList reference = times(0);
    ASSERT_EQ(reference.size(), 4); // the four writes
    // With only zeros in the column a wrong rate would go unnoticed. A time that is not 0 shows
    // it: sample 5000 at 10 MHz would read as 500 at a tenth of the rate.
    ASSERT_NE(reference.back(), QStringLiteral("0"));
    m_view->RunDecode(1);
    // Changed between the start and the first turn of the event loop, so the decode was started at
    // the old rate but its results are taken in when the window already names the new one.
    m_sub->sampleRate = kRate / 10; // the results arrive queued, after this
    ASSERT_TRUE(WaitDecodes());
    EXPECT_EQ(times(1), reference);
    // Puts the time column back for the tests that follow.
    ASSERT_TRUE(SetEnvSettingValue(16, 1));
}

TEST_F(DecodeRowsControlTest, ALabelWithoutAHandlerHasAZeroSettingsBlock)
{
    MakeDecodeView(kRate);
    AddDecodeLabel("I2C", "I2C1");
    _PLUGINCFG block;
    // The block is filled with a pattern first, so the zeros found below must have been written by
    // GetDecodeSetting.
    std::memset(&block, 0xAB, sizeof block);
    m_view->GetDecodeSetting(&block, 0);
    const QByteArray bytes(reinterpret_cast<const char *>(&block), int(sizeof block));
    // Also pins the size of the settings block, so a changed field layout shows here.
    EXPECT_EQ(bytes.size(), 1952);
    EXPECT_EQ(bytes, QByteArray(1952, '\0'));
}

TEST_F(DecodeRowsControlTest, AnOutsideHandlerDecodesAsTheLabelsOwn)
{
    MakeDecodeView(kRate);
    LoadI2c();
    AddDecodeLabel("I2C", "I2C1");
    m_view->onAddDefaultLabel();
    LaDecodeHandler outside;
    EXPECT_FALSE(PrepareExternalHandler(*m_view, 0, &outside)); // the label has no handler yet
    BindDefaults();
    LaDecodeHandler *own = m_view->DecodeHandler(0);
    // Without this change a handler that was merely given the decoder's defaults would pass the
    // comparison below.
    own->Settings().dwSettings[2] ^= 1u; // a setting the defaults do not give
    // Points the decoder at the two channels LoadI2c fills, so that both runs have records to
    // compare.
    own->Settings().iChannelMap[0] = 0;
    own->Settings().iChannelMap[1] = 1;
    EXPECT_FALSE(PrepareExternalHandler(*m_view, 1, &outside)); // a channel label
    // The view has two labels, so index 5 lies past the end and must be refused, not read.
    EXPECT_FALSE(PrepareExternalHandler(*m_view, 5, &outside));
    ASSERT_TRUE(PrepareExternalHandler(*m_view, 0, &outside));
    // The whole block but the dialog's last answer, which is no setting.
    _PLUGINCFG theirs = outside.Settings(), ours = own->Settings();
    theirs.iDlgResult = ours.iDlgResult = 0;
    EXPECT_EQ(std::memcmp(&theirs, &ours, sizeof(_PLUGINCFG)), 0);

    m_view->RunDecode(0);
    ASSERT_TRUE(WaitDecodes());
    // The test passes the result signal on to the handler itself. With the handler as context
    // object, the connection ends when the handler does.
    QObject::connect(&outside, &LaDecodeHandler::sig_resultReady, &outside,
                     [&outside](QObject *o, int n) { outside.onThreadFinished(o, n); });
    ASSERT_TRUE(outside.StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return !outside.IsDecodeProcessing(); }));
    const uint32_t n = own->RecordCount();
    ASSERT_GT(n, 0u);
    ASSERT_EQ(outside.RecordCount(), n);
    // The arrays are copied into vectors so that their contents are compared, not their addresses.
    EXPECT_EQ(std::vector<uint32_t>(outside.RecordCodes(), outside.RecordCodes() + n),
              std::vector<uint32_t>(own->RecordCodes(), own->RecordCodes() + n));
    EXPECT_EQ(std::vector<int64_t>(outside.RecordPositions(), outside.RecordPositions() + n),
              std::vector<int64_t>(own->RecordPositions(), own->RecordPositions() + n));
    // The same label that was accepted above is refused as soon as the window has no sample rate.
    m_sub->sampleRate = 0;
    EXPECT_FALSE(PrepareExternalHandler(*m_view, 0, &outside));
}

TEST_F(DecodeRowsControlTest, ADecoderExceptionIsAWarningBox)
{
    MakeDecodeView(kRate);
    AddDecodeLabel("I2C", "I2C1");
    BindDefaults();
    // Must exist before the signal is sent, so that the box is recorded and does not wait for a
    // user.
    ScriptedModalDialogs dialogs;
    emit m_view->DecodeHandler(0)->sig_Exception(QStringLiteral("Decoder Exception(bad input)"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Decoder"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Decoder Exception(bad input)"));
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.shown()[0].standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(DecodeRowsControlTest, AnAcceptedSettingsDialogDecodesAgain)
{
    MakeDecodeView(kRate);
    LoadI2c();
    AddDecodeLabel("I2C", "I2C1");
    BindDefaults();
    // The settings command is given no label index; the selection tells it which label to open.
    m_view->SelectLabels({0});
    m_view->SetLastReportLabel(-2);
    QSignalSpy updates(m_view, &WaveformArea::sig_DecodeLabelUpdate);
    QSignalSpy toolbar(m_view, &WaveformArea::sig_SetToolbarDisable);
    // The decoder's own dialog, answered with its OK button as soon as it shows (closed
    // unanswered when it has none, so that the test cannot hang).
    QString answered;
    int tries = 0;
    // Looks for the modal dialog and arms itself again while there is none, up to 200 tries 5 ms
    // apart, about one second. It captures by reference, so it relies on the locals of this test
    // still being there when it fires.
    std::function<void()> answer = [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (++tries < 200)
                QTimer::singleShot(5, answer);
            return;
        }
        // The ampersand that marks a shortcut key is dropped from the copy of the text, so a
        // button labelled with one still matches.
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                // Read before the click, since the click may end the dialog.
                answered = dialog->windowTitle();
                b->click();
                return;
            }
        dialog->close();
    };
    // Queued before the call below, which does not return until its dialog closes; the timer fires
    // in the dialog's own event loop.
    QTimer::singleShot(0, answer);
    m_view->onbnProtocolSettingClicked();
    EXPECT_FALSE(answered.isNull()) << "the decoder's dialog was not answered with OK";
    ASSERT_GE(updates.count(), 1);
    EXPECT_FALSE(updates[0][0].toBool());
    // Accepting the dialog also makes this label the report label, in place of the -2 set above.
    EXPECT_EQ(m_view->LastReportLabel(), 0);
    EXPECT_EQ(m_view->DecodeRunning(), 1);
    ASSERT_GE(toolbar.count(), 2); // the stop before the dialog, then the decode
    EXPECT_TRUE(toolbar.last()[0].toBool());
    ASSERT_TRUE(WaitDecodes());
    EXPECT_GT(m_view->DecodeHandler(0)->RecordCount(), 0u);
}

} // namespace
