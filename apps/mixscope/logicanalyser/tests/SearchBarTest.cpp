// The search bar and its pop-ups under QTest: operator rows, keys, the column choice and the
// pop-ups' closing.
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/logicanalyser/SearchColSelWidget.h"
#include "apps/mixscope/logicanalyser/SearchOptionWidget.h"
#include "testing/EventLoopWait.h"
#include "testing/subwindow/TextTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a search bar with simulated keys and clicks and checks what it shows, which signals it
// emits and what it writes into a SEARCH_OPTION record. The fixture hands the bar a pointer to its
// own record, so a test reads the result of typing or clicking straight from options. SetUp
// attaches the table and waits until the bar is exposed, which has to come before simulated input.
// Child widgets are found by object name and pop-ups by scanning the top-level widgets. Members
// are destroyed in reverse order, so the bar goes before the model and the record it was given.
class SearchBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 66 columns are more than the 64 bits of the column mask, so the tests can reach column
        // 64, which wraps round to bit 0.
        model = std::make_unique<TextTableModel>(3, 66);
        bar = std::make_unique<AdvSearchWidget>(&options);
        bar->SetSearchModel(model.get());
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get(), jx::test::HangBound()));
    }

    // A missing name is reported with EXPECT and the null pointer is still returned, because
    // ASSERT can only be used in functions that return void.
    template <typename W>
    W *child(const char *name) const
    {
        W *w = bar->findChild<W *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit *ed1() const { return child<QLineEdit>("edText1"); }
    QLineEdit *ed2() const { return child<QLineEdit>("edText2"); }
    // A hidden label reads as "-", so one string comparison covers both the text and the
    // visibility. isHidden looks at the widget's own hidden state and does not depend on its
    // parents being shown.
    QString lead() const { return child<QLabel>("lbTextLead")->isHidden() ? "-" : child<QLabel>("lbTextLead")->text(); }
    QString mid() const { return child<QLabel>("lbTextMid")->isHidden() ? "-" : child<QLabel>("lbTextMid")->text(); }
    // Returns the first visible top-level widget of type P, or null. Hidden ones are skipped, so a
    // pop-up that was closed but not yet deleted is not taken for an open one.
    template <typename P>
    P *popup() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<P *>(w))
                if (p->isVisible())
                    return p;
        return nullptr;
    }

    SEARCH_OPTION options;
    std::unique_ptr<TextTableModel> model;
    std::unique_ptr<AdvSearchWidget> bar;
};

} // namespace

TEST_F(SearchBar, OperatorRows)
{
    struct Row { int op; int flags; const char *lead; bool field1; const char *mid; bool field2; };
    // For operator 6 the flags choose the comparison, 1 to 6, and only 5 and 6 show the second
    // field. The text operators 0 and 1 need no field at all.
    const Row rows[] = {
        {0, 0, "Text is not empty", false, "-", false}, {1, 0, "Text is empty", false, "-", false},
        {2, 0, "Text includes", true, "-", false},       {3, 0, "Text not includes", true, "-", false},
        {4, 0, "Text matched", true, "-", false},        {5, 0, "Text not matched", true, "-", false},
        {6, 1, "Value =", true, "-", false},             {6, 2, "Value !=", true, "-", false},
        {6, 3, "Value >", true, "-", false},             {6, 4, "Value <", true, "-", false},
        {6, 5, "-", true, "< Value <", true},            {6, 6, "Value <", true, "OR Value >", true},
    };
    // The same bar serves all rows, so each row also checks that the labels and fields of the row
    // before it were put away.
    for (const Row &r : rows) {
        bar->ApplySearchOption(r.op, r.flags, 44);
        EXPECT_EQ(lead(), r.lead) << r.op << " " << r.flags;
        EXPECT_EQ(!ed1()->isHidden(), r.field1) << r.op << " " << r.flags;
        EXPECT_EQ(mid(), r.mid) << r.op << " " << r.flags;
        EXPECT_EQ(!ed2()->isHidden(), r.field2) << r.op << " " << r.flags;
    }
    // The option mark: only for text operators with match case or a regular expression.
    bar->ApplySearchOption(2, 0x11, 44);
    auto *mark = child<QLabel>("lbTextOption");
    EXPECT_FALSE(mark->isHidden());
    EXPECT_EQ(mark->toolTip(), "Match Case: Yes\r\nUse Regular Expression: Yes");
    EXPECT_EQ(mark->pixmap(Qt::ReturnByValue).width(), QFontMetrics(QFont("Arial", 6)).horizontalAdvance("EX"));
    // 0x02 has neither of the two bits that 0x11 sets, so both the mark and its tooltip must go
    // again.
    bar->ApplySearchOption(2, 0x02, 44);
    EXPECT_TRUE(mark->isHidden());
    EXPECT_TRUE(mark->toolTip().isEmpty());
}

