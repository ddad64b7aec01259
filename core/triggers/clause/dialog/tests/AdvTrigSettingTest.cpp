// The advanced trigger settings dialog against its real settings file in a document folder of
// its own, read back by the settings store and by the independent Python reader; and the
// gesture on the About box's logo that opens it.
#include "DialogDriver.h"

#include "core/settings/EnvSettingsFile.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "core/triggers/clause/dialog/AdvTrigOpenFilter.h"
#include "core/triggers/clause/dialog/AdvTrigSetting.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Gives each test its own document folder and the settings path inside it. Store and Stored open
// the file anew on each call, so the tests compare what is on disk and not what a dialog holds in
// memory.
class AdvTrigSettingTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        // Has to happen before a dialog is built: the dialog works out its path itself, and the
        // first test expects that path to equal file.
        useDocumentFolder();
        file = path("doc/Mirel/ZUV/UserEnv_PA.kzr");
    }
    // A failing ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    void Store(const QString &key, int64_t value)
    {
        EnvSettingsFile settings;
        ASSERT_EQ(settings.preparePath(file, 0), 0);
        ASSERT_TRUE(settings.writeInt64(key, value));
    }
    int64_t Stored(const QString &key)
    {
        EnvSettingsFile settings;
        EXPECT_EQ(settings.preparePath(file, 1), 0);
        // No test expects this start value, so a read that leaves it untouched shows up as a
        // mismatch.
        int64_t value = -12345;
        EXPECT_EQ(settings.readInt64(key, value, -1), 0) << key.toStdString();
        return value;
    }
    template <typename W>
    static W *Find(const QDialog &dialog, const char *name)
    {
        W *widget = dialog.findChild<W *>(QString::fromLatin1(name));
        // Reports the missing object name before the caller uses the null pointer.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Presses a unit button until it reads the unit.
    static void ChooseUnit(const QDialog &dialog, const char *button, const char *unit)
    {
        auto *b = Find<QPushButton>(dialog, button);
        // The limit of four presses makes a unit that never comes up end in the expectation below
        // instead of an endless loop.
        for (int i = 0; i < 4 && b->text() != QLatin1String(unit); ++i)
            b->click();
        EXPECT_EQ(b->text(), QLatin1String(unit));
    }

    QString file;
    // Its list of shown dialogs grows over the whole test, so the gesture test compares sizes
    // before and after each press.
    ScriptedModalDialogs modal;
};

TEST_F(AdvTrigSettingTest, WithoutAFileAnEmptyOneIsCreatedAndTheDefaultsShow)
{
    ASSERT_FALSE(QFile::exists(file));
    AdvTrigSetting dialog;
    ASSERT_TRUE(QFile::exists(file));
    // Building the dialog creates the file but writes no keys, so the values checked below are the
    // defaults for absent keys.
    EXPECT_EQ(contents(file), QByteArray());
    EXPECT_EQ(AdvTrigSetting::SettingsPath(), file);
    for (const char *edit : {"edMinTime", "edMaxTime", "edTimeStep"})
        EXPECT_EQ(Find<QLineEdit>(dialog, edit)->text(), QStringLiteral("0")) << edit;
    for (const char *unit : {"bnMinTimeUnit", "bnMaxTimeUnit", "bnTimeStepUnit"})
        EXPECT_EQ(Find<QPushButton>(dialog, unit)->text(), QStringLiteral("ns")) << unit;
    EXPECT_EQ(Find<QSpinBox>(dialog, "spMinCounter")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(dialog, "spMaxCounter")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(dialog, "spTimeRandCount")->value(), 0);
    EXPECT_EQ(Find<QSpinBox>(dialog, "spCounterRandCount")->value(), 0);
    EXPECT_FALSE(Find<QGroupBox>(dialog, "gbAdjTimer")->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(dialog, "gbAdjCounter")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "ckManualStop")->isChecked());
    // The timer group is unchecked, and an unchecked QGroupBox disables its children.
    EXPECT_FALSE(Find<QSpinBox>(dialog, "spTimeRandCount")->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    dialog.show();
    // The picture is written only when JX_DIALOG_GRABS names a folder; no expectation depends on
    // it.
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/AdvTrigSetting.png"));
}

