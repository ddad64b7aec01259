// The math dialog: its object tree, what a new entry shows, the operations' unit adornments,
// current probes, the V/div list and its offset limits, the wheel steps under the clock seam and
// the custom position; every change handed over at once.
#include "libs/scopecalc/dialogs/JxMathSettings.h"

#include "libs/scopecalc/AnalysisNames.h"

#include "DialogTestHelpers.h"
#include "common/pictures/Pictures.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace mathdialog_cases {

// Apply and Changed are plain functions without state of their own, so what they receive is kept
// in these globals. Each MathFixture resets them, so counts are valid for the latest fixture only.
QList<_MATH_SETTINGS> g_applied;
int g_changes = 0;
void Apply(const _MATH_SETTINGS &s) { g_applied << s; }
void Changed() { ++g_changes; }

// V/div from 10 V down to 250 mV, each with its offset limits.
CtrlPanelParam MathParam()
{
    CtrlPanelParam p = ParamWithChannels(4);
    // The values are microvolts, and the three lists belong together by index. Down to 1 V the
    // offsets allow ten divisions either way; 500 mV allows 2 V and 250 mV allows 1 V, which is
    // four divisions.
    p.listVoltDiv = {10000000, 5000000, 2000000, 1000000, 500000, 250000};
    p.listOffsetMax = {100000000, 50000000, 20000000, 10000000, 2000000, 1000000};
    p.listOffsetMin = {-100000000, -50000000, -20000000, -10000000, -2000000, -1000000};
    // One entry must be present because several tests change listMathItem[0] before the dialog is
    // built.
    p.listMathItem = {MathItem()};
    for (int c = 0; c < CtrlPanelParam::kChannels; ++c)
        p.iProbeType[c] = 0;
    return p;
}

