// The dialogs as the analysis facade opens them once the program has registered them: each runs
// modally under the modal-dialog seam, and what the user applies reaches the host and re-runs the
// analysis on the host's acquisition.
#include "libs/scopecalc/dialogs/scopecalcui.h"

#include "libs/scopecalc/tests/FacadeHost.h"

#include "testing/ScriptedModalDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Runs the dialogs through the facade as the program does, with a script acting as the user while
// each modal dialog is open. SetUp registers the makers, measures one frequency entry on a
// four-channel signal and then clears the record of changes. A dialog's result goes to the host,
// the host copies it into its settings when the next pass starts, and that pass yields the new
// result. The tests compare the handed-over settings, the count of passes and the results before
// and after. The channels differ in frequency or waveform so that a change of source shows in the
// result.
sim::SignalModel TwoSquares()
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Square, 0.4, 1e6);
    model[1] = sim::Wave(sim::Waveform::Square, 0.4, 2e6);
    model[2] = sim::Wave(sim::Waveform::Sine, 0.3, 2e6);
    model[3] = sim::Wave(sim::Waveform::Sine, 0.3, 2e6);
    return model;
}

// Type 0 with an explicit name, so that the model's first column can be told apart by its text.
MeasItem Frequency(int source)
{
    MeasItem e;
    e.name = "Freq";
    e.type = 0;
    e.source1 = source;
    return e;
}

class FacadeDialogs : public FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        // The makers have to be registered before a test asks the facade to open a dialog.
        RegisterScopecalcDialogs();
        host.settings = FacadeSettings(400000);
        host.settings.listMeasItem = {Frequency(0)};
        // State 1 is also what the picker gives an added entry; the first pass measures it.
        host.settings.listMeasState = {1};
        host.wave = FacadeAcquisition(TwoSquares(), 4000);
        facade = MakeFacade();
        // Run_Single takes a non-const pointer, so it gets a local copy and host.wave stays the
        // acquisition for later passes.
        WAVE_DATA w = host.wave;
        facade->Run_Single(host.settings, &w, false, QByteArray(), false);
        // The pass itself hands the settings back as it marks them measured.
        host.measChanged.clear();
        // Back to 0 after the first pass, so that a 1 or 3 seen later in a test comes from a
        // dialog.
        host.settings.listMeasState = {0};
        // As the program does, the host keeps what it was handed, so the next pass measures it.
        host.onPassStarting = [this] {
            // The hook reads the host's record of changes, so it holds the host's mutex for the
            // whole copy; last would otherwise refer into a list that another thread may extend.
            std::lock_guard<std::mutex> lock(host.mutex);
            // Without a change the settings stay as the test set them, and last may not be called
            // on an empty list.
            if (host.measChanged.isEmpty())
                return;
            const MEAS_SETTINGS &last = host.measChanged.last();
            // States and items are copied together because they are matched by index; copying one
            // alone could leave lists of unequal length.
            host.settings.listMeasState = last.listMeasState;
            host.settings.listMeasItem = last.listMeasItem;
        };
    }
    void TearDown() override
    {
        // Replaces the four makers with null, so that those registered in SetUp do not carry over
        // into the next test.
        for (AnalysisDialogKind kind : {AnalysisDialogKind::MeasPicker, AnalysisDialogKind::MeasEdit,
                                        AnalysisDialogKind::Math, AnalysisDialogKind::FFT})
            RegisterAnalysisDialog(kind, nullptr);
        FacadeTest::TearDown();
    }
    QStandardItemModel *Model()
    {
        // The model getter is reached by ordinal, which yields an untyped entry, so the cast has
        // to name the exact signature before the facade is passed to it.
        return reinterpret_cast<DsoAnalysisOrdinalNo::Model>(DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kGetMeasModel))(
            facade.get());
    }
    QStringList Row(int row)
    {
        QStringList texts;
        QStandardItemModel *m = Model();
        // A null model ends the loop at once and gives an empty list; value(0) on that list is an
        // empty string, so a check fails instead of crashing.
        for (int c = 0; m && c < m->columnCount(); ++c)
            texts << m->index(row, c).data().toString();
        return texts;
    }

    // Built with the fixture, before SetUp runs, so it is in place before a dialog can open.
    ScriptedModalDialogs seam;
};

