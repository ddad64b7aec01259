// The EV settings wizard over the SPI, UART, MIPI RFFE, I2S, PDM, MIPI SPMI and SMBus buses under QTest
// on the offscreen platform: each is enabled in the bus list, walks its own steps to Apply, exports as JSON and
// as .MEV, and both files imported into a fresh wizard give the same record back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/tests/EvSharedBuses.h"
#include "common/tables/ScopeTables.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// `steps` and `pages` run in parallel: entry k of each describes step k. A bus with three steps
// leaves the fourth page null, and it is not read because the walk is bounded by steps.size().
struct BusWalk
{
    // The record's iBusType. It is not the row number in the list, which EVBusPosition works out
    // from it.
    int code;
    // The text shown in the list, which need not be the word the registry knows the bus by:
    // "UART(RS232)" here is "UART" there.
    const char *row;
    QList<int> steps;
    const char *voltageBox; // a spin box of the General page
    double volts;
    const char *pages[4];   // the object names of the pages shown, in walk order
};

const BusWalk kWalks[] = {
    {2, "SPI", {kEVPageGeneral, kEVPageDecode, kEVPageTrigger, kEVPageValidation}, "spWorkVoltage", 2.5,
     {"EVSPI_General", "EVSPI_Decode", "EVSPI_Trigger", "EVSPI_EVParam"}},
    {3, "UART(RS232)", {kEVPageGeneral, kEVPageDecode, kEVPageValidation}, "spWorkVoltage_High", 3.3,
     {"EVUART_General", "EVUART_Decode", "EVUART_EVParam", nullptr}},
    {5, "MIPI RFFE", {kEVPageGeneral, kEVPageTrigger, kEVPageValidation}, "spWorkVoltage", 1.25,
     {"EVRFFE_General", "EVRFFE_Trigger", "EVRFFE_EVParam", nullptr}},
    {6, "PDM", {kEVPageGeneral, kEVPageDecode, kEVPageValidation}, "spWorkVoltage", 2.5,
     {"EVPDM_General", "EVPDM_Decode", "EVPDM_EVParam", nullptr}},
    {4, "I2S", {kEVPageGeneral, kEVPageDecode, kEVPageTrigger, kEVPageValidation}, "spWorkVoltage", 1.8,
     {"EVI2S_General", "EVI2S_Decode", "EVI2S_Trigger", "EVI2S_EVParam"}},
    {7, "MIPI SPMI", {kEVPageGeneral, kEVPageTrigger, kEVPageValidation}, "spWorkVoltage", 1.2,
     {"EVSPMI_General", "EVSPMI_Trigger", "EVSPMI_EVParam", nullptr}},
    {8, "SMBus", {kEVPageGeneral, kEVPageDecode, kEVPageValidation}, "spWorkVoltage", 5.0,
     {"EVSMBUS_General", "EVSMBUS_Decode", "EVSMBUS_EVParam", nullptr}},
};

// The helpers take the wizard as an argument because a test has several open at once: the one that
// exports and the fresh ones that import.
class EvBusWizard : public ::testing::Test
{
protected:
    // Runs once, ahead of the suite's first test, so the buses are registered before any wizard is
    // built.
    static void SetUpTestSuite()
    {
        evtest::registerSharedBuses();
    }

