// The counter and timer editors driven as a user drives them: typed text, Return, the unit
// button, under the C locale and under a comma locale.
#include "core/triggers/clause/cCnterObjDlg.h"
#include "core/triggers/clause/cCounterObj.h"
#include "core/triggers/clause/cTimerObj.h"
#include "core/triggers/clause/cTimerObjDlg.h"

#include "testing/EventLoopWait.h"
#include "testing/RequireOrSkip.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// The desktop's locale for one test: Qt's default locale and the C library's numbers.
class DesktopLocale
{
public:
    // The previous name is read before the second setlocale call and copied into a string, because
    // setlocale may reuse its buffer. A name the C library does not know leaves its numbers
    // unchanged and makes active() false.
    explicit DesktopLocale(const char *name)
        : previous_(std::setlocale(LC_NUMERIC, nullptr))
        , active_(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
        // QLocale gets the part before the dot: "de_DE.UTF-8" becomes "de_DE", while "C" has no
        // dot and stays whole.
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
    }
    ~DesktopLocale()
    {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        // Qt's default goes back to the C locale, not to a remembered one, so tests that follow
        // can rely on C.
        QLocale::setDefault(QLocale::c());
    }
    bool active() const { return active_; }

private:
    // Declared before active_, and it must stay so: members are initialised in this order, and
    // active_ is what switches the locale.
    std::string previous_;
    bool active_;
};

// Finds the editor's widgets by object name and does not own them, so a form must not be used
// after its timer. The editor member comes first because the other initialisers search in it.
struct TimerForm
{
    explicit TimerForm(cTimerObj &timer)
        : editor(timer.TimerEditor())
        , edit(editor->findChild<QLineEdit *>(QStringLiteral("edTime")))
        , unit(editor->findChild<QPushButton *>(QStringLiteral("pbTimeUnit")))
        , minimum(editor->findChild<QLabel *>(QStringLiteral("lbMin")))
        , maximum(editor->findChild<QLabel *>(QStringLiteral("lbMax")))
        , step(editor->findChild<QLabel *>(QStringLiteral("lbStep")))
    {
    }
    // Replaces the entry as typed and finishes it with Return.
    void Type(const QString &text)
    {
        // Selecting and deleting empties the field first, so the new text does not join the old
        // one.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    cTimerObjDlg *editor;
    QLineEdit *edit;
    QPushButton *unit;
    QLabel *minimum;
    QLabel *maximum;
    QLabel *step;
};

class TimerEditorUnderLocale : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(locale_.active(), GetParam() << " is not installed");
        // An installed locale could still write a decimal point, and then the comma runs would
        // prove nothing. The probe prints 1.5 through the C library and expects "1,5"; a failed
        // ASSERT in SetUp keeps the test body from running.
        if (std::string(GetParam()) != "C") {
            char probe[8];
            std::snprintf(probe, sizeof probe, "%.1f", 1.5);
            ASSERT_STREQ(probe, "1,5") << "the locale does not write a decimal comma";
        }
    }
    // Built before SetUp and destroyed after the test body, so the timers and forms of a test live
    // entirely under this locale.
    DesktopLocale locale_{GetParam()};
};

struct ShownCase
{
    uint64_t ns;
    const char *text;
    const char *unit;
};

TEST_P(TimerEditorUnderLocale, StoredDelaysShowInTheirLargestWholeUnit)
{
    // The decimals follow the unit: three for us, six for ms, nine for S, none for ns. 1500 reads
    // as 1.500 us, but 1501 would be 1.501 us and stays in ns. The point is expected under the
    // comma locale too.
    const ShownCase cases[] = {
        {3000000, "3.000000", "ms"},
        {1500, "1.500", "us"},
        {1501, "1501", "ns"},
        {7000000000ull, "7.000000000", "S"},
        {2000000000ull, "2.000000000", "S"},
        {0, "0", "ns"},
    };
    cTimerObj timer(10);
    TimerForm form(timer);
    for (const ShownCase &c : cases) {
        // Writing the fields does not touch the widgets; UpdateEditor carries them over, and it
        // needs the flag set, or the editor shows its 5 ns default.
        timer.m_u64Value = c.ns;
        timer.m_fValueSet = true;
        timer.UpdateEditor();
        EXPECT_EQ(form.edit->text().toStdString(), c.text) << c.ns;
        EXPECT_EQ(form.unit->text().toStdString(), c.unit) << c.ns;
    }
}