TEST_F(AdvTrigSettingTest, StoredTimesShowInTheirLargestUnit)
{
    // The unit chosen is the largest that leaves a whole number: 1500000 shows as 1500 us and not
    // 1.5 ms, and 1001 stays in ns. Seconds are the top unit, hence 5000 s. Zero and negative
    // values stay in ns, even -3000.
    const struct
    {
        int64_t stored;
        const char *text;
        const char *unit;
    } cases[] = {
        {1500000, "1500", "us"}, {2000000000, "2", "s"}, {1001, "1001", "ns"}, {5000000000000, "5000", "s"},
        {-3000, "-3000", "ns"},  {0, "0", "ns"},
    };
    for (const auto &c : cases) {
        Store(QStringLiteral("AdvTrig_TimeMax"), c.stored); // the minimum's key
        AdvTrigSetting dialog;
        EXPECT_EQ(Find<QLineEdit>(dialog, "edMinTime")->text(), QLatin1String(c.text)) << c.stored;
        EXPECT_EQ(Find<QPushButton>(dialog, "bnMinTimeUnit")->text(), QLatin1String(c.unit)) << c.stored;
    }
    // The time keys are crossed with the edits: AdvTrig_TimeMin fills edMaxTime, so 7000 shows
    // there as 7 us. The counter keys are not crossed.
    Store(QStringLiteral("AdvTrig_TimeMin"), 7000);
    Store(QStringLiteral("AdvTrig_TimeStep"), 30000000);
    // 0x15 sets bits 0, 2 and 4. The timer group and the manual stop come up checked and the
    // counter group does not; the Python test below gets bits 1 and 3 from the counter group and
    // its random box.
    Store(QStringLiteral("AdvTrig_Flag"), 0x15);
    Store(QStringLiteral("AdvTrig_CountMax"), 40000);
    AdvTrigSetting dialog;
    EXPECT_EQ(Find<QLineEdit>(dialog, "edMaxTime")->text(), QStringLiteral("7"));
    EXPECT_EQ(Find<QPushButton>(dialog, "bnMaxTimeUnit")->text(), QStringLiteral("us"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "edTimeStep")->text(), QStringLiteral("30"));
    EXPECT_EQ(Find<QPushButton>(dialog, "bnTimeStepUnit")->text(), QStringLiteral("ms"));
    EXPECT_TRUE(Find<QGroupBox>(dialog, "gbAdjTimer")->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(dialog, "gbAdjCounter")->isChecked());
    EXPECT_TRUE(Find<QSpinBox>(dialog, "spTimeRandCount")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>(dialog, "spCounterRandCount")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "ckManualStop")->isChecked());
    // The spin box holds the stored 40000 to its own maximum.
    EXPECT_EQ(Find<QSpinBox>(dialog, "spMaxCounter")->value(), 30000);
}

// One set of entries and the times expected on disk. The counters are given as typed; the test
// works out their stored order itself.
struct SaveCase
{
    const char *name;
    const char *minText, *minUnit, *maxText, *maxUnit, *stepText, *stepUnit;
    int countMin, countMax;
    int64_t timeMin, timeMax, timeStep; // as the dialog holds them
};

TEST_F(AdvTrigSettingTest, OkSavesTheEntriesInNanoseconds)
{
    // Swapping comes out as 100 and 200 for the third row. In the fourth, the minimum stays 0
    // while a maximum of 3 and a step of 0 both become 5. In the last, text is read up to the
    // first character that does not fit: "7x" us is 7000 and "1,5" ms is 1000000. That step is
    // larger than the maximum and is still stored unchanged.
    const SaveCase cases[] = {
        {"1.5 ms", "1.5", "ms", "2", "ms", "10", "ns", 1, 1, 1500000, 2000000, 10},
        {"unit press keeps the digits", "5", "us", "5", "s", "5", "ns", 1, 1, 5000, 5000000000, 5},
        {"min above max are exchanged", "200", "ns", "100", "ns", "10", "ns", 1, 1, 100, 200, 10},
        {"max and step at least 5", "0", "ns", "3", "ns", "0", "ns", 1, 1, 0, 5, 5},
        {"counters exchanged", "10", "ns", "20", "ns", "5", "ns", 20, 10, 10, 20, 5},
        {"not a number is 0", "abc", "ns", "7x", "us", "1,5", "ms", 1, 1, 0, 7000, 1000000},
    };
    // The file is kept between rows, so each dialog starts with the values and units the previous
    // row saved. After the first row the minimum shows as 1500 us.
    for (const SaveCase &c : cases) {
        AdvTrigSetting dialog;
        Find<QGroupBox>(dialog, "gbAdjTimer")->setChecked(true); // its unit buttons work only then
        Find<QLineEdit>(dialog, "edMinTime")->setText(QLatin1String(c.minText));
        Find<QLineEdit>(dialog, "edMaxTime")->setText(QLatin1String(c.maxText));
        Find<QLineEdit>(dialog, "edTimeStep")->setText(QLatin1String(c.stepText));
        // The units are pressed after the texts are set, because the second row checks that a
        // press keeps the digits: 5 stays 5 and is saved as 5000000000 once the unit reads s.
        ChooseUnit(dialog, "bnMinTimeUnit", c.minUnit);
        ChooseUnit(dialog, "bnMaxTimeUnit", c.maxUnit);
        ChooseUnit(dialog, "bnTimeStepUnit", c.stepUnit);
        Find<QSpinBox>(dialog, "spMinCounter")->setValue(c.countMin);
        Find<QSpinBox>(dialog, "spMaxCounter")->setValue(c.countMax);
        Find<QPushButton>(dialog, "bnOK")->click();
        // A QDialog starts with the result Rejected, so Accepted shows that the click went
        // through.
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        // The crossing applies to saving too: the smaller time goes to AdvTrig_TimeMax and the
        // larger to AdvTrig_TimeMin.
        EXPECT_EQ(Stored(QStringLiteral("AdvTrig_TimeMax")), c.timeMin) << c.name;
        EXPECT_EQ(Stored(QStringLiteral("AdvTrig_TimeMin")), c.timeMax) << c.name;
        EXPECT_EQ(Stored(QStringLiteral("AdvTrig_TimeStep")), c.timeStep) << c.name;
        // Typed as 20 and 10, the counters are stored as 10 and 20.
        EXPECT_EQ(Stored(QStringLiteral("AdvTrig_CountMin")), std::min(c.countMin, c.countMax)) << c.name;
        EXPECT_EQ(Stored(QStringLiteral("AdvTrig_CountMax")), std::max(c.countMin, c.countMax)) << c.name;
    }
}