struct MathFixture
{
    explicit MathFixture(CtrlPanelParam p = MathParam()) : param(p)
    {
        InitPictures();
        // Cleared before the dialog is built, so anything applied while it opens would still be
        // seen.
        g_applied.clear();
        g_changes = 0;
        dialog = std::make_unique<JxMathSettings>(QFont(), &param, Apply, Changed);
        dialog->show();
    }
    // Name and type must both match a child widget: findChild otherwise returns null, and the
    // callers use the result straight away.
    template <class W>
    W *child(const char *name) { return dialog->findChild<W *>(QString::fromLatin1(name)); }
    QString text(const char *button) { return child<QAbstractButton>(button)->text(); }
    // Entries are found by their exact visible text, which depends on the V/div and unit in force.
    // A test must therefore choose the scale first and then name the position entry as it reads at
    // that scale.
    void trigger(const char *button, const QString &entry)
    {
        for (QAction *a : child<QPushButton>(button)->menu()->actions())
            if (a->text() == entry) {
                a->trigger();
                // Leaving at once means no further action is touched after the dialog has reacted
                // to this one.
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    void clickOperation(int row)
    {
        auto *list = child<QListView>("ItemList");
        // Item views take mouse events on their viewport, and visualRect is given in viewport
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }
    void wheel(const char *button, int delta)
    {
        QWidget *w = child<QWidget>(button);
        // The vertical angle delta carries the movement, with 120 for one notch of an ordinary
        // wheel. sendEvent delivers it before returning, so the stored entry can be read on the
        // next line.
        QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &event);
    }
    // value(0) gives a default entry when the list is empty, where indexing would not be allowed.
    MathItem stored() const { return dialog->GetSettings().listMathCh.value(0); }
    QStringList menuTexts(const char *button)
    {
        QStringList texts;
        // A separator becomes an empty string, so its place in the menu is checked along with the
        // entries.
        for (QAction *a : child<QPushButton>(button)->menu()->actions())
            texts << (a->isSeparator() ? QString() : a->text());
        return texts;
    }

    // The dialog is given a pointer to this member. It must stay declared before dialog, because
    // members are destroyed in reverse order and the dialog has to go first.
    CtrlPanelParam param;
    std::unique_ptr<JxMathSettings> dialog;
};

TEST(MathDialog, ObjectTreeAsTheForm)
{
    MathFixture f;
    JxMathSettings &d = *f.dialog;
    EXPECT_EQ(d.objectName(), "JxMathSettings");
    EXPECT_EQ(d.windowTitle(), "Math");
    // QIcon has no comparison operator, so icons are compared as rendered images.
    EXPECT_EQ(d.windowIcon().pixmap(16).toImage(), QIcon(":/Pic/res/Math.png").pixmap(16).toImage());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_FALSE(d.styleSheet().contains("QComboBox")) << "Qt's own combo boxes";
    EXPECT_TRUE(d.styleSheet().contains("QDoubleSpinBox, QMenu"));
    EXPECT_FALSE(f.child<QPushButton>("btnOK")->isVisible());
    EXPECT_FALSE(f.child<QComboBox>("cbMathIndex")->isVisible());
    EXPECT_FALSE(f.child<QComboBox>("cbMathIndex")->isEnabled());
    EXPECT_EQ(f.child<QComboBox>("cbMathIndex")->count(), 4);
    EXPECT_TRUE(f.child<QPushButton>("btnClose")->isVisible());
    EXPECT_EQ(f.text("btnClose"), "Close");
    struct Row
    {
        const char *name;
        const char *title;
    };
    for (const Row &r : {Row{"gbMath", "Math"}, Row{"gbInfo", "Description"}, Row{"gbSettings", "Settings"},
                         Row{"gbSource_1", "Source 1"}, Row{"gbSource_2", "Source 2"}, Row{"gbStretch", " Stretch"}})
        EXPECT_EQ(f.child<QGroupBox>(r.name)->title(), r.title) << r.name;
    EXPECT_EQ(f.child<QLabel>("lbScale")->text(), "SCALE");
    EXPECT_EQ(f.child<QLabel>("lbPosition")->text(), "POSITION");
    EXPECT_EQ(f.child<QCheckBox>("ckOnOff")->text(), "ON / OFF");
    EXPECT_EQ(f.child<QLabel>("lbDisplayName")->text(), "Display Name:");
    EXPECT_EQ(f.child<QLabel>("lbPic")->size(), QSize(128, 128));
    EXPECT_EQ(f.child<QListView>("ItemList")->maximumSize(), QSize(150, 200));
    EXPECT_EQ(f.child<QPushButton>("bnVoltDiv")->focusPolicy(), Qt::WheelFocus);
    EXPECT_EQ(f.child<QToolButton>("bnVDivS")->focusPolicy(), Qt::NoFocus);
    // The eleven operations with their list icons, in order.
    QAbstractItemModel *model = f.child<QListView>("ItemList")->model();
    // A wrong count ends the test here, before the loop reads rows that do not exist.
    ASSERT_EQ(model->rowCount(), 11);
    for (int op = 0; op < 11; ++op) {
        EXPECT_EQ(model->index(op, 0).data().toString(), AnalysisNames::MathOperationNames[op]);
        const QIcon icon = model->index(op, 0).data(Qt::DecorationRole).value<QIcon>();
        EXPECT_EQ(icon.pixmap(16).toImage(), QIcon(AnalysisNames::MathLargeIconPaths[op]).pixmap(16).toImage()) << op;
    }
    EXPECT_TRUE(AnalysisNames::MathLargeIconPaths[6].endsWith("SquareRoot_L.png"));
    // The menus' slots.
    EXPECT_GE(d.metaObject()->indexOfSlot("on_VoltDivMenuTriggered(QAction*)"), 0);
    // indexOfSlot returns -1 for an unknown signature, so a slot renamed or given another
    // parameter type fails here.
    EXPECT_GE(d.metaObject()->indexOfSlot("on_VoltOfsMenuTriggered(QAction*)"), 0);
    f.trigger("bnVoltDiv", "500 mV");
    EXPECT_EQ(f.stored().i64VoltDiv, 500000) << "the V/div menu reaches on_VoltDivMenuTriggered";
    // This entry exists only since 500 mV was chosen above: two divisions of 500 mV make 1 V.
    f.trigger("bnVoltOfs", "+2 Div (+1 V)");
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, 2.0) << "the position menu reaches on_VoltOfsMenuTriggered";
    SaveGrab(f.dialog.get(), "math");
}

