/*
 * Builds the two-line form with its three radio groups and carries the choices between the widgets
 * and the settings struct. Loading turns stored numbers into checked buttons and microvolts into
 * volts; storing does the reverse and also works out whether a setting that affects the limits has
 * changed. The defaults touch the widgets alone, so they reach the struct only with the next
 * store.
 */
#include "apps/scopeapp/ev/rffe/EVRFFE_General.h"

#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Ui {

class EVRFFE_General : public EVTwoLineForm
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVRFFE_General)

public:
    // These pointers are filled by setupUi and have no value before it runs.
    QRadioButton *raSFR, *raSFRSub, *raEFR, *raEFRSub, *raBOM, *raSlave, *raRead, *raSRead;

    void setupUi(QWidget *page)
    {
        const Parts form = buildTwoLines(page, "EVRFFE_General", 730, 496,
                                         {tr("Form"), tr("Channel Settings"), tr("SCLK:"), tr("SDATA:"),
                                          tr("Probe Settings:"), tr("Working Voltage(V<sub>DD</sub>):")},
                                         "gridLayout", 1.8);
        form.channels.inner->setObjectName(QStringLiteral("verticalLayout_3"));
        form.channels.name[0]->setMinimumWidth(40);
        form.voltage.row->setObjectName(QStringLiteral("horizontalLayout_3"));
        QVBoxLayout *top = form.top;

        // Builds one titled box of radio buttons and writes each new button back through the
        // address given for it. The buttons are children of their box, so Qt keeps them exclusive
        // within that group and a choice in one group leaves the others alone.
        const auto group = [page, top](const char *name, const char *layout, const QString &title,
                                       std::initializer_list<std::pair<QRadioButton **, std::pair<const char *, QString>>>
                                           buttons) {
            auto *box = new QGroupBox(title, page);
            box->setObjectName(QLatin1String(name));
            auto *column = new QVBoxLayout(box);
            column->setObjectName(QLatin1String(layout));
            for (const auto &b : buttons) {
                *b.first = new QRadioButton(b.second.second, box);
                (*b.first)->setObjectName(QLatin1String(b.second.first));
                column->addWidget(*b.first);
            }
            top->addWidget(box);
        };
        group("groupBox_3", "verticalLayout_4", tr("Frequency Range"),
              {{&raSFR, {"raSFR", tr("Standard Frequency Range (32 kHz - 26 MHz)")}},
               {&raSFRSub, {"raSFRSub", tr("Standard Frequency Range - 1/2 Sub-Rate  (32 kHz - 13 MHz)")}},
               {&raEFR, {"raEFR", tr("Extended Frequency Range (26 MHz - 52 MHz)")}},
               {&raEFRSub, {"raEFRSub", tr("Extended Frequency Range - 1/2 Sub-Rate (26 MHz - 39 MHz)")}}});
        group("groupBox_4", "verticalLayout_5", tr("Test Point"),
              {{&raBOM, {"raBOM", tr("BOM (Bus Owner Master)")}}, {&raSlave, {"raSlave", tr("Slave or non-BOM")}}});
        group("groupBox", "verticalLayout_2", tr("Read Operation"),
              {{&raRead, {"raRead", tr("Read")}}, {&raSRead, {"raSRead", tr("sRead - Synchronous Read")}}});
        // Only the read operation is preselected here; the range and the test point get their
        // selection from LoadFromStruct or SetDefaults.
        raRead->setChecked(true);
        top->addStretch();
        // The form leaves the second line's list without an entry.
        cbSDA->setCurrentIndex(-1);
    }
};

} // namespace Ui