    // The ASSERT returns from this helper only. A missing button is recorded as a failure, but the
    // calling test carries on with its next line.
    static void click(QWidget &w, const char *name)
    {
        auto *b = w.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        // A disabled button ignores the click without any failure here, which is why the walk
        // checks isEnabled() first.
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Code 0 is none of the codes in kWalks. A wizard opened with it can show one of those buses
    // only after an import has switched it.
    static EV_SETTINGS record(int code)
    {
        EV_SETTINGS s;
        EVSettings_UI::defaultSettings(s);
        s.iBusType = uint32_t(code);
        return s;
    }

    // The wizard's shown page by its object name.
    static QString shownPage(EVSettings_UI &w)
    {
        // Indexed by page kind, not by walk order: validation stands before trigger here, while a
        // walk shows Trigger first. Reordering the array to follow the walk would name the wrong
        // page.
        QWidget *pages[4] = {w.generalPage(), w.decodePage(), w.validationPage(), w.triggerPage()};
        QWidget *p = pages[w.shownPageKind()];
        // A page that does not exist gives an empty name, which matches no name in the table.
        return p ? p->objectName() : QString();
    }

    // Clicks one time fewer than there are steps: with 4 steps, 3 clicks end on the fourth page.
    // The same button then reads Apply, so one click more would finish the dialog.
    static void walkToLastStep(EVSettings_UI &w, int steps)
    {
        for (int i = 1; i < steps; ++i)
            click(w, "btnNext");
    }

    // Answers the file dialogs. Each path is handed over with chooseNext just before the click
    // that asks for it.
    ScriptedModalDialogs modal;
};

} // namespace

TEST_F(EvBusWizard, TheBusesAreEnabledInTheList)
{
    EVSettings_UI wizard(4, 0);
    wizard.setSettings(record(0));
    auto *model = qobject_cast<QStandardItemModel *>(wizard.findChild<QListView *>("EVList")->model());
    // The cast gives null for any other kind of model, and item() below exists only on this one.
    ASSERT_NE(model, nullptr);
    for (const BusWalk &w : kWalks) {
        const int r = EVBusPosition(w.code);
        // Stops before a negative row is used, for which item() would return null.
        ASSERT_GE(r, 0);
        EXPECT_EQ(model->item(r)->text(), QLatin1String(w.row));
        EXPECT_TRUE(model->item(r)->isEnabled()) << w.row;
    }
}

