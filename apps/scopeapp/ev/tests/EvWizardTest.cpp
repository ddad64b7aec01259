// The EV settings wizard and its advanced dialog under QTest on the offscreen platform, with the
// I2C and I3C buses registered: the page walk, bus switching, validity, Default, Apply, and
// import and export through real .MEV and JSON files.
#include "apps/scopeapp/ev/EVAdvancedSettings_UI.h"
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "common/tables/ScopeTables.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// Drives the settings wizard through mouse clicks on its named children and compares the record it
// hands out with what the pages showed. open() loads a record and shows the wizard on its General
// page; three clicks on btnNext lead from there to Validation, where a fourth applies the
// settings. An edit lives in the page until a step stores it, and settings() changes only on Apply
// or an export. Answers for file choosers and dialogs must be queued in modal before the click
// that opens them, because that click returns only once the dialog is closed.
class EvWizard : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs before the first fixture object, and so before the first wizard, is built. The
        // registry then serves the whole suite.
        RegisterEVI2C();
        RegisterEVI3C();
    }

    template <typename W> W *child(const char *name)
    {
        W *w = wizard.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void clickButton(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    void clickBus(int code)
    {
        QListView *list = child<QListView>("EVList");
        const QModelIndex index = list->model()->index(EVBusPosition(code), 0);
        // A row outside the viewport has a rectangle that no click can reach, so it is scrolled
        // into view first.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    EV_SETTINGS defaultRecord()
    {
        EV_SETTINGS s;
        EVSettings_UI::defaultSettings(s);
        return s;
    }

    // May be called again on the same wizard, as the bus walk does; setSettings then has to bring
    // back the General page.
    void open(const EV_SETTINGS &settings)
    {
        wizard.setSettings(settings);
        wizard.resize(1200, 682);
        wizard.show();
    }

    // Declared before the wizard, so it is built first and destroyed last and covers the wizard's
    // whole life.
    ScriptedModalDialogs modal;
    EVSettings_UI wizard{4, 0};
};

} // namespace

TEST_F(EvWizard, BusListFromTheTableWithUnregisteredBusesDisabled)
{
    open(defaultRecord());
    auto *model = qobject_cast<QStandardItemModel *>(child<QListView>("EVList")->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), kEVBusRows);
    for (int r = 0; r < kEVBusRows; ++r) {
        const EVBusRow &row = EVBusTable()[r];
        EXPECT_EQ(model->item(r)->text(), QLatin1String(row.name));
        EXPECT_EQ(model->item(r)->data(Qt::UserRole + 1).toInt(), row.kind);
        const EVBusEntry *entry = EVBusByType(row.kind);
        // An entry can be chosen only when its bus is registered and brings pages.
        EXPECT_EQ(model->item(r)->isEnabled(), entry && entry->hasPages()) << row.name;
    }
    // The loop would also pass with every row disabled, had no bus been registered; these two rows
    // rule that out.
    EXPECT_TRUE(model->item(0)->isEnabled());
    EXPECT_TRUE(model->item(2)->isEnabled());
    EXPECT_EQ(wizard.windowTitle(), "Electrical Validation");
}

TEST_F(EvWizard, EveryBusNameIsShownWholeInTheList)
{
    // The program's own style sheet, which the wizard takes from the main window.
    QFile qss(QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/shell/form/MainWindow.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly)) << qss.fileName().toStdString();
    // Set before the wizard is shown, so that the list is measured in the font and padding the
    // sheet gives it.
    wizard.setStyleSheet(QString::fromUtf8(qss.readAll()));
    open(defaultRecord());
    auto *list = child<QListView>("EVList");
    // The viewport has its final width only after the window is up and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    const QFontMetrics fm(list->font());
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QModelIndex index = list->model()->index(r, 0);
        const QString name = index.data().toString();
        // The style keeps a margin on both sides of an item's text.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        // The margin counts on both sides: a style margin of 2 pixels asks for 2 * (2 + 1) = 6
        // pixels beyond the text.
        EXPECT_GE(list->viewport()->width(), fm.horizontalAdvance(name) + margins)
            << name.toStdString() << " is cut: the list shows " << list->viewport()->width() << " pixels of it";
    }
}