EVRFFE_General::EVRFFE_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : EVTwoLineGeneral(data, channelCount, reserved, parent), ui(new Ui::EVRFFE_General)
{
    // The widgets must exist first: the two calls below take the form and the combo box pointers
    // that setupUi creates.
    ui->setupUi(this);
    bindLines(*ui);
    startTwoLines(ui->cbSCL, ui->cbSDA, ui->cbProbe_SCL, ui->cbProbe_SDA);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only forward-declares that class.
EVRFFE_General::~EVRFFE_General() = default;

void EVRFFE_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVRFFE_Struct *>(data);
    const EV_RFFE_LIMITS &l = *s->pLimits;
    // A stored range of 0, or one above 3, selects the Standard range.
    switch (l.frequencyRange) {
    case 1: ui->raSFRSub->setChecked(true); break;
    case 2: ui->raEFR->setChecked(true); break;
    case 3: ui->raEFRSub->setChecked(true); break;
    default: ui->raSFR->setChecked(true); break;
    }
    (s->pDecode->ucFlags & rffeev::kSyncRead ? ui->raSRead : ui->raRead)->setChecked(true);
    (l.ucFlags & rffeev::kTestPointBom ? ui->raBOM : ui->raSlave)->setChecked(true);
    // The struct holds microvolts and the spin box shows volts: 1800000 becomes 1.8.
    ui->spWorkVoltage->setValue(double(s->pDecode->workingVoltage) / 1000000.0);
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    showLines(s->stLines, lists, probes, 2);
    on_cbSCL_currentIndexChanged(0);
}

void EVRFFE_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVRFFE_Struct *>(data);
    EV_RFFE_LIMITS &l = *s->pLimits;
    EV_RFFE_DECODE &d = *s->pDecode;
    // The old values are taken before anything is overwritten, as the comparison further down
    // needs both states.
    const int64_t oldVoltage = d.workingVoltage;
    const uint8_t oldRange = l.frequencyRange, oldSync = d.ucFlags & rffeev::kSyncRead,
                  oldBom = l.ucFlags & rffeev::kTestPointBom;
    d.workingVoltage = EVMillionths(ui->spWorkVoltage->value());
    // Range 3 is also the result when no button is checked, so a range must have been selected
    // before the page is stored.
    l.frequencyRange = ui->raSFR->isChecked() ? 0 : ui->raSFRSub->isChecked() ? 1 : ui->raEFR->isChecked() ? 2 : 3;
    const bool sync = !ui->raRead->isChecked() && ui->raSRead->isChecked();
    d.ucFlags = uint8_t((d.ucFlags & ~rffeev::kSyncRead) | (sync ? rffeev::kSyncRead : 0));
    // BOM is stored unless Slave alone is checked, so having neither button checked also counts as
    // BOM. The read operation above falls back to Read in the same way.
    const bool bom = !(!ui->raBOM->isChecked() && ui->raSlave->isChecked());
    l.ucFlags = uint8_t((l.ucFlags & ~rffeev::kTestPointBom) | (bom ? rffeev::kTestPointBom : 0));
    const QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    const QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    // The lines get half of the voltage just stored, 900000 µV for 1.8 V, so this has to follow
    // the assignment of workingVoltage.
    takeLines(s->stLines, lists, probes, 2, d.workingVoltage / 2);
    // Only the voltage, range, read operation and test point count as a change; a different
    // channel or probe does not.
    const bool same = d.workingVoltage == oldVoltage && l.frequencyRange == oldRange &&
                      (d.ucFlags & rffeev::kSyncRead) == oldSync && (l.ucFlags & rffeev::kTestPointBom) == oldBom;
    // The condition groups as (fSettingsDefault || same), so a struct still marked as default
    // reports no change even when the values differ.
    s->fGeneralChanged = s->fSettingsDefault || same ? 0 : 1;
    // The division is exact and gives 40000.
    s->setGeneralValues({500000000, 3, 7, 1000000, -3.5, -40}, 1000000000000ull / 25000000ull, s->stLines, 2);
}

void EVRFFE_General::SetDefaults()
{
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(1.8);
    ui->raSFR->setChecked(true);
    ui->raBOM->setChecked(true);
    ui->raRead->setChecked(true);
}