TEST(MathDialog, ANewEntryShows)
{
    MathFixture f;
    EXPECT_EQ(f.child<QComboBox>("cbSource_1")->currentText(), "Channel 1");
    EXPECT_EQ(f.child<QComboBox>("cbSource_2")->currentText(), "Channel 2");
    EXPECT_EQ(f.child<QListView>("ItemList")->currentIndex().row(), 0);
    EXPECT_EQ(f.child<QLabel>("lbPic")->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/Math/res/Math/Add.png").toImage());
    EXPECT_TRUE(f.child<QGroupBox>("gbSource_2")->isVisible());
    EXPECT_FALSE(f.child<QCheckBox>("ckOnOff")->isChecked());
    EXPECT_EQ(f.text("bnVoltDiv"), "1 V");
    EXPECT_EQ(f.text("bnVoltOfs"), "+0.00 Div\r\n+0 V");
    EXPECT_EQ(f.menuTexts("bnVoltDiv"), (QStringList{"10 V", "5 V", "2 V", "1 V", "500 mV", "250 mV"}));
    // Each voltage is the number of divisions times the current 1 V. The empty string is the
    // separator before the custom entry.
    EXPECT_EQ(f.menuTexts("bnVoltOfs"),
              (QStringList{"+4 Div (+4 V)", "+3 Div (+3 V)", "+2 Div (+2 V)", "+1 Div (+1 V)", "+0 Div (+0 V)",
                           "-1 Div (-1 V)", "-2 Div (-2 V)", "-3 Div (-3 V)", "-4 Div (-4 V)", "", "Customize..."}));
    EXPECT_TRUE(g_applied.isEmpty()) << "opening applies nothing";
}

TEST(MathDialog, AVoltDivOutsideTheListLeavesTheButtons)
{
    CtrlPanelParam p = MathParam();
    // 300 mV lies between 500 mV and 250 mV and matches no list entry.
    p.listMathItem[0].i64VoltDiv = 300000;
    MathFixture f(p);
    EXPECT_EQ(f.text("bnVoltDiv"), "");
    // Without a match neither button text is written, so both still show what they held before.
    EXPECT_EQ(f.text("bnVoltOfs"), "+1.00 Scale");
    // A step moves from the current place in the list; 300 mV has none, so the value stays.
    QTest::mouseClick(f.child<QToolButton>("bnVDivL"), Qt::LeftButton);
    EXPECT_EQ(f.stored().i64VoltDiv, 300000);
    // The position menu is still built from the stored value, so one division down reads -300 mV.
    f.trigger("bnVoltOfs", "-1 Div (-300 mV)");
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, -1.0) << "a chosen position is still stored";
}

TEST(MathDialog, AnEmptyListOpensOnANewEntryAndHandsOverOne)
{
    CtrlPanelParam p = MathParam();
    p.listMathItem.clear();
    MathFixture f(p);
    EXPECT_EQ(f.child<QLineEdit>("edDisplayName")->text(), "");
    EXPECT_EQ(f.text("bnVoltDiv"), "1 V");
    auto *onOff = f.child<QCheckBox>("ckOnOff");
    // A check box reacts to clicks on its indicator and text, so the click goes near the left edge
    // and not to the centre of a possibly wider widget.
    QTest::mouseClick(onOff, Qt::LeftButton, {}, QPoint(5, onOff->height() / 2));
    ASSERT_EQ(g_applied.size(), 1);
    ASSERT_EQ(g_applied[0].listMathCh.size(), 1);
    EXPECT_TRUE(g_applied[0].listMathCh[0].bOn);
    // The new entry takes channel indexes 0 and 1, the same sources the dialog shows on opening.
    EXPECT_EQ(g_applied[0].listMathCh[0].iSource1, 0);
    EXPECT_EQ(g_applied[0].listMathCh[0].iSource2, 1);
    EXPECT_EQ(g_changes, 1);
}

