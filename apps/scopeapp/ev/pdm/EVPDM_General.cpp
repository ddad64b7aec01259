/*
 * Lays out the PDM General page and exchanges its channels, probe kinds, working voltage and clock
 * with the record. The nested form class creates the named widgets, and the page then connects its
 * slots by those names and fills the channel lists. Channel changes report through sig_Valid how
 * many of the two lines sit at the index equal to channelCount(). Storing writes clock and voltage
 * first, because the line settings and the general values are derived from them.
 */
#include "apps/scopeapp/ev/pdm/EVPDM_General.h"

#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Ui {

class EVPDM_General
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVPDM_General)

public:
    QComboBox *cbSCL, *cbSDA, *cbProbe_SCL, *cbProbe_SDA, *cbPDMSampleRate;
    QLabel *lbSCLPic, *lbSDAPic;
    QDoubleSpinBox *spWorkVoltage;

    // Must finish before connectSlotsByName runs, as that call finds the senders by the object
    // names given here. The probe lists are filled in here too, before any slot is connected, so
    // their first entry triggers no hint.
    void setupUi(QWidget *page)
    {
        auto *top = EVFormTop(page, "EVPDM_General", 730, 340, tr("Form"));
        auto *group = new QGroupBox(tr("Channel Settings"), page);
        group->setObjectName(QStringLiteral("groupBox_2"));
        auto *grid = new QGridLayout(group);
        grid->setObjectName(QStringLiteral("gridLayout"));
        const auto label = [group](const char *name, const QString &text) { return EVNamedLabel(group, name, text); };
        const auto combo = [group](const char *name, int width) { return EVNamedCombo(group, name, width); };
        // One table row per bus line keeps the object names together; the on_cbSCL, on_cbSDA and
        // on_cbProbe slots depend on the list names.
        struct Line { const char *label, *text, *list, *probeLabel, *probe, *pic; };
        const Line lines[2] = {{"lbSCL", "CLK:", "cbSCL", "label_2", "cbProbe_SCL", "lbSCLPic"},
                               {"lbSDA", "DATA:", "cbSDA", "label_3", "cbProbe_SDA", "lbSDAPic"}};
        // Pointers to the member pointers let the loop assign the form's fields, which the page
        // uses afterwards.
        QComboBox **lists[2] = {&cbSCL, &cbSDA};
        QComboBox **probes[2] = {&cbProbe_SCL, &cbProbe_SDA};
        QLabel **pics[2] = {&lbSCLPic, &lbSDAPic};
        for (int k = 0; k < 2; ++k) {
            grid->addWidget(label(lines[k].label, QLatin1String(lines[k].text)), k, 0);
            *lists[k] = combo(lines[k].list, 140);
            grid->addWidget(*lists[k], k, 1);
            auto *row = new QHBoxLayout;
            row->addWidget(label(lines[k].probeLabel, tr("Probe Settings:")));
            *probes[k] = combo(lines[k].probe, 80);
            VirtualGeneralSettings_EV::addProbeKinds({*probes[k]});
            row->addWidget(*probes[k]);
            *pics[k] = label(lines[k].pic, QString());
            row->addWidget(*pics[k]);
            row->addStretch();
            grid->addLayout(row, k, 2);
        }
        top->addWidget(group);
        spWorkVoltage = EVAddWorkingVoltage(top, page, tr("Working Voltage(V<sub>DD</sub>):"), 3.3).spin;
        auto *clock = new QHBoxLayout;
        clock->setContentsMargins(9, 0, 0, 0);
        auto *lbClock = new QLabel(tr("PDM Clock Speed: "), page);
        lbClock->setObjectName(QStringLiteral("label"));
        cbPDMSampleRate = new QComboBox(page);
        cbPDMSampleRate->setObjectName(QStringLiteral("cbPDMSampleRate"));
        cbPDMSampleRate->setMinimumWidth(80);
        // The texts are data: loading searches for the clock in kHz and storing parses the shown
        // text. Keep them plain whole numbers, and adjust the index in SetDefaults if the order
        // changes.
        for (const char *khz : {"256", "384", "512", "876", "768", "1024", "1152", "1536", "2048", "2304", "3072",
                                "4096", "4608", "6144", "8192", "9216", "12288", "16384", "18432", "24576"})
            cbPDMSampleRate->addItem(QLatin1String(khz));
        auto *unit = new QLabel(tr("KHz"), page);
        unit->setObjectName(QStringLiteral("label_4"));
        clock->addWidget(lbClock);
        clock->addWidget(cbPDMSampleRate);
        clock->addWidget(unit);
        clock->addStretch();
        top->addLayout(clock);
        top->addStretch();
    }
};

} // namespace Ui