// Clicks the second row, Period, and OK. The states 0, 1 show the old entry unchanged and the
// added one waiting to be measured.
TEST_F(FacadeDialogs, ThePickerAddsAMeasurementAndTheAnalysisRunsAgain)
{
    const int passes = host.passStarts;
    seam.actOnNextDialog([](QDialog &d) {
        auto *items = d.findChild<QListView *>("ItemList");
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the list view.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualRect(items->model()->index(1, 0)).center());
        QTest::mouseClick(d.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    });
    facade->OpenMeasUI(host.settings, QFont());
    ASSERT_EQ(seam.shownDialogs().size(), 1);
    EXPECT_EQ(seam.shownDialogs()[0].className, "JxMeasSettings");
    EXPECT_FALSE(seam.shownDialogs()[0].hadParent);
    // At least one and not exactly one, since the pass hands the settings back as well; index 0 is
    // the dialog's own record.
    ASSERT_GE(host.measChanged.size(), 1);
    ASSERT_EQ(host.measChanged[0].listMeasItem.size(), 2);
    EXPECT_EQ(host.measChanged[0].listMeasItem[1].name, "Period");
    EXPECT_EQ(host.measChanged[0].listMeasState, (QList<int32_t>{0, 1}));
    EXPECT_EQ(host.passStarts, passes + 1) << "the notify re-ran the pass";
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->rowCount(), 2);
    EXPECT_TRUE(Row(1).value(0).startsWith("Period")) << Row(1).join('|').toStdString();
    EXPECT_FALSE(facade->isMeasUIExist());
}

// Moves the source from the 1 MHz square to the 2 MHz square, so the expected 2.000 MHz cannot be
// the old result.
TEST_F(FacadeDialogs, TheEditDialogChangesTheSourceAndTheResultFollows)
{
    const QStringList before = Row(0);
    ASSERT_FALSE(before.isEmpty());
    const int passes = host.passStarts;
    seam.actOnNextDialog([](QDialog &d) {
        d.findChild<QComboBox *>("cbChannel")->setCurrentIndex(1);
        d.findChild<QLineEdit *>("edName")->setText("Edited");
        QTest::mouseClick(d.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    });
    facade->EditMeasUI(host.settings, 0, QFont());
    ASSERT_EQ(seam.shownDialogs().size(), 1);
    EXPECT_EQ(seam.shownDialogs()[0].className, "JxMeasEdit_UI");
    ASSERT_GE(host.measChanged.size(), 1);
    EXPECT_EQ(host.measChanged[0].listMeasState, QList<int32_t>{3});
    EXPECT_EQ(host.measChanged[0].listMeasItem[0].source1, 1);
    EXPECT_EQ(host.measChanged[0].listMeasItem[0].name, "Edited");
    EXPECT_EQ(host.passStarts, passes + 1);
    const QStringList after = Row(0);
    EXPECT_TRUE(after.value(0).startsWith("Edited(CH2")) << after.join('|').toStdString();
    EXPECT_EQ(after.value(1), "2.000 MHz") << "the pass measured the second channel";
}

// The list has one entry, so 0 is the single valid position; 1 and -1 are the nearest values on
// either side.
TEST_F(FacadeDialogs, EditingAPositionOutsideTheListOpensNothing)
{
    facade->EditMeasUI(host.settings, 1, QFont());
    facade->EditMeasUI(host.settings, -1, QFont());
    EXPECT_TRUE(seam.shownDialogs().isEmpty());
    EXPECT_TRUE(host.measChanged.isEmpty());
}

// Covers both ways out: the seam's rejection and the dialog's own close button. The count of two
// proves that both dialogs did open, without which the empty list would mean nothing.
TEST_F(FacadeDialogs, CancelledDialogsHandNothingOver)
{
    seam.rejectNextDialog();
    facade->EditMeasUI(host.settings, 0, QFont());
    seam.actOnNextDialog(
        [](QDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("btnClose"), Qt::LeftButton); });
    facade->OpenMeasUI(host.settings, QFont());
    EXPECT_EQ(seam.shownDialogs().size(), 2);
    EXPECT_TRUE(host.measChanged.isEmpty());
}

} // namespace