TEST(MathDialog, OperationAdornments)
{
    struct Case
    {
        int op;
        const char *voltDiv;
        bool secondSource;
    };
    // Operation 2 squares the unit, 6 puts a root sign in front, 7 and 10 drop the volt but keep
    // the prefix, and 3 leaves the text alone. Starting from 250 mV makes the last case visible,
    // as the "m" must remain when the "V" goes.
    for (const Case &c : {Case{2, "250 mV\u00B2", true}, Case{6, "\u221A250 mV", false}, Case{7, "250 m", false},
                          Case{10, "250 m", false}, Case{3, "250 mV", true}}) {
        MathFixture f;
        f.trigger("bnVoltDiv", "250 mV");
        f.clickOperation(5); // Absolute: the texts stay as they were
        EXPECT_FALSE(f.child<QGroupBox>("gbSource_2")->isVisible());
        EXPECT_EQ(f.text("bnVoltDiv"), "250 mV");
        // The click stores the operation and updates the picture and the second source box at
        // once, but not the V/div text.
        f.clickOperation(c.op);
        EXPECT_EQ(f.stored().iOperation, c.op);
        EXPECT_EQ(f.child<QLabel>("lbPic")->pixmap(Qt::ReturnByValue).toImage(),
                  QPixmap(AnalysisNames::MathIconPaths[c.op]).toImage());
        EXPECT_EQ(f.child<QGroupBox>("gbSource_2")->isVisible(), c.secondSource) << c.op;
        EXPECT_EQ(f.text("bnVoltDiv"), "250 mV") << "until the next refresh";
        f.trigger("bnVoltDiv", "250 mV"); // the same value: only the texts are rewritten
        EXPECT_EQ(f.text("bnVoltDiv"), QString::fromUtf8(c.voltDiv)) << c.op;
    }
}

TEST(MathDialog, ACurrentProbeWritesAmperes)
{
    CtrlPanelParam p = MathParam();
    // The unit follows the probe of the channel chosen as source 1, here index 0.
    p.iProbeType[0] = 1;
    MathFixture f(p);
    EXPECT_EQ(f.text("bnVoltDiv"), "1 A");
    EXPECT_EQ(f.text("bnVoltOfs"), "+0.00 Div\r\n+0 A");
    EXPECT_TRUE(f.menuTexts("bnVoltOfs").contains("+0 Div (+0 A)"));
    EXPECT_TRUE(f.menuTexts("bnVoltDiv").contains("500 mA"));
    // Changing the source rewrites nothing until the next refresh.
    f.child<QComboBox>("cbSource_1")->setCurrentIndex(1);
    EXPECT_EQ(f.text("bnVoltDiv"), "1 A");
    ASSERT_FALSE(g_applied.isEmpty());
    EXPECT_EQ(g_applied.last().listMathCh[0].iSource1, 1);
    // The step rewrites the texts, and source 1 is now channel index 1 with probe type 0. So the
    // value goes from 1 to 2 and the unit from A to V together.
    QTest::mouseClick(f.child<QToolButton>("bnVDivS"), Qt::LeftButton);
    EXPECT_EQ(f.text("bnVoltDiv"), "2 V");
}