TEST_F(SearchBar, ReturnF3AndShiftStartSearches)
{
    QSignalSpy start(bar.get(), &AdvSearchWidget::sig_StartSearch);
    QTest::keyClick(ed1(), Qt::Key_Return);
    EXPECT_EQ(start.size(), 0);   // nothing to search for yet
    QTest::keyClicks(ed1(), "ACK");
    QTest::keyClick(ed1(), Qt::Key_Return);
    QTest::keyClick(ed1(), Qt::Key_Enter, Qt::ShiftModifier);
    QTest::keyClick(ed1(), Qt::Key_F3);
    QTest::keyClick(ed1(), Qt::Key_F3, Qt::ShiftModifier);
    // Return, Shift+Enter, F3 and Shift+F3 give one signal each. The argument is the upward
    // direction, so Shift turns false into true: false, true, false, true.
    ASSERT_EQ(start.size(), 4);
    EXPECT_EQ(start[0][0].toBool(), false);
    EXPECT_EQ(start[1][0].toBool(), true);
    EXPECT_EQ(start[2][0].toBool(), false);
    EXPECT_EQ(start[3][0].toBool(), true);
    // Starting a search stores the field in the record; the test does not call StoreInput here.
    EXPECT_STREQ(options.text, "ACK");
    QTest::mouseClick(child<QToolButton>("bnSearchUp"), Qt::LeftButton);
    EXPECT_EQ(start.size(), 5);
    EXPECT_EQ(start[4][0].toBool(), true);
}

TEST_F(SearchBar, EmptyOperatorsSearchAtOnceAndRangesNeedBothBounds)
{
    QSignalSpy start(bar.get(), &AdvSearchWidget::sig_StartSearch);
    // Operator 1, "Text is empty", has nothing to type, so the click starts the search although
    // the fields are blank.
    bar->ApplySearchOption(1, 0x100, 44);
    QTest::mouseClick(child<QToolButton>("bnSearchDown"), Qt::LeftButton);
    EXPECT_EQ(start.size(), 1);
    bar->ApplySearchOption(6, 5, 44);
    QTest::keyClicks(ed1(), "10");
    // Only the lower bound is filled in, so the count has to stay at 1 until the second field has
    // a text too.
    QTest::mouseClick(child<QToolButton>("bnSearchUp"), Qt::LeftButton);
    EXPECT_EQ(start.size(), 1);
    QTest::keyClicks(ed2(), "20");
    QTest::mouseClick(child<QToolButton>("bnSearchUp"), Qt::LeftButton);
    EXPECT_EQ(start.size(), 2);
    EXPECT_STREQ(options.text, "10");
    // A range keeps both bounds in the one text buffer: the lower one from byte 0, the upper one
    // from byte 32.
    EXPECT_STREQ(options.text + 32, "20");
}

TEST_F(SearchBar, TextsLongerThanTheRecordAreCut)
{
    ed1()->setText(QString(100, QChar('a')) + QChar(0x263A));
    EXPECT_TRUE(bar->StoreInput());
    // 63 characters and the terminator fill the 64 bytes of text. The last typed character lies
    // beyond the cut and leaves no trace.
    EXPECT_EQ(std::string(options.text), std::string(63, 'a'));
    bar->ApplySearchOption(6, 6, 44);
    ed1()->setText(QString(40, QChar('1')));
    ed2()->setText(QString::fromUtf8("\u263A2"));
    EXPECT_TRUE(bar->StoreInput());
    // With two bounds each half has 32 bytes, so 40 digits are cut to 31 plus a terminator and
    // cannot run into the upper bound.
    EXPECT_EQ(std::string(options.text), std::string(31, '1'));
    EXPECT_STREQ(options.text + 32, "?2");   // outside Latin-1
}