TEST_F(EvWizard, WalkOfEachBus)
{
    struct Case
    {
        int code;
        const char *row;
    };
    const Case cases[] = {{0, "I2C"}, {1, "MIPI I3C"}};
    for (const Case &c : cases) {
        // The second bus reuses the wizard that the first one left on General, so this also shows
        // that a new record rebuilds the pages.
        EV_SETTINGS s = defaultRecord();
        s.iBusType = uint32_t(c.code);
        open(s);
        EXPECT_EQ(child<QListView>("EVList")->currentIndex().data().toString(), c.row);
        EXPECT_EQ(wizard.pageList(), (QList<int>{kEVPageGeneral, kEVPageDecode, kEVPageTrigger, kEVPageValidation}));
        const int walk[] = {kEVPageGeneral, kEVPageDecode, kEVPageTrigger, kEVPageValidation};
        for (int step = 0; step < 4; ++step) {
            EXPECT_EQ(wizard.shownPageKind(), walk[step]) << c.row << " step " << step;
            const bool last = step == 3;
            EXPECT_EQ(child<QPushButton>("btnNext")->text(), last ? "Apply" : "Next");
            EXPECT_EQ(child<QPushButton>("btnPrev")->isVisible(), step > 0);
            EXPECT_EQ(child<QPushButton>("btnExport")->isEnabled(), last) << c.row << " step " << step;
            EXPECT_EQ(child<QPushButton>("btnAdv")->isVisible(), last);
            // The step marks are pictures named in the label's rich text: the current one on the
            // General page, the finished one on every later page.
            EXPECT_TRUE(child<QLabel>("lbGeneral")->text().contains(step == 0 ? "BtnCurrent" : "BtnFinished"));
            // A click on the last page would apply the settings and close the wizard before it is
            // grabbed.
            if (!last)
                clickButton("btnNext");
        }
        QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/ev_pages"));
        EXPECT_TRUE(wizard.grab().save(QStringLiteral(JX_BUILD_DIR "/ev_pages/wizard_%1.png").arg(c.code)));
        // Previous goes back a page without storing it.
        clickButton("btnPrev");
        EXPECT_EQ(wizard.shownPageKind(), kEVPageTrigger);
        clickButton("btnPrev");
        clickButton("btnPrev");
        EXPECT_EQ(wizard.shownPageKind(), kEVPageGeneral);
    }
}

TEST_F(EvWizard, ClickingTheEditedBusKeepsEditsAndReturningRestoresTheGivenSettings)
{
    EV_SETTINGS given = defaultRecord();
    given.fDefault = 0;
    {
        EVI2C_Struct bus;
        bus.SetDefaults();
        // The block holds microvolts and the page shows volts, so 5000000 reads as 5.0.
        i2cev::put<uint64_t>(bus.busParams.get(), i2cev::kWorkingVoltage, 5000000);
        bus.StoreToSettings(given);
        // Cleared once more after the store, so that the record counts as customised whatever
        // StoreToSettings wrote to the flag.
        given.fDefault = 0;
    }
    open(given);
    QWidget *general = wizard.generalPage();
    auto *voltage = general->findChild<QDoubleSpinBox *>("spWorkVoltage");
    EXPECT_DOUBLE_EQ(voltage->value(), 5.0);
    voltage->setValue(7.0);
    clickBus(0);
    // The same widget must still be there: rebuilding the page for a click on the bus already
    // edited would drop the 7.0.
    EXPECT_EQ(wizard.generalPage(), general);
    EXPECT_DOUBLE_EQ(voltage->value(), 7.0);

    clickBus(1);
    EXPECT_EQ(wizard.currentBusCode(), 1);
    EXPECT_EQ(child<QListView>("EVList")->currentIndex().data().toString(), "MIPI I3C");
    clickBus(0);
    EXPECT_EQ(wizard.currentBusCode(), 0);
    // Coming back builds the page from the given record, so the 7.0 is gone. The spin box is
    // looked up anew because the old page may no longer exist.
    EXPECT_DOUBLE_EQ(wizard.generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->value(), 5.0);
}