TEST(MathDialog, StepsStopAtTheEndsOfTheList)
{
    struct Case
    {
        int64_t start;
        const char *button;
        int64_t after;
    };
    // The list runs from large to small: bnVDivL moves on to smaller values and bnVDivS back to
    // larger ones. From 1 V at index 3 they reach 500 mV at index 4 and 2 V at index 2. At either
    // end the value stays.
    for (const Case &c : {Case{250000, "bnVDivL", 250000}, Case{10000000, "bnVDivS", 10000000},
                          Case{1000000, "bnVDivL", 500000}, Case{1000000, "bnVDivS", 2000000}}) {
        CtrlPanelParam p = MathParam();
        p.listMathItem[0].i64VoltDiv = c.start;
        MathFixture f(p);
        QTest::mouseClick(f.child<QToolButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(f.stored().i64VoltDiv, c.after) << c.button << " from " << c.start;
        EXPECT_EQ(g_applied.size(), 1) << "the entry is applied either way";
        EXPECT_EQ(g_changes, 1);
    }
}

TEST(MathDialog, AVoltDivChangeHoldsThePositionWithinTheOffsets)
{
    CtrlPanelParam p = MathParam();
    p.listMathItem[0].dbPosition = 10.0;
    MathFixture f(p);
    f.trigger("bnVoltDiv", "500 mV"); // highest offset 2 V
    // Ten divisions of 500 mV would be 5 V, so the position is cut to 2 V / 500 mV = 4.
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, 4.0);
    f.trigger("bnVoltOfs", "-4 Div (-2 V)");
    f.trigger("bnVoltDiv", "250 mV"); // lowest offset -1 V
    // Four divisions of 250 mV are exactly the allowed 1 V, so the position is kept while its
    // voltage halves.
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, -4.0);
    EXPECT_EQ(f.text("bnVoltOfs"), "-4.00 Div\r\n-1 V");
}

TEST(MathDialog, ShortOffsetListsSetNoLimitBeyondTheirEnd)
{
    CtrlPanelParam p = MathParam();
    // Only index 0, the 10 V entry, has limits now. 500 mV sits at index 4, past the end of both
    // lists, so ten divisions remain. Back at 10 V they make 100 V, which just equals the limit.
    p.listOffsetMax = {100000000};
    p.listOffsetMin = {-100000000};
    p.listMathItem[0].dbPosition = 10.0;
    MathFixture f(p);
    f.trigger("bnVoltDiv", "500 mV");
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, 10.0);
    f.trigger("bnVoltDiv", "10 V");
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, 10.0);
}

TEST(MathDialog, WheelStepsInTenthsAndSumsFineDeltas)
{
    // Wheel handling depends on the time between events, so the clock is scripted and moves only
    // through advance.
    ScriptedClock clock(1000000);
    struct Case
    {
        double start;
        int delta;
        double after;
    };
    // One notch moves a tenth of a division and lands on a whole tenth: -0.05 goes up to 0.1 and
    // not to 0.05.
    for (const Case &c : {Case{0.3, -120, 0.2}, Case{-0.05, 120, 0.1}, Case{0.0, 120, 0.1}}) {
        CtrlPanelParam p = MathParam();
        p.listMathItem[0].dbPosition = c.start;
        MathFixture f(p);
        clock.advance(500);
        f.wheel("bnVoltOfs", c.delta);
        EXPECT_NEAR(f.stored().dbPosition, c.after, 1e-12) << c.start;
        EXPECT_EQ(g_applied.size(), 1);
    }
    MathFixture f;
    clock.advance(500);
    for (int i = 0; i < 3; ++i) {
        // Deltas of 30 arriving 40 apart add up as 30, 60 and 90 without a step; the fourth makes
        // 120, one full notch.
        f.wheel("bnVoltOfs", 30);
        clock.advance(40);
        EXPECT_DOUBLE_EQ(f.stored().dbPosition, 0.0) << "summed, no step yet";
    }
    f.wheel("bnVoltOfs", 30);
    EXPECT_NEAR(f.stored().dbPosition, 0.1, 1e-12) << "one step at the fourth event";
    clock.advance(500);
    // An upward notch chooses the next smaller V/div, here 1 V to 500 mV.
    f.wheel("bnVoltDiv", 120);
    EXPECT_EQ(f.stored().i64VoltDiv, 500000) << "a whole notch after a pause steps at once";
    f.wheel("bnVoltDiv", 0);
    EXPECT_EQ(f.stored().i64VoltDiv, 500000);
}

