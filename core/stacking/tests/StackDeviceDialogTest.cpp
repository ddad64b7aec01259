// The dialog frame both stacking dialogs stand on: the table ticks and the OK rule in both
// modes, the chosen devices, texts again on a language change, and the thread ended by a close.
#include "core/stacking/StackDeviceDialog.h"
#include "core/stacking/tests/RecordingLinks.h"
#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Three devices, identities "A", "B", "C", all stack-capable; the test sets the chain verdict.
class ThreeDeviceDialog final : public StackDeviceDialog
{
public:
    // Starts with A ticked in the single table and with A and B ticked in the stack table. The 2
    // is the cap on stack members that the first test runs into.
    explicit ThreeDeviceDialog(bool withThread) : StackDeviceDialog(2, nullptr)
    {
        auto *grid = new QGridLayout(this);
        // The form and buttons must exist before retranslate, which sets their texts.
        m_form.build(this, grid, QString(), QString(), false);
        createButtons(QString(), QString());
        extra = new QPushButton(this);
        retranslate();
        for (const char *id : {"A", "B", "C"}) {
            const QString s = QString::fromLatin1(id);
            m_form.singleModel->appendRow({StackCheckItem(s == "A"), StackTextItem(s), StackTextItem(s)});
            m_form.stackModel->appendRow(
                {StackCheckItem(s != "C"), StackTextItem(s), StackTextItem(s), StackTextItem(QString())});
        }
        // Has to agree with the ticks set above: A and B are ticked in the stack table, C is not.
        m_stackOrder = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        m_iSelCount = 1;
        if (withThread) {
            auto *links = new RecordingLinks;
            links->addDevice(0);
            setLinkThread(links);
        }
        // Tests begin in stack mode; the single-mode test switches over itself.
        m_form.raStack->setChecked(true);
    }

    // Sets the verdict by hand and applies the OK rule again, so that the rule can be tested
    // without a thread or link words.
    void setChainOk(bool ok)
    {
        m_fChainOk = ok;
        applyOkRule();
    }
    // Positions refer to this list, so A is 0, B is 1 and C is 2.
    QList<int> chosen() { return chosenPositions({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}); }
    QPushButton *ok() const { return okButton; }
    QPushButton *cancel() const { return CancelButton; }
    QStandardItemModel *single() const { return m_form.singleModel; }
    QStandardItemModel *stack() const { return m_form.stackModel; }
    QRadioButton *singleMode() const { return m_form.raSingle; }
    // Does both halves of a user's click: the tick itself and then the slot, as a check state set
    // from code sends no click signal.
    void click(QStandardItemModel *model, int row, bool ticked)
    {
        model->item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        on_ListViewClicked(model->index(row, 0));
    }

    QPushButton *extra = nullptr;
    // Counts the calls of retranslateExtra; the language test compares it with the count taken
    // before the event.
    int extraTexts = 0;

protected:
    void retranslateExtra() override { ++extraTexts; }
};

// The order goes from A, B to B, then B, C, and at last C, A when the third tick exceeds the cap.
// OK needs two members and a right chain together.
TEST(StackDeviceDialog, StackTicksKeepTheOrderAndOkNeedsTwoOverARightChain)
{
    ThreeDeviceDialog d(false);
    d.setChainOk(false);
    EXPECT_FALSE(d.ok()->isEnabled());
    d.click(d.stack(), 0, false);   // A leaves the stack
    EXPECT_EQ(d.stackOrder(), QStringList{QStringLiteral("B")});
    // The chain is right now, so the missing second member alone keeps OK disabled.
    d.setChainOk(true);
    EXPECT_FALSE(d.ok()->isEnabled()) << "one instrument is no stack";
    d.click(d.stack(), 2, true);
    EXPECT_EQ(d.stackOrder(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    d.click(d.stack(), 0, true);    // beyond the cap of two the first member leaves
    EXPECT_EQ(d.stackOrder(), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
    // The fourth column shows the place in the order, not the row: A in row 0 is second, C in row
    // 2 is first, and B, pushed out, loses both number and tick.
    EXPECT_EQ(d.stack()->item(0, 3)->text(), QStringLiteral("2"));
    EXPECT_EQ(d.stack()->item(1, 3)->text(), QStringLiteral("---"));
    EXPECT_EQ(d.stack()->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.stack()->item(2, 3)->text(), QStringLiteral("1"));
    EXPECT_TRUE(d.ok()->isEnabled());
    // The positions come in stack order, C before A, not in row order.
    EXPECT_EQ(d.chosen(), (QList<int>{2, 0}));
    EXPECT_EQ(d.selectedCount(), 2);
    // Two members remain, so this time the chain verdict alone disables OK.
    d.setChainOk(false);
    EXPECT_FALSE(d.ok()->isEnabled());
}

TEST(StackDeviceDialog, SingleModeKeepsOneTickedDevice)
{
    ThreeDeviceDialog d(false);
    d.singleMode()->setChecked(true);
    // A was ticked from the start, so ticking C must take A's tick away.
    d.click(d.single(), 2, true);
    EXPECT_EQ(d.single()->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.chosen(), QList<int>{2});
    EXPECT_TRUE(d.ok()->isEnabled());
    // Unticking the last device is allowed; it leaves nothing chosen and OK disabled.
    d.click(d.single(), 2, false);
    EXPECT_FALSE(d.ok()->isEnabled());
    EXPECT_TRUE(d.chosen().isEmpty());
    // A click outside the tick column changes nothing.
    d.single()->item(1, 0)->setCheckState(Qt::Checked);
    // B is ticked by now, yet OK stays disabled: a click in column 1 does not make the dialog take
    // the tick up.
    d.on_ListViewClicked(d.single()->index(1, 1));
    EXPECT_FALSE(d.ok()->isEnabled());
}

TEST(StackDeviceDialog, ALanguageChangeRetranslatesTheButtonsAndTheDialogsOwnTexts)
{
    ThreeDeviceDialog d(false);
    EXPECT_EQ(d.ok()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.cancel()->text(), QStringLiteral("Cancel"));
    // Emptied first, so that the OK found below can only come from the language change.
    d.ok()->setText(QString());
    const int before = d.extraTexts;
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the results can be checked without an event loop.
    QCoreApplication::sendEvent(&d, &change);
    EXPECT_EQ(d.ok()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.extraTexts, before + 1);
}

TEST(StackDeviceDialog, ClosingEndsTheLinkCheckThreadOnce)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    ThreeDeviceDialog d(true);
    // The cast holds because the constructor put a RecordingLinks in as the link thread.
    auto *links = static_cast<RecordingLinks *>(d.linkThread());
    d.startLinkCheck();
    // One finished pass proves that the thread really runs before the close has to end it. Paused
    // passes count as well, so this needs no unpausing.
    ASSERT_TRUE(links->waitForPasses(1, jx::test::HangBound()));
    d.close();
    // From here on the test asks the dialog and leaves the links pointer alone, as the dialog has
    // given the thread up.
    EXPECT_EQ(d.linkThread(), nullptr);
    d.stopLinkCheck();   // a second stop does nothing
    d.startLinkCheck();  // nor does a start without a thread
    EXPECT_EQ(d.linkThread(), nullptr);
}

} // namespace