EVPDM_General::EVPDM_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVPDM_General)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    fillChannelItems(ui->cbSCL);
    fillChannelItems(ui->cbSDA);
    ui->cbSCL->setCurrentIndex(0);
    // With a single channel both lines start on index 0.
    ui->cbSDA->setCurrentIndex(channelCount > 1 ? 1 : 0);
    // The probe lists were filled before the slots were connected, so the hints for index 0 are
    // set by hand.
    showProbeHint(ui->lbSCLPic, 0);
    showProbeHint(ui->lbSDAPic, 0);
}

EVPDM_General::~EVPDM_General() = default;

void EVPDM_General::on_cbProbe_SCL_currentIndexChanged(int index) { showProbeHint(ui->lbSCLPic, index); }
void EVPDM_General::on_cbProbe_SDA_currentIndexChanged(int index) { showProbeHint(ui->lbSDAPic, index); }

// Uses the new index for this line and reads the other list for the second, so the signal carries
// 0, 1 or 2.
void EVPDM_General::on_cbSCL_currentIndexChanged(int index)
{
    emit sig_Valid((index == channelCount() ? 1 : 0) + (ui->cbSDA->currentIndex() == channelCount() ? 1 : 0));
}

void EVPDM_General::on_cbSDA_currentIndexChanged(int index)
{
    emit sig_Valid((index == channelCount() ? 1 : 0) + (ui->cbSCL->currentIndex() == channelCount() ? 1 : 0));
}

void EVPDM_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVPDM_Struct *>(data);
    const EV_PDM_DECODE &d = *s->pDecode;
    // The record holds Hz: 3072000 becomes "3072" and selects index 10. A clock without an entry
    // gives -1 and leaves the list blank.
    ui->cbPDMSampleRate->setCurrentIndex(ui->cbPDMSampleRate->findText(QString::number(d.clockFrequency / 1000)));
    ui->spWorkVoltage->setValue(double(d.workingVoltage) / 1000000.0);
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    QLabel *pics[2] = {ui->lbSCLPic, ui->lbSDAPic};
    showLines(s->stLines, lists, probes, 2, pics);
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // count has to be reported after each load.
    on_cbSCL_currentIndexChanged(ui->cbSCL->currentIndex());
}

void EVPDM_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVPDM_Struct *>(data);
    EV_PDM_DECODE &d = *s->pDecode;
    // Kept before the field is overwritten, since the changed flag below compares the old and new
    // voltage.
    const int64_t oldVoltage = d.workingVoltage;
    // No entry stores no clock.
    d.clockFrequency = int64_t(ui->cbPDMSampleRate->currentText().toULongLong() * 1000);
    d.workingVoltage = EVMillionths(ui->spWorkVoltage->value());
    // Rewritten on each store, so a second store with the same voltage clears the flag again.
    s->fGeneralChanged = d.workingVoltage != oldVoltage ? 1 : 0;
    const QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    const QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    // Needs the new voltage: half of it is passed along, 1650000 µV for 3.3 V.
    takeLines(s->stLines, lists, probes, 2, d.workingVoltage / 2);
    // A clock of 0 has no period; 0 marks it.
    const int32_t clock = int32_t(d.clockFrequency);
    // The period is in picoseconds with the fraction cut off: 3072000 Hz gives 325520.
    s->setGeneralValues({500000000, 3, 7, 1000000, -3.5, -40}, clock > 0 ? uint64_t(1e12 / double(clock)) : 0,
                        s->stLines, 2);
}

void EVPDM_General::SetDefaults()
{
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(3.3);
    // Index 10 is 3072 kHz.
    ui->cbPDMSampleRate->setCurrentIndex(10);
}