TEST_F(EvWizard, ApplyWritesTheRecordAndDefaultResetsTheShownPage)
{
    EV_SETTINGS given = defaultRecord();
    // A count that does not fit I2C; Apply has to replace it with the bus's own 2.
    given.iLineCount = 9;
    open(given);
    auto *voltage = wizard.generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage");
    voltage->setValue(5.0);
    clickButton("btnNext"); // Decode
    wizard.decodePage()->findChild<QRadioButton *>("ra10bitMode")->setChecked(true);
    clickButton("btnDefault");
    EXPECT_TRUE(wizard.decodePage()->findChild<QRadioButton *>("ra7bitMode")->isChecked());
    EXPECT_DOUBLE_EQ(voltage->value(), 5.0); // the General page is left alone
    // Set once more after Default undid it, so that the stored address mode below differs from the
    // default.
    wizard.decodePage()->findChild<QRadioButton *>("ra10bitMode")->setChecked(true);
    clickButton("btnNext"); // Trigger
    clickButton("btnNext"); // Validation
    clickButton("btnNext"); // Apply
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const EV_SETTINGS &s = wizard.settings();
    EXPECT_EQ(s.iBusType, 0u);
    EXPECT_EQ(s.iLineCount, 2u);
    // Applied settings are no longer marked as defaults, even though the wizard was opened with a
    // default record.
    EXPECT_EQ(s.fDefault, 0);
    EXPECT_EQ(i2cev::get<uint64_t>(s.busBlockA, i2cev::kWorkingVoltage), 5000000u);
    EXPECT_EQ(s.busBlockA[i2cev::kAddressMode], 2);
    EXPECT_EQ(s.general.iDefaultClockCount, 1200u);

    // The same record through the bus object directly.
    EVI2C_Struct bus;
    bus.LoadFromSettings(s);
    // The copy already holds the applied bytes, so the comparison fails only where the bus writes
    // something different from what it loaded.
    EV_SETTINGS again = s;
    bus.StoreToSettings(again);
    EXPECT_EQ(std::memcmp(again.limitBlock, s.limitBlock, sizeof s.limitBlock), 0);
    EXPECT_EQ(std::memcmp(again.busBlockA, s.busBlockA, sizeof s.busBlockA), 0);
}