TEST(MathDialog, TheCustomPositionTakesMinus150To150)
{
    MathFixture f;
    f.trigger("bnVoltOfs", "+3 Div (+3 V)");
    ScriptedModalDialogs seam;
    seam.actOnNextDialog([](QDialog &d) {
        auto *edit = d.findChild<QLineEdit *>("edInput");
        // The field opens with the current position in divisions, written with one decimal.
        EXPECT_EQ(edit->text(), "3.0");
        EXPECT_EQ(d.windowTitle(), "Voltage Offset Settings");
        edit->selectAll();
        QTest::keyClicks(edit, "151");
        EXPECT_FALSE(d.findChild<QPushButton *>("bnOK")->isEnabled());
        edit->clear();
        QTest::keyClicks(edit, "-150");
        // ASSERT inside the lambda leaves only the lambda, so the checks after the dialog still
        // run.
        ASSERT_TRUE(d.findChild<QPushButton *>("bnOK")->isEnabled());
        QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    });
    f.trigger("bnVoltOfs", "Customize...");
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, -150.0) << "not limited by the offsets";
    ASSERT_EQ(seam.shownDialogs().size(), 1);
    EXPECT_TRUE(seam.shownDialogs()[0].hadParent);
    // The position alone could not reveal that cancelling applied the same value again, so the
    // count is compared too.
    const int applied = g_applied.size();
    seam.rejectNextDialog();
    f.trigger("bnVoltOfs", "Customize...");
    EXPECT_DOUBLE_EQ(f.stored().dbPosition, -150.0);
    EXPECT_EQ(g_applied.size(), applied) << "cancelling changes nothing";
}

TEST(MathDialog, AnOffChannelCannotBeChosenAndNameEditsApply)
{
    CtrlPanelParam p = MathParam();
    p.i64ChannelWord[2] = CtrlPanelParam::kChannelOff;
    MathFixture f(p);
    auto *box = f.child<QComboBox>("cbSource_1");
    // The channel that is off stays in the list, which keeps each row equal to its channel index;
    // it merely loses the selectable flag.
    EXPECT_EQ(box->count(), 4);
    EXPECT_FALSE(box->model()->flags(box->model()->index(2, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(box->model()->flags(box->model()->index(3, 0)) & Qt::ItemIsSelectable);
    QTest::keyClicks(f.child<QLineEdit>("edDisplayName"), "M1");
    // The last record is the one to read, as typing two letters may apply more than once.
    ASSERT_FALSE(g_applied.isEmpty());
    EXPECT_EQ(g_applied.last().listMathCh[0].strName, "M1");
}

TEST(MathDialog, CloseEndsTheDialogWithoutHandingAnythingOver)
{
    MathFixture f;
    ScriptedModalDialogs seam;
    seam.actOnNextDialog([](QDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>("btnClose"), Qt::LeftButton);
    });
    // The fixture has already shown the dialog without a modal run, so it is hidden before being
    // executed through the seam.
    f.dialog->hide();
    modalDialogs().execDialog(*f.dialog);
    EXPECT_TRUE(g_applied.isEmpty());
    EXPECT_EQ(g_changes, 0);
    // The dialog object and its list view outlive the close, but the view then has no model, so
    // clickOperation cannot be used afterwards.
    EXPECT_EQ(f.child<QListView>("ItemList")->model(), nullptr) << "the operation model is released";
}

TEST(MathDialog, ANewSettingsRecordRewritesTheMenusAndButtons)
{
    MathFixture f;
    CtrlPanelParam p = MathParam();
    // The entry's 1 V is in the new list too, at index 1, so the button still finds a text to
    // show.
    p.listVoltDiv = {2000000, 1000000};
    p.iProbeType[0] = 1;
    // Passing a new record refreshes the texts at once, unlike a change of source, so the amperes
    // of the new probe type appear without a further step.
    f.dialog->UpdateCtrlParam(p);
    EXPECT_EQ(f.menuTexts("bnVoltDiv"), (QStringList{"2 A", "1 A"}));
    EXPECT_EQ(f.text("bnVoltDiv"), "1 A");
    EXPECT_EQ(f.child<QComboBox>("cbSource_1")->count(), 4) << "the channel lists stay";
}

} // namespace