TEST_P(TimerEditorUnderLocale, TypedFractionInMillisecondsStoresWholeNanoseconds)
{
    cTimerObj timer(10);
    TimerForm form(timer);
    QTest::mouseClick(form.unit, Qt::LeftButton); // us
    QTest::mouseClick(form.unit, Qt::LeftButton); // ms
    ASSERT_EQ(form.unit->text(), QStringLiteral("ms"));
    // The point is the decimal sign under both locales: 1.5 ms is 1500000 ns.
    form.Type(QStringLiteral("1.5"));
    EXPECT_EQ(timer.m_u64Value, 1500000u);
    EXPECT_TRUE(timer.m_fValueSet);
    // A value taken through every unit comes back to the nanosecond.
    form.Type(QStringLiteral("1.234567"));
    // Four units make a full round, so four presses end at ms again. 1.234567 ms uses all six
    // decimals, so rounding in a step on the way would change the final 1234567 ns.
    for (int press = 0; press < 4; ++press)
        QTest::mouseClick(form.unit, Qt::LeftButton);
    EXPECT_EQ(form.unit->text(), QStringLiteral("ms"));
    EXPECT_EQ(timer.m_u64Value, 1234567u);
}

TEST_P(TimerEditorUnderLocale, LimitsFollowTheTickPeriod)
{
    cTimerObj timer(10);
    TimerForm form(timer);
    // The minimum is three ticks and the step is one: period 5 gives 15 and 5, period 2.5 gives
    // 7.5 and 2.5. The maximum stays at 8 days for both periods.
    EXPECT_EQ(form.minimum->text(), QStringLiteral("Minimum 15 ns"));
    EXPECT_EQ(form.step->text(), QStringLiteral("Step 5 ns"));
    EXPECT_EQ(form.maximum->text(), QStringLiteral("Maximum 8 Days"));
    timer.UpdateEditor(); // tick period 5 until a record is decoded
    EXPECT_EQ(form.minimum->text(), QStringLiteral("Minimum 15 ns"));
    EXPECT_EQ(form.step->text(), QStringLiteral("Step 5 ns"));
    timer.m_dbTickPeriod = 2.5;
    timer.UpdateEditor();
    EXPECT_EQ(form.minimum->text(), QStringLiteral("Minimum 7.5 ns"));
    EXPECT_EQ(form.step->text(), QStringLiteral("Step 2.5 ns"));
    EXPECT_EQ(form.maximum->text(), QStringLiteral("Maximum 8 Days"));
}

INSTANTIATE_TEST_SUITE_P(Locales, TimerEditorUnderLocale, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "de_DE.UTF-8" with its dot and hyphen cannot
                             // serve as one.
                             return std::string(info.param) == "C" ? std::string("CLocale")
                                                                   : std::string("CommaLocale");
                         });

TEST(TimerEditor, NewTimerShowsFiveNanoseconds)
{
    cTimerObj timer(11);
    TimerForm form(timer);
    EXPECT_EQ(form.edit->text(), QStringLiteral("5"));
    EXPECT_EQ(form.unit->text(), QStringLiteral("ns"));
    EXPECT_FALSE(timer.m_fValueSet);
    // An object that has no value yet shows 5 ns whatever it holds.
    timer.m_u64Value = 3000;
    // With the flag still false, the 3000 ns just written must not reach the field.
    timer.UpdateEditor();
    EXPECT_EQ(form.edit->text(), QStringLiteral("5"));
}

TEST(TimerEditor, UnitButtonKeepsTheDelayAndMarksTheTimerSet)
{
    cTimerObj timer(10);
    TimerForm form(timer);
    form.editor->show();
    form.editor->activateWindow();
    // No Return is sent in this test. The edit ends when the field loses the focus, and focus
    // changes work only in an active window, so the test waits for activation, up to HangBound().
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.editor, jx::test::HangBound()));
    form.edit->setFocus();
    form.edit->selectAll();
    QTest::keyClicks(form.edit, QStringLiteral("1500")); // typed; the click ends the edit
    QTest::mouseClick(form.unit, Qt::LeftButton);
    // The press changes the unit, not the delay: the 1500 ns entry is stored first and then shown
    // as 1.500 us.
    EXPECT_EQ(form.edit->text(), QStringLiteral("1.500"));
    EXPECT_EQ(form.unit->text(), QStringLiteral("us"));
    EXPECT_EQ(timer.m_u64Value, 1500u);
    EXPECT_TRUE(timer.m_fValueSet);
}