TEST_F(SearchBar, ColumnChoiceAndThePicker)
{
    auto *columns = child<QComboBox>("cbSearchCol");
    // The list is "Search All Fields", then the 66 columns, then "Selected Fields...", so column n
    // stands at index n + 1 and the last entry at 67.
    ASSERT_EQ(columns->count(), 66 + 2);
    EXPECT_EQ(columns->itemText(0), "Search All Fields");
    EXPECT_EQ(columns->itemText(67), "Selected Fields...");
    EXPECT_EQ(columns->itemData(1 + 64).toULongLong(), 1u);   // column 64 shares bit 0
    QSignalSpy updated(bar.get(), &AdvSearchWidget::sig_UpdateSearchOption);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is emitted by hand. Index 3 is column 2, which gives the mask 1 << 2 = 4.
    columns->setCurrentIndex(3);
    emit columns->activated(3);
    EXPECT_EQ(options.columnMask, 4u);
    EXPECT_EQ(updated.size(), 1);

    emit columns->activated(67);   // the picker opens; the mask stays until a box is ticked
    auto *picker = popup<SearchColSelWidget>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(options.columnMask, 4u);
    QTreeWidgetItem *top = picker->Tree()->topLevelItem(0);
    ASSERT_EQ(top->childCount(), 66);
    // Mask 4 ticks column 2 alone, so the parent item is neither fully checked nor unchecked.
    EXPECT_EQ(top->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(top->child(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(top->child(64)->checkState(0), Qt::Unchecked);   // column 64 goes with bit 0
    top->setCheckState(0, Qt::Checked);
    EXPECT_EQ(options.columnMask, ~0ULL);
    top->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(options.columnMask, 0u);
    // Starting from an empty mask, ticking column 64 sets bit 0, and the mask becomes 1.
    top->child(64)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(options.columnMask, 1u);
    EXPECT_EQ(top->checkState(0), Qt::PartiallyChecked);
    // Removes the pop-up before the test ends, so that none is left for a later scan of the
    // top-level widgets.
    delete picker;
}

TEST_F(SearchBar, OptionPopupOnTheInitialOptionsAndItsChanges)
{
    // No option was applied before, so the checks that follow pin down the defaults of a fresh
    // SEARCH_OPTION as the pop-up shows them.
    QTest::mouseClick(child<QToolButton>("bnSearchSetting"), Qt::LeftButton);
    auto *pop = popup<SearchOptionWidget>();
    ASSERT_TRUE(pop);
    auto *textComp = pop->findChild<QComboBox *>("cbTextComp");
    EXPECT_EQ(textComp->currentText(), "Include text");
    EXPECT_TRUE(pop->findChild<QRadioButton *>("raTextComp")->isChecked());
    EXPECT_TRUE(pop->findChild<QCheckBox *>("ckRegExp")->isChecked());
    EXPECT_FALSE(pop->findChild<QCheckBox *>("ckCaseSense")->isChecked());
    EXPECT_TRUE(pop->findChild<QCheckBox *>("ckMultiCol")->isChecked());
    EXPECT_EQ(pop->findChild<QComboBox *>("cbColLogic")->currentText(), "Logic AND");
    EXPECT_EQ(pop->findChild<QComboBox *>("cbSep")->currentText(), ",");
    EXPECT_EQ(pop->pos(), bar->findChild<QToolButton *>("bnSearchSetting")->mapToGlobal(QPoint(0, 23)));

    auto *caseSense = pop->findChild<QCheckBox *>("ckCaseSense");
    ASSERT_TRUE(caseSense->isEnabled());
    caseSense->click();
    EXPECT_TRUE(caseSense->isChecked());
    EXPECT_EQ(options.op, 2);
    // 0x1 is match case, just ticked; 0x10 is the regular expression and 0x300 the AND over
    // several columns, both on from the start.
    EXPECT_EQ(options.flags, 0x1 | 0x10 | 0x300);
    pop->findChild<QRadioButton *>("raValueComp")->click();
    // The comparison codes start at 1, so list index 4 becomes 5 and index 0 becomes 1.
    pop->findChild<QComboBox *>("cbValueComp")->setCurrentIndex(4);   // in range
    EXPECT_EQ(options.op, 6);
    EXPECT_EQ(options.flags, 5 | 0x100);   // a range compares one column
    EXPECT_FALSE(pop->findChild<QCheckBox *>("ckMultiCol")->isEnabled());
    EXPECT_EQ(mid(), "< Value <");
    // The range had put 0x100 into the flags, so the earlier AND choice has to be remembered apart
    // from them for 0x300 to return.
    pop->findChild<QComboBox *>("cbValueComp")->setCurrentIndex(0);   // "=": the multi-column choice is back
    EXPECT_TRUE(pop->findChild<QCheckBox *>("ckMultiCol")->isChecked());
    EXPECT_EQ(options.flags, 1 | 0x300);
    delete pop;
}

TEST_F(SearchBar, PopupClosesWhenTheFocusLeavesAndStaysWhileInside)
{
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, jx::test::HangBound()));
    QTest::mouseClick(child<QToolButton>("bnSearchSetting"), Qt::LeftButton);
    // The QPointer turns null when the pop-up is destroyed. The last check waits for that, so
    // merely hiding the pop-up would not satisfy it.
    QPointer<SearchOptionWidget> pop = popup<SearchOptionWidget>();
    ASSERT_TRUE(pop);
    pop->activateWindow();
    // The focus sits on a child and not on the pop-up itself, so the pop-up has to count focus
    // anywhere inside it as its own.
    pop->findChild<QComboBox *>("cbSep")->setFocus();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pop, &leave);   // the mouse left, the focus is inside: checked again later
    EXPECT_TRUE(pop->isVisible());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pop, &enter);
    EXPECT_TRUE(pop->isVisible());

    other.activateWindow();
    other.setFocus();
    // Sets Qt's own record of the active window, so the focus change does not depend on how a
    // window system answers the activation request.
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(WaitUntil([&] { return pop.isNull(); }));
}