TEST_F(EvWizard, ExportFollowsTheValidationPagesValidity)
{
    open(defaultRecord());
    for (int i = 0; i < 3; ++i)
        clickButton("btnNext");
    ASSERT_EQ(wizard.shownPageKind(), kEVPageValidation);
    EXPECT_TRUE(child<QPushButton>("btnExport")->isEnabled());
    auto *validation = wizard.validationPage();
    validation->findChild<QCheckBox *>("ckCustomEnable")->setChecked(true);
    EVTable *time = validation->groupTable(1);
    // The text has no unit of time, so the limit cannot be read. Both Export and Apply must go off
    // at once and come back when the text is put right.
    time->setMinimumText(0, "4 furlongs");
    EXPECT_FALSE(child<QPushButton>("btnExport")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnNext")->isEnabled());
    time->setMinimumText(0, "4 us");
    EXPECT_TRUE(child<QPushButton>("btnExport")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnNext")->isEnabled());
    // Another bus chosen while the page holds an error starts with Next usable.
    time->setMinimumText(0, "4 furlongs");
    // The error belongs to the page that is left behind. Next depends on the new General page,
    // while Export stays off because Validation is not shown.
    clickBus(1);
    EXPECT_EQ(wizard.shownPageKind(), kEVPageGeneral);
    EXPECT_TRUE(child<QPushButton>("btnNext")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnExport")->isEnabled());
}

TEST_F(EvWizard, CancelledExportStillStoresThePages)
{
    open(defaultRecord());
    wizard.generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->setValue(5.0);
    for (int i = 0; i < 3; ++i)
        clickButton("btnNext");
    // An empty name stands for a chooser that was cancelled.
    modal.chooseNext(QString());
    clickButton("btnExport");
    ASSERT_EQ(modal.shownChoosers().size(), 1);
    EXPECT_EQ(modal.shownChoosers()[0].caption, "Export EV Settings");
    EXPECT_EQ(modal.shownChoosers()[0].filter, "Mirel EV Files (*.MEV);;JSON Files (*.json)");
    // The pages are stored before the chooser is shown, so the 5 V is in the record although no
    // file was written.
    EXPECT_EQ(i2cev::get<uint64_t>(wizard.settings().busBlockA, i2cev::kWorkingVoltage), 5000000u);
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(EvWizard, ExportedFilesReadBackEqualAndImportSwitchesTheBus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EV_SETTINGS given = defaultRecord();
    given.iBusType = 1;
    open(given);
    wizard.generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->setValue(1.5);
    for (int i = 0; i < 3; ++i)
        clickButton("btnNext");
    const QString json = dir.filePath("i3c.json");
    const QString mev = dir.filePath("i3c.MEV");
    // Both exports start from the same page, and only the ending of the chosen name tells the two
    // formats apart.
    modal.chooseNext(json);
    clickButton("btnExport");
    modal.chooseNext(mev);
    clickButton("btnExport");
    EXPECT_TRUE(modal.shown().isEmpty());
    const EV_SETTINGS exported = wizard.settings();
    EXPECT_EQ(exported.iBusType, 1u);

    // Compared part by part, because the file does not carry fDefault and a comparison of whole
    // records would trip over it.
    EV_SETTINGS fromMev;
    ASSERT_TRUE(LoadEVSettingsFile(mev, fromMev));
    EXPECT_EQ(fromMev.general.iClockCount, exported.general.iClockCount);
    EXPECT_EQ(fromMev.general.i64ClockPeriod, exported.general.i64ClockPeriod);
    EXPECT_EQ(fromMev.general.i64SampleRate, exported.general.i64SampleRate);
    EXPECT_EQ(fromMev.general.iTriggerPosition, exported.general.iTriggerPosition);
    EXPECT_EQ(fromMev.general.dbVerticalPosition, exported.general.dbVerticalPosition);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fromMev.lines[i].sSource, exported.lines[i].sSource);
        EXPECT_EQ(fromMev.lines[i].i64Threshold, exported.lines[i].i64Threshold);
    }
    EXPECT_EQ(std::memcmp(fromMev.limitBlock, exported.limitBlock, sizeof exported.limitBlock), 0);
    EXPECT_EQ(std::memcmp(fromMev.busBlockA, exported.busBlockA, sizeof exported.busBlockA), 0);
    EXPECT_EQ(fromMev.iBusType, 1u);
    // Starts as an I2C record, so that the bus type 1 below can only come from the file.
    EV_SETTINGS fromJson = defaultRecord();
    ASSERT_TRUE(LoadEVSettingsJsonFile(json, fromJson));
    EXPECT_EQ(fromJson.iBusType, 1u);
    EXPECT_EQ(i3cev::get<int64_t>(fromJson.busBlockA, i3cev::kWorkingVoltage), 1500000);
    EXPECT_EQ(fromJson.lines[0].sSource, exported.lines[0].sSource);

    // A wizard on I2C imports the I3C file: the list follows it; the given settings stay.
    EVSettings_UI other(4, 0);
    other.setSettings(defaultRecord());
    modal.chooseNext(json);
    QTest::mouseClick(other.findChild<QPushButton *>("btnImport"), Qt::LeftButton);
    EXPECT_EQ(other.currentBusCode(), 1);
    EXPECT_EQ(other.findChild<QListView *>("EVList")->currentIndex().data().toString(), "MIPI I3C");
    // An import fills the bus and its pages only; the record handed out stays the one given until
    // Apply or an export stores the pages.
    EXPECT_EQ(other.settings().iBusType, 0u);
    EXPECT_DOUBLE_EQ(other.generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->value(), 1.5);

    // A file of another ending, or an unreadable one: "Load File Error".
    for (const QString &bad : {dir.filePath("x.txt"), dir.filePath("missing.MEV")}) {
        modal.chooseNext(bad);
        QTest::mouseClick(other.findChild<QPushButton *>("btnImport"), Qt::LeftButton);
        ASSERT_FALSE(modal.shown().isEmpty());
        EXPECT_EQ(modal.shown().last().title, "Load File Error");
        EXPECT_EQ(modal.shown().last().text, "File format Error!");
        EXPECT_EQ(other.currentBusCode(), 1);
    }
}

TEST_F(EvWizard, FailedExportIsReportedAndChangesNothing)
{
    open(defaultRecord());
    const EV_SETTINGS before = wizard.settings();
    wizard.generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->setValue(5.0);
    for (int i = 0; i < 3; ++i)
        clickButton("btnNext");
    // The folder does not exist, so writing fails for either format.
    for (const char *name : {"/nonexistent-folder/ev.MEV", "/nonexistent-folder/ev.json"}) {
        modal.chooseNext(QLatin1String(name));
        clickButton("btnExport");
        ASSERT_FALSE(modal.shown().isEmpty()) << name;
        EXPECT_EQ(modal.shown().last().title, "Export EV Settings");
        EXPECT_TRUE(modal.shown().last().text.contains(QFileInfo(QLatin1String(name)).fileName())) << name;
        // Unlike a cancelled export, a failed one must leave the record as it was: the 5.0 V typed
        // above may not appear in it.
        EXPECT_EQ(std::memcmp(wizard.settings().busBlockA, before.busBlockA, sizeof before.busBlockA), 0);
    }
}

TEST_F(EvWizard, ARecordOfAnUnknownBusStartsAsI2CDefaults)
{
    EV_SETTINGS s = defaultRecord();
    s.fDefault = 0;
    // No bus in the table has this code. The flag above says customised, yet the wizard must fall
    // back to I2C defaults, since the blocks cannot be read as I2C's.
    s.iBusType = 42;
    open(s);
    EXPECT_EQ(wizard.currentBusCode(), 0);
    EXPECT_EQ(child<QListView>("EVList")->currentIndex().row(), 0);
    EXPECT_EQ(wizard.busObject()->fSettingsDefault, 1);
    EXPECT_EQ(wizard.pageList().size(), 4);
}

TEST_F(EvWizard, AdvanceSetsTheClockCount)
{
    open(defaultRecord());
    for (int i = 0; i < 3; ++i)
        clickButton("btnNext");
    modal.actOnNextDialog([](QDialog &d) {
        // The click aims at the round indicator near the left edge. A click without a position
        // goes to the centre of the widget, which can lie outside the part that reacts when the
        // layout stretches the button.
        QTest::mouseClick(d.findChild<QRadioButton *>("raCustom"), Qt::LeftButton, {}, QPoint(4, 8));
        d.findChild<QSpinBox *>("spClkCount")->setValue(3000);
        d.findChild<QDialogButtonBox *>("btnOKCancel")->button(QDialogButtonBox::Ok)->click();
    });
    clickButton("btnAdv");
    ASSERT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_EQ(modal.shownDialogs()[0].title, "EV Advanced Settings");
    // OK changes the bus object at once, while the record receives the count only with the Apply
    // that follows.
    EXPECT_EQ(wizard.busObject()->general.fDefaultClockCount, 0);
    EXPECT_EQ(wizard.busObject()->general.iClockCount, 3000u);
    clickButton("btnNext");
    EXPECT_EQ(wizard.settings().general.iClockCount, 3000u);
}

TEST(EvAdvancedSettings, CountsAndDurations)
{
    EV_SETTINGS_GENERAL g;
    g.iDefaultClockCount = 1200;
    g.iClockCount = 20000;
    // The period is in picoseconds: 10000000 is 10 us, so 1200 clocks last the 12 ms expected
    // below.
    g.i64ClockPeriod = 10000000;
    g.i64SampleRate = 500000000;
    g.fDefaultClockCount = 0;
    EVAdvancedSettings_UI dialog(g);
    EXPECT_EQ(dialog.findChild<QLabel *>("lbDefaultClks")->text(), "1200 clocks");
    EXPECT_EQ(dialog.findChild<QLabel *>("lbDefaultCaptureTime")->text(), "12 ms");
    // The spin box stops at 12000, so the 20000 given is cut down, and OK then stores the smaller
    // count.
    EXPECT_EQ(dialog.findChild<QSpinBox *>("spClkCount")->value(), 12000);
    EXPECT_TRUE(dialog.findChild<QRadioButton *>("raCustom")->isChecked());
    EXPECT_FALSE(dialog.findChild<QWidget *>("gbDefault")->isEnabled());
    dialog.on_btnOKCancel_accepted();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.general().iClockCount, 12000u);
    EXPECT_EQ(dialog.general().fDefaultClockCount, 0);

    // Auto leaves the customised count.
    EVAdvancedSettings_UI automatic(g);
    automatic.findChild<QRadioButton *>("raDefault")->setChecked(true);
    automatic.on_btnOKCancel_accepted();
    EXPECT_EQ(automatic.general().fDefaultClockCount, 1);
    EXPECT_EQ(automatic.general().iClockCount, 20000u);

    // Durations are whole samples; no sample rate gives no duration.
    struct Case
    {
        uint64_t rate;
        uint64_t period;
        int64_t clocks;
        int64_t ps;
    };
    // At 500 MHz a sample lasts 2000 ps, so 3 clocks of 2001 ps, 6003 ps in all, are cut to three
    // samples or 6000 ps. At 2 THz a sample would be half a picosecond, which leaves no whole
    // sample period, so the answer is -1 as it is for a rate of 0.
    const Case cases[] = {{500000000, 10000000, 1200, 12000000000},
                          {500000000, 2001, 3, 6000},
                          {0, 10000000, 1200, -1},
                          {2000000000000ULL, 10, 5, -1}};
    for (const Case &c : cases) {
        EV_SETTINGS_GENERAL h;
        h.i64SampleRate = c.rate;
        h.i64ClockPeriod = c.period;
        EXPECT_EQ(EVAdvancedSettings_UI::captureDuration(h, c.clocks), c.ps) << c.rate << " " << c.period;
    }
    g.i64SampleRate = 0;
    EVAdvancedSettings_UI none(g);
    // The -1 for a missing rate must not reach the user as a time; the label stays empty.
    EXPECT_EQ(none.findChild<QLabel *>("lbDefaultCaptureTime")->text(), "");
    none.show();
    QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/ev_pages"));
    EVAdvancedSettings_UI shown(EV_SETTINGS_GENERAL{});
    shown.show();
    EXPECT_TRUE(shown.grab().save(QStringLiteral(JX_BUILD_DIR "/ev_pages/advanced.png")));
}