TEST(TimerEditor, UnitsShowWholeOrOneDecimal)
{
    // The expected unit is the largest one in which the delay is at least 1 and needs at most one
    // decimal. 999900000 is 999.9 ms, but 1510 would be 1.51 us and stays in ns, as does 500,
    // which is less than 1 us. Zero also falls to ns.
    const struct
    {
        uint64_t ns;
        int32_t unit;
    } cases[] = {
        {0, cTimerObjDlg::kNs},           {5, cTimerObjDlg::kNs},
        {500, cTimerObjDlg::kNs},         {1000, cTimerObjDlg::kUs},
        {1500, cTimerObjDlg::kUs},        {1501, cTimerObjDlg::kNs},
        {1510, cTimerObjDlg::kNs},        {3000000, cTimerObjDlg::kMs},
        {2500000, cTimerObjDlg::kMs},     {999900000, cTimerObjDlg::kMs},
        {7000000000ull, cTimerObjDlg::kS}, {1500000000ull, cTimerObjDlg::kS},
        {UINT64_MAX, cTimerObjDlg::kNs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cTimerObjDlg::BestTimeUnit(c.ns), c.unit) << c.ns;
}

TEST(TimerEditor, ResetShowsFiveNanosecondsButKeepsTheTimer)
{
    cTimerObj timer(10);
    TimerForm form(timer);
    // One press moves from ns to us, so the "2" typed next means 2000 ns.
    QTest::mouseClick(form.unit, Qt::LeftButton);
    form.Type(QStringLiteral("2"));
    ASSERT_EQ(timer.m_u64Value, 2000u);
    // Reset acts on the form alone. Afterwards the field reads 5 ns while the timer still holds
    // 2000, so the two disagree.
    timer.Reset();
    EXPECT_EQ(form.edit->text(), QStringLiteral("5"));
    EXPECT_EQ(form.unit->text(), QStringLiteral("ns"));
    EXPECT_EQ(timer.m_u64Value, 2000u);
}

struct ParseCase
{
    const char *text;
    int32_t unit;
    uint64_t ns;
};

// Limits are shown, not enforced; texts that are no number, negative or beyond 64 bits
// still give a defined value.
TEST(TimerEditor, EnteredTextsConvertWithoutWrapping)
{
    // In ns a fraction is refused as a whole: "1.5" gives 0, not 1. In larger units it is scaled
    // and cut, so 2.0000000009 S gives 2000000000. A comma is no decimal sign here, blanks around
    // a number are ignored, exponents count (1e3 us is 1000000 ns), negative entries give 0, and
    // too large ones stop at UINT64_MAX.
    const ParseCase cases[] = {
        {"691200000000001", cTimerObjDlg::kNs, 691200000000001ull}, // beyond 8 days: kept
        {"1", cTimerObjDlg::kNs, 1},                                // below the minimum: kept
        {" 42 ", cTimerObjDlg::kNs, 42},
        {"1.5", cTimerObjDlg::kNs, 0},
        {"abc", cTimerObjDlg::kNs, 0},
        {"", cTimerObjDlg::kNs, 0},
        {"-5", cTimerObjDlg::kNs, 0},
        {"18446744073709551615", cTimerObjDlg::kNs, UINT64_MAX},
        {"99999999999999999999999", cTimerObjDlg::kNs, UINT64_MAX},
        {"1.5", cTimerObjDlg::kMs, 1500000},
        {"1,5", cTimerObjDlg::kMs, 0},
        {".25", cTimerObjDlg::kUs, 250},
        {"2.0000000009", cTimerObjDlg::kS, 2000000000}, // the fraction of a nanosecond drops
        {"1e3", cTimerObjDlg::kUs, 1000000},
        {"-1.5", cTimerObjDlg::kMs, 0},
        {"-1e3", cTimerObjDlg::kUs, 0},
        {"1e300", cTimerObjDlg::kS, UINT64_MAX},
        {"99999999999999999999.5", cTimerObjDlg::kS, UINT64_MAX},
        {"nan", cTimerObjDlg::kS, 0},
        {"x1", cTimerObjDlg::kS, 0},
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(cTimerObjDlg::ParseText(QString::fromLatin1(c.text), c.unit), c.ns)
            << '"' << c.text << "\" unit " << c.unit;
}

TEST(TimerEditor, HugeDelaysShowInFull)
{
    // UINT64_MAX has more digits than a double can hold exactly, so a conversion through double
    // would change the last ones. Text and value must match to the nanosecond in both directions.
    EXPECT_EQ(cTimerObjDlg::ValueText(UINT64_MAX, cTimerObjDlg::kS), QStringLiteral("18446744073.709551615"));
    EXPECT_EQ(cTimerObjDlg::ValueText(UINT64_MAX, cTimerObjDlg::kNs), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(cTimerObjDlg::ParseText(QStringLiteral("18446744073.709551615"), cTimerObjDlg::kS), UINT64_MAX);
}

struct CounterForm
{
    explicit CounterForm(cCounterObj &counter)
        : spin(counter.CounterEditor()->findChild<QSpinBox *>(QStringLiteral("spinBox")))
    {
    }
    // Belongs to the counter's editor, so it must not be used after the counter is gone.
    QSpinBox *spin;
};

TEST(CounterEditor, NewCounterShowsOneAndStoresZero)
{
    cCounterObj counter(8, 8);
    CounterForm form(counter);
    EXPECT_EQ(form.spin->value(), 1);
    EXPECT_EQ(form.spin->minimum(), 1);
    EXPECT_EQ(form.spin->maximum(), 32767);
    // Storing marks the counter as set even though nothing was typed. The shown 1 goes in as 0,
    // since the count is kept one below the loops.
    counter.CounterEditor()->StoreValue();
    EXPECT_EQ(counter.m_u32Count, 0u);
    EXPECT_TRUE(counter.m_fValueSet);
}

TEST(CounterEditor, CountShowsOneMoreAndTypedLoopsStoreOneLess)
{
    cCounterObj counter(9, 9);
    CounterForm form(counter);
    counter.m_u32Count = 99;
    counter.UpdateEditor();
    EXPECT_EQ(form.spin->value(), 100);
    // The selection makes the typed digits replace the 100 instead of being added to it.
    form.spin->selectAll();
    QTest::keyClicks(form.spin, QStringLiteral("250"));
    EXPECT_EQ(counter.m_u32Count, 99u) << "the spin box alone changes nothing";
    counter.CounterEditor()->StoreValue();
    EXPECT_EQ(counter.m_u32Count, 249u);
    // A count beyond the spin box shows its maximum, without a wrap.
    counter.m_u32Count = UINT32_MAX;
    // Adding one to UINT32_MAX in 32 bits would give 0, so the expected 32767 shows that the value
    // is limited without that overflow.
    counter.UpdateEditor();
    EXPECT_EQ(form.spin->value(), 32767);
}

TEST(CounterEditor, ResetShowsOneButKeepsTheCounter)
{
    cCounterObj counter(8, 8);
    CounterForm form(counter);
    counter.m_u32Count = 7;
    counter.UpdateEditor();
    // The count of 7 showed as 8 loops; Reset puts 1 on the form and leaves the count alone.
    counter.Reset();
    EXPECT_EQ(form.spin->value(), 1);
    EXPECT_EQ(counter.m_u32Count, 7u);
}

// Both editors as the clause dialog shows them; the pictures go to JX_GRAB_DIR when it is set.
TEST(ClauseEditors, GrabAtTheirFormSizes)
{
    cCounterObj counter(8, 8);
    cTimerObj timer(10);
    timer.m_u64Value = 3000000;
    timer.m_fValueSet = true;
    timer.m_dbTickPeriod = 2.5;
    timer.UpdateEditor();
    const struct
    {
        QWidget *editor;
        QSize size;
        const char *name;
    } editors[] = {
        {counter.Editor(), QSize(386, 429), "cCnterObjDlg.png"},
        {timer.Editor(), QSize(361, 337), "cTimerObjDlg.png"},
    };
    for (const auto &e : editors) {
        EXPECT_EQ(e.editor->size(), e.size);
        // Qt can give dialogs a context help button in the title bar; these editors must not carry
        // that flag.
        EXPECT_FALSE(e.editor->windowFlags() & Qt::WindowContextHelpButtonHint);
        e.editor->show();
        const QPixmap picture = e.editor->grab();
        // grab() returns device pixels, so this equality holds at a pixel ratio of 1; on a scaled
        // display the picture would be larger than the form.
        EXPECT_EQ(picture.size(), e.size);
        if (const char *folder = std::getenv("JX_GRAB_DIR")) {
            // save() returns false when it cannot write, so a folder that does not exist fails the
            // test instead of passing without pictures.
            EXPECT_TRUE(picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(e.name)));
        }
        e.editor->hide();
    }
}

} // namespace