TEST_F(EvBusWizard, EachBusWalksItsStepsAndItsFilesReadBack)
{
    // Lives for the whole test and removes its folder at the end. The file names carry the bus
    // code, so the buses do not overwrite each other's files.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const BusWalk &w : kWalks) {
        SCOPED_TRACE(w.row);
        EVSettings_UI wizard(4, 0);
        wizard.setSettings(record(w.code));
        wizard.resize(1200, 682);
        wizard.show();
        EXPECT_EQ(wizard.findChild<QListView *>("EVList")->currentIndex().data().toString(), QLatin1String(w.row));
        // An ASSERT because the loop below indexes both the steps and the page names by this list.
        ASSERT_EQ(wizard.pageList(), w.steps);
        auto *voltage = wizard.generalPage()->findChild<QDoubleSpinBox *>(QLatin1String(w.voltageBox));
        ASSERT_NE(voltage, nullptr);
        // Edited while the General page is still the current step, before the first Next, so both
        // exports and the applied record are taken after the change.
        voltage->setValue(w.volts);
        for (int step = 0; step < w.steps.size(); ++step) {
            EXPECT_EQ(wizard.shownPageKind(), w.steps[step]) << step;
            EXPECT_EQ(shownPage(wizard), QLatin1String(w.pages[step])) << step;
            // With three steps, step 2 is the last, and there btnNext must read Apply.
            const bool last = step == w.steps.size() - 1;
            auto *next = wizard.findChild<QPushButton *>("btnNext");
            EXPECT_EQ(next->text(), last ? "Apply" : "Next");
            EXPECT_TRUE(next->isEnabled()) << step;
            if (last) {
                // save() does not create folders, so the path is made first; mkpath also succeeds
                // when it already exists.
                QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/ev_pages"));
                EXPECT_TRUE(wizard.grab().save(QStringLiteral(JX_BUILD_DIR "/ev_pages/wizard_bus_%1.png").arg(w.code)));
            }
            // On the last page this click would be Apply and would close the wizard before the
            // exports below.
            if (!last)
                click(wizard, "btnNext");
        }
        const QString json = dir.filePath(QStringLiteral("bus%1.json").arg(w.code));
        const QString mev = dir.filePath(QStringLiteral("bus%1.MEV").arg(w.code));
        // One Export button serves both formats; only the name chosen for the file differs between
        // the two clicks.
        modal.chooseNext(json);
        click(wizard, "btnExport");
        modal.chooseNext(mev);
        click(wizard, "btnExport");
        EXPECT_TRUE(modal.shown().isEmpty());
        click(wizard, "btnNext"); // Apply
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        // A copy, so the comparisons below rest on the record as it stood at Apply.
        const EV_SETTINGS applied = wizard.settings();
        EXPECT_EQ(applied.iBusType, uint32_t(w.code));
        EXPECT_EQ(applied.fDefault, 0);

        // The .MEV file into a fresh wizard, walked to Apply: the same record.
        {
            EVSettings_UI other(4, 0);
            other.setSettings(record(0));
            modal.chooseNext(mev);
            click(other, "btnImport");
            // The wizard was opened with code 0, so this shows that the import itself selected the
            // bus.
            EXPECT_EQ(other.currentBusCode(), w.code);
            walkToLastStep(other, w.steps.size());
            click(other, "btnNext");
            const EV_SETTINGS &back = other.settings();
            EXPECT_EQ(back.iBusType, applied.iBusType);
            EXPECT_EQ(back.iLineCount, applied.iLineCount);
            // Lines are compared field by field, so padding between the fields cannot cause a
            // false difference. The blocks after them are compared as raw bytes over their full
            // size.
            for (uint32_t i = 0; i < applied.iLineCount; ++i) {
                const EV_SETTINGS_LINE &a = applied.lines[i], &b = back.lines[i];
                EXPECT_EQ(b.sSource, a.sSource) << i;
                EXPECT_EQ(b.ucProbeKind, a.ucProbeKind) << i;
                EXPECT_EQ(b.ucProbeAtten, a.ucProbeAtten) << i;
                EXPECT_EQ(b.ucReserved, a.ucReserved) << i;
                EXPECT_EQ(b.i64Threshold, a.i64Threshold) << i;
                EXPECT_EQ(b.ucHysteresis, a.ucHysteresis) << i;
            }
            EXPECT_EQ(std::memcmp(back.limitBlock, applied.limitBlock, sizeof back.limitBlock), 0);
            EXPECT_EQ(std::memcmp(back.busBlockA, applied.busBlockA, sizeof back.busBlockA), 0);
            EXPECT_EQ(std::memcmp(back.busBlockB, applied.busBlockB, sizeof back.busBlockB), 0);
            EXPECT_EQ(back.general.i64ClockPeriod, applied.general.i64ClockPeriod);
        }
        // The JSON file likewise: what the file carries comes back, so the applied record
        // exports to the same text.
        {
            QFile f(json);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            EVSettings_UI other(4, 0);
            other.setSettings(record(0));
            modal.chooseNext(json);
            click(other, "btnImport");
            EXPECT_EQ(other.currentBusCode(), w.code);
            walkToLastStep(other, w.steps.size());
            click(other, "btnNext");
            size_t written = 0;
            // Compares texts, not records: JSON need not carry every byte of a record, and
            // exporting both sides again compares just what it does carry.
            EXPECT_EQ(QString::fromUtf8(SaveEVSettingsJson(other.settings(), 1 << 20, &written)),
                      QString::fromUtf8(SaveEVSettingsJson(applied, 1 << 20, &written)));
            EV_SETTINGS fromFile;
            EVSettings_UI::defaultSettings(fromFile);
            // Reads the same file without a wizard, so the loader is checked apart from the pages.
            ASSERT_TRUE(LoadEVSettingsJsonFile(json, fromFile));
            // section with a start of 3 drops the first three lines and compares from the fourth
            // on: "a\nb\nc\nd" leaves "d". Differences within those three lines do not count.
            EXPECT_EQ(QString::fromUtf8(SaveEVSettingsJson(fromFile, 1 << 20, &written)).section('\n', 3),
                      QString::fromUtf8(text).section('\n', 3));
        }
        EXPECT_TRUE(modal.shown().isEmpty());
    }
}