namespace {

// The extra pass gives a baseline for operation 0 before the dialog opens. The script clicks the
// second row without pressing OK, so the subtraction arriving at the host shows that a change is
// applied at once.
TEST_F(FacadeDialogs, TheMathDialogAppliesEachChangeAndTheMathFollows)
{
    host.settings.listMathItem = {MathEntry(0, 0, 1)};
    host.settings.listVoltDiv = {1000000, 500000};
    WAVE_DATA w = host.wave;
    facade->Run_Single(host.settings, &w, false, QByteArray(), false);
    const QList<WAVE_CAL_DATA> added = facade->GetMathWaveResult();
    ASSERT_EQ(added.size(), 1);
    seam.actOnNextDialog([this](QDialog &d) {
        // Asked from inside the script, because OpenMathUI returns only after the dialog has
        // closed and the answer is false by then.
        EXPECT_TRUE(facade->isMathUIExist());
        auto *list = d.findChild<QListView *>("ItemList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    });
    facade->OpenMathUI(host.settings, QFont());
    ASSERT_EQ(seam.shownDialogs().size(), 1);
    EXPECT_EQ(seam.shownDialogs()[0].className, "JxMathSettings");
    ASSERT_FALSE(host.mathChanged.isEmpty());
    EXPECT_EQ(host.mathChanged.last().listMathCh[0].iOperation, JxMath::kSubtract);
    const QList<WAVE_CAL_DATA> subtracted = facade->GetMathWaveResult();
    ASSERT_EQ(subtracted.size(), 1);
    EXPECT_NE(subtracted[0].values, added[0].values) << "the pass ran on the dialog's settings";
    EXPECT_FALSE(facade->isMathUIExist());
}

} // namespace

namespace {

// The source moves from channel index 0, a 1 MHz square, to index 2, a 2 MHz sine, so the two
// spectra must differ.
TEST_F(FacadeDialogs, TheFftDialogAppliesEachChangeAndTheSpectrumFollows)
{
    host.settings.listFftItem = {FftEntry(0, 0, 0)};
    WAVE_DATA w = host.wave;
    facade->Run_Single(host.settings, &w, false, QByteArray(), false);
    const QList<WAVE_CAL_DATA> before = facade->GetFFTWaveResult();
    ASSERT_EQ(before.size(), 1);
    seam.actOnNextDialog([this](QDialog &d) {
        EXPECT_TRUE(facade->isFFTUIExist());
        d.findChild<QComboBox *>("cbSource_1")->setCurrentIndex(2);
    });
    facade->OpenFFTUI(host.settings, QFont());
    ASSERT_EQ(seam.shownDialogs().size(), 1);
    EXPECT_EQ(seam.shownDialogs()[0].className, "JxFFTSettings");
    ASSERT_FALSE(host.fftChanged.isEmpty());
    EXPECT_EQ(host.fftChanged.last().listFftCh[0].iSource, 2);
    const QList<WAVE_CAL_DATA> after = facade->GetFFTWaveResult();
    ASSERT_EQ(after.size(), 1);
    EXPECT_NE(after[0].values, before[0].values) << "the pass ran on the third channel";
    EXPECT_FALSE(facade->isFFTUIExist());
}

} // namespace

namespace {

// The new record goes in while the dialog is open, and the menu is read in the same script. The
// entries are in microvolts: 2000000 becomes 2 V and 1000000 becomes 1 V.
TEST_F(FacadeDialogs, AnOpenMathDialogTakesANewSettingsRecord)
{
    host.settings.listVoltDiv = {1000000, 500000};
    seam.actOnNextDialog([this](QDialog &d) {
        CtrlPanelParam changed = host.settings;
        changed.listVoltDiv = {2000000, 1000000};
        facade->UpdateMathUICtrlParam(changed);
        QStringList texts;
        for (QAction *a : d.findChild<QPushButton *>("bnVoltDiv")->menu()->actions())
            texts << a->text();
        EXPECT_EQ(texts, (QStringList{"2 V", "1 V"}));
    });
    facade->OpenMathUI(host.settings, QFont());
    EXPECT_EQ(seam.shownDialogs().size(), 1);
}

} // namespace