// Needs no fixture, since the conversion is static and does not use the settings file.
TEST(AdvTrigTimeText, HeldToTheSigned64BitRange)
{
    // Units 1 to 4 are ns, us, ms and s. 9300000000 s would be 9.3e18 ns, just above the largest
    // int64_t of about 9.22e18, so it is held there. Leading blanks are skipped and a tail is
    // ignored, so "  2.5abc" us gives 2500. Fractions of a nanosecond are cut towards zero, so
    // -1.9 gives -1; "nan" and empty text give 0.
    const struct
    {
        const char *text;
        int unit;
        int64_t ns;
    } cases[] = {
        {"1e30", 4, std::numeric_limits<int64_t>::max()},
        {"-1e30", 1, std::numeric_limits<int64_t>::min()},
        {"9223372036854775807", 1, std::numeric_limits<int64_t>::max()},
        {"9300000000", 4, std::numeric_limits<int64_t>::max()},
        {"  2.5abc", 2, 2500},
        {"-1.9", 1, -1},
        {"1,5", 3, 1000000},
        {"nan", 2, 0},
        {"", 4, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AdvTrigSetting::TimeFromText(QString::fromLatin1(c.text), c.unit), c.ns) << c.text;
}

TEST_F(AdvTrigSettingTest, ThePythonReaderFindsTheEightKeysInOrder)
{
    // A foreign key already in the file has to survive the dialog's save and keep its place in
    // front.
    Store(QStringLiteral("Other"), 42);
    {
        // The inner block destroys the dialog before the Python reader opens the file.
        AdvTrigSetting dialog;
        Find<QGroupBox>(dialog, "gbAdjCounter")->setChecked(true);
        Find<QCheckBox>(dialog, "ckRandCounter")->setChecked(true);
        Find<QSpinBox>(dialog, "spCounterRandCount")->setValue(77);
        // A negative minimum is kept as typed, unlike the maximum and the step, which are raised
        // from 0 to 5.
        Find<QLineEdit>(dialog, "edMinTime")->setText(QStringLiteral("-8"));
        Find<QPushButton>(dialog, "bnOK")->click();
    }
    // This reader does not share code with EnvSettingsFile, so a mistake made alike in writing and
    // reading cannot hide itself.
    const jxtest::PythonRun run = jxtest::RunPythonScript(QStringLiteral("core/settings/tests/kzr_reader.py"), {file});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray sections = QJsonDocument::fromJson(run.out).array();
    QStringList keys;
    QStringList values;
    for (const QJsonValue &section : sections) {
        keys << section.toObject().value(QStringLiteral("key")).toString();
        values << section.toObject().value(QStringLiteral("text")).toString();
    }
    // The list compares order as well as presence: the dialog's keys follow Other in the order
    // they were saved.
    EXPECT_EQ(keys, (QStringList{"Other", "AdvTrig_TimeMin", "AdvTrig_TimeMax", "AdvTrig_TimeStep", "AdvTrig_CountMin",
                                 "AdvTrig_CountMax", "AdvTrig_Flag", "AdvTrig_TimeRandCount", "AdvTrig_PCRandCount"}));
    // The flag value 10 is 2 + 8, from the counter group and its random box. The maximum 5 comes
    // before the minimum -8 because of the crossed keys.
    EXPECT_EQ(values, (QStringList{"42", "5", "-8", "5", "1", "1", "10", "0", "77"}));
    // Checks the raw bytes too: the key in brackets, the value closed by a semicolon, and CR LF
    // line ends.
    EXPECT_TRUE(contents(file).contains("[AdvTrig_TimeMin]\r\n5;\r\n[AdvTrig_TimeMax]\r\n-8;\r\n"));
}

TEST_F(AdvTrigSettingTest, CancelLeavesTheFileAsItWas)
{
    // 1500000 loads as 1500 us, so the single unit press further down has to read ms.
    Store(QStringLiteral("AdvTrig_TimeMax"), 1500000);
    Store(QStringLiteral("AdvTrig_CountMin"), 3);
    // Taken before the dialog is built, so a write by the constructor would be caught as well as
    // one by Cancel.
    const QByteArray before = contents(file);
    AdvTrigSetting dialog;
    Find<QLineEdit>(dialog, "edMinTime")->setText(QStringLiteral("99"));
    Find<QGroupBox>(dialog, "gbAdjTimer")->setChecked(true);
    Find<QPushButton>(dialog, "bnMinTimeUnit")->click();
    EXPECT_EQ(Find<QPushButton>(dialog, "bnMinTimeUnit")->text(), QStringLiteral("ms"));
    Find<QPushButton>(dialog, "bnCancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(contents(file), before);
}

// --- The gesture on the About box's logo --------------------------------------------------------

class FakeToolbar : public QWidget, public ToolbarArrangement
{
public:
    // A QWidget as well, so that it can be the parent of the About dialog; the arrangement it
    // reports is fixed at construction.
    explicit FakeToolbar(bool protocolAnalyser)
        : m_fProtocol(protocolAnalyser)
    {
    }
    bool IsProtocolAnalyserArrangement() const override { return m_fProtocol; }

private:
    bool m_fProtocol;
};

struct GestureCase
{
    const char *name;
    int parent; // 0 none, 1 logic-analyser toolbar, 2 protocol-analyser toolbar
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool onLogo;
    bool opens;
};

TEST_F(AdvTrigSettingTest, CtrlRightPressOnTheLogoOpensTheDialogOnlyForALogicAnalyserToolbar)
{
    // Only the first row opens the dialog. Each other row changes one condition of it, so a
    // failing name points to the condition that was not checked.
    const GestureCase cases[] = {
        {"logic-analyser toolbar", 1, Qt::RightButton, Qt::ControlModifier, true, true},
        {"protocol-analyser toolbar", 2, Qt::RightButton, Qt::ControlModifier, true, false},
        {"no toolbar", 0, Qt::RightButton, Qt::ControlModifier, true, false},
        {"without Ctrl", 1, Qt::RightButton, Qt::NoModifier, true, false},
        {"left button", 1, Qt::LeftButton, Qt::ControlModifier, true, false},
        {"elsewhere in the box", 1, Qt::RightButton, Qt::ControlModifier, false, false},
    };
    for (const GestureCase &c : cases) {
        // Both toolbars are declared before the dialog. Locals are destroyed in reverse order, so
        // the dialog leaves its parent before the parent's destructor would delete it as a child.
        FakeToolbar laToolbar(false);
        FakeToolbar paToolbar(true);
        QWidget *parent = c.parent == 1 ? &laToolbar : c.parent == 2 ? &paToolbar : nullptr;
        QDialog about(parent);
        auto *logo = new QLabel(QStringLiteral("logo"), &about);
        auto *text = new QLabel(QStringLiteral("text"), &about);
        auto *filter = new AdvTrigOpenFilter(&about, logo);
        logo->installEventFilter(filter);
        // The filter sits on the other label too, so it has to tell the logo apart itself; without
        // this the "elsewhere" row would pass trivially.
        text->installEventFilter(filter);
        const int before = modal.shownDialogs().size();
        QTest::mousePress(c.onLogo ? logo : text, c.button, c.modifiers, QPoint(3, 3));
        const bool opened = modal.shownDialogs().size() > before;
        EXPECT_EQ(opened, c.opens) << c.name;
        // The filter is new in each row, so its count is 1 or 0, while the list in modal keeps
        // growing.
        EXPECT_EQ(filter->OpenCount(), c.opens ? 1 : 0) << c.name;
        if (opened) {
            EXPECT_EQ(modal.shownDialogs().back().className, QStringLiteral("AdvTrigSetting"));
            EXPECT_TRUE(modal.shownDialogs().back().hadParent);
        }
    }
}

} // namespace