TEST_F(SearchBar, BusyProgressOutcomeAndHitIndex)
{
    bar->SetBusy();
    EXPECT_TRUE(child<QWidget>("wdInput")->isHidden());
    EXPECT_FALSE(child<QWidget>("wdProgress")->isHidden());
    bar->SetProgress("Searching...1200/50000", 2);
    auto *progress = child<QProgressBar>("pbProgress");
    EXPECT_EQ(progress->format(), "Searching...1200/50000");
    // The format holds no placeholder such as %p, so QProgressBar shows it unchanged and text()
    // equals format().
    EXPECT_EQ(progress->text(), "Searching...1200/50000");
    EXPECT_EQ(progress->value(), 2);
    QSignalSpy stop(bar.get(), &AdvSearchWidget::sig_ForceStopSearch);
    QTest::mouseClick(child<QToolButton>("bnCancel"), Qt::LeftButton);
    EXPECT_EQ(stop.size(), 1);
    // The outcome ends the busy state: the input part comes back, and false colours the field as
    // not found.
    bar->SetSearchResult(false);
    EXPECT_FALSE(child<QWidget>("wdInput")->isHidden());
    EXPECT_EQ(ed1()->styleSheet(), "QLineEdit { background: rgb(255, 128, 128); }");
    QTest::keyClick(ed1(), Qt::Key_X);   // editing restores the normal look
    EXPECT_EQ(ed1()->styleSheet(), "QLineEdit:focus{ background: rgb(0, 255, 255); }");

    QSignalSpy jump(bar.get(), &AdvSearchWidget::sig_JpToSearch);
    // The index is zero-based here and shown from 1, so (1, 5) reads "2 / 5". Setting it from code
    // must not emit a jump; otherwise reporting a hit would itself ask for another one.
    bar->SetHitIndex(1, 5);
    auto *index = child<QSpinBox>("spSearchIndex");
    EXPECT_FALSE(index->isHidden());
    EXPECT_EQ(index->text(), "2 / 5");
    EXPECT_EQ(jump.size(), 0);
    index->setValue(4);
    ASSERT_EQ(jump.size(), 1);
    // The box value 4 is the fourth hit, sent as the zero-based index 3.
    EXPECT_EQ(jump[0][0].toInt(), 3);
}
