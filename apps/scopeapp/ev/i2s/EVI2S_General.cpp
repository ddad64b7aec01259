/*
 * Lays out and runs the page for the bus mode, the channel and probe of the three lines, the
 * working voltage and the data rate. The widgets are created first, then Qt connects the slots to
 * them by object name, and only then are the lists filled. Loading shows the struct's values.
 * Storing writes them back and also derives the frame mode flag, the general-changed mark and the
 * bit period from them. SCK, WS and SD keep this order in the widget arrays and in the struct's
 * line array, which are matched by position.
 */
#include "apps/scopeapp/ev/i2s/EVI2S_General.h"

#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Ui {

// Holds pointers to the widgets that the page reads and writes later. The widgets themselves
// belong to their Qt parents, and the pointers are unset until setupUi has run.
class EVI2S_General
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVI2S_General)

public:
    QComboBox *cbMode, *cbSCK, *cbWS, *cbSD, *cbProbe_SCK, *cbProbe_WS, *cbProbe_SD;
    QLabel *lbSCKPic, *lbWSPic, *lbSDPic;
    QDoubleSpinBox *spWorkVoltage, *spDataRate;

    void setupUi(QWidget *page)
    {
        auto *top = EVFormTop(page, "EVI2S_General", 730, 240, tr("Form"));
        auto *group = new QGroupBox(tr("Channel Settings"), page);
        group->setObjectName(QStringLiteral("groupBox_2"));
        auto *rows = new QVBoxLayout(group);
        // Returns the row's widget together with its layout: the widget is the parent for the
        // controls, the layout places them.
        const auto row = [group, rows](const char *name) {
            auto *w = new QWidget(group);
            w->setObjectName(QLatin1String(name));
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            rows->addWidget(w);
            return std::make_pair(w, h);
        };
        const auto label = [](QWidget *parent, const char *name, const QString &text, int width) {
            auto *l = new QLabel(text, parent);
            l->setObjectName(QLatin1String(name));
            if (width)
                l->setMinimumWidth(width);
            return l;
        };
        const auto combo = EVNamedCombo;
        auto mode = row("wdMode");
        mode.second->addWidget(label(mode.first, "lbMode", tr("Mode:"), 35));
        cbMode = combo(mode.first, "cbMode", 140);
        mode.second->addWidget(cbMode);
        mode.second->addStretch();
        struct Line { const char *row, *label, *text, *list, *probeLabel, *probe, *pic; };
        // The list and probe names become object names, which the on_..._currentIndexChanged slots
        // are matched against. Changing one here without its slot leaves that slot unconnected.
        const Line lines[3] = {{"wdSCK", "lbSCK", "SCK:", "cbSCK", "lbProbe_SCK", "cbProbe_SCK", "lbSCKPic"},
                               {"wdWS", "lbWS", "WS:", "cbWS", "lbProbe_WS", "cbProbe_WS", "lbWSPic"},
                               {"wdSD", "lbSD", "SD:", "cbSD", "lbProbe_SD", "cbProbe_SD", "lbSDPic"}};
        // These point to the members themselves, so the loop can assign the new widgets to them.
        QComboBox **lists[3] = {&cbSCK, &cbWS, &cbSD};
        QComboBox **probes[3] = {&cbProbe_SCK, &cbProbe_WS, &cbProbe_SD};
        QLabel **pics[3] = {&lbSCKPic, &lbWSPic, &lbSDPic};
        for (int k = 0; k < 3; ++k) {
            auto r = row(lines[k].row);
            r.second->addWidget(label(r.first, lines[k].label, QLatin1String(lines[k].text), 35));
            *lists[k] = combo(r.first, lines[k].list, 140);
            r.second->addWidget(*lists[k]);
            r.second->addWidget(label(r.first, lines[k].probeLabel, tr("Probe Settings:"), 0));
            *probes[k] = combo(r.first, lines[k].probe, 80);
            r.second->addWidget(*probes[k]);
            *pics[k] = label(r.first, lines[k].pic, QString(), 0);
            r.second->addWidget(*pics[k]);
            r.second->addStretch();
        }
        top->addWidget(group);
        const auto valueLine = [page, top](const char *labelName, const QString &text, const char *name, double lo,
                                           double hi, double step, double value, const QString &suffix) {
            auto *h = new QHBoxLayout;
            h->setContentsMargins(9, 0, 0, 0);
            auto *l = new QLabel(text, page);
            l->setObjectName(QLatin1String(labelName));
            auto *s = new QDoubleSpinBox(page);
            s->setObjectName(QLatin1String(name));
            // The range comes before the value because a spin box clamps a value to the range it
            // has at that moment.
            s->setRange(lo, hi);
            s->setSingleStep(step);
            s->setValue(value);
            s->setSuffix(suffix);
            s->setMinimumWidth(80);
            h->addWidget(l);
            h->addWidget(s);
            h->addStretch();
            top->addLayout(h);
            return s;
        };
        spWorkVoltage = valueLine("lbVoltage", tr("Working Voltage(V<sub>DD</sub>):"), "spWorkVoltage", 0.5, 24, 0.1,
                                  3.3, QStringLiteral(" V"));
        spDataRate = valueLine("lbDataRate", tr("Data Rate"), "spDataRate", 0, 25, 0.5, 2.5, QStringLiteral(" MHz"));
        top->addStretch();
    }
};

} // namespace Ui

EVI2S_General::EVI2S_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVI2S_General)
{
    ui->setupUi(this);
    // Needs the object names set in setupUi. As it runs before the lists are filled, the index
    // changes below already reach the slots.
    QMetaObject::connectSlotsByName(this);
    for (QComboBox *list : {ui->cbSCK, ui->cbWS, ui->cbSD})
        fillChannelItems(list);
    for (QComboBox *probe : {ui->cbProbe_SCK, ui->cbProbe_WS, ui->cbProbe_SD}) {
        addProbeKinds({probe});
        probe->setCurrentIndex(0);
    }
    // On an instrument of fewer channels a line starts without one.
    ui->cbSCK->setCurrentIndex(0 < channelCount ? 0 : -1);
    // With two channels, for example, SCK gets index 0 and WS index 1, while SD stays at -1, with
    // nothing selected.
    ui->cbWS->setCurrentIndex(1 < channelCount ? 1 : -1);
    ui->cbSD->setCurrentIndex(2 < channelCount ? 2 : -1);
    const char *const modes[] = {"I2S", "Left Justified", "PCM", "TDM"};
    // Index and item data are both the mode number: loading selects by index, storing reads the
    // data.
    for (int i = 0; i < 4; ++i)
        ui->cbMode->addItem(QLatin1String(modes[i]), i);
}

EVI2S_General::~EVI2S_General() = default;

void EVI2S_General::on_cbProbe_SCK_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSCKPic, iIndex); }
void EVI2S_General::on_cbProbe_WS_currentIndexChanged(int iIndex) { showProbeHint(ui->lbWSPic, iIndex); }
void EVI2S_General::on_cbProbe_SD_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSDPic, iIndex); }

void EVI2S_General::on_cbSCK_currentIndexChanged(int)
{
    // The three lists are judged together, so a change in one of them reports on all; the WS and
    // SD slots forward here and the index is not used.
    emit sig_Valid(missingChannels({ui->cbSCK, ui->cbWS, ui->cbSD}));
}

void EVI2S_General::on_cbWS_currentIndexChanged(int index) { on_cbSCK_currentIndexChanged(index); }
void EVI2S_General::on_cbSD_currentIndexChanged(int index) { on_cbSCK_currentIndexChanged(index); }

void EVI2S_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVI2S_Struct *>(data);
    // Both values are held in millionths: 3300000 shows as 3.3 V and 2500000 as 2.5 MHz. The spin
    // boxes clamp to their ranges, so a rate above 25 MHz shows as 25.
    ui->spWorkVoltage->setValue(double(s->pDecode->workingVoltage) / 1000000.0);
    ui->spDataRate->setValue(double(s->pDecode->dataRate) / 1000000.0);
    QComboBox *lists[3] = {ui->cbSCK, ui->cbWS, ui->cbSD};
    QComboBox *probes[3] = {ui->cbProbe_SCK, ui->cbProbe_WS, ui->cbProbe_SD};
    showLines(s->stLines, lists, probes, 3);
    // A mode of 4 or more has no entry and leaves the list without a selection, which
    // StoreToStruct takes as the sign to keep it.
    ui->cbMode->setCurrentIndex(s->pDecode->mode < 4 ? s->pDecode->mode : -1);
    // Called directly because a combo box signals only a changed index: loading the channels
    // already shown would otherwise report nothing.
    on_cbSCK_currentIndexChanged(0);
}

void EVI2S_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVI2S_Struct *>(data);
    EV_I2S_DECODE &d = *s->pDecode;
    // Taken before the block is overwritten, for the comparison further down.
    const int64_t oldVoltage = d.workingVoltage, oldRate = d.dataRate;
    const uint8_t oldMode = d.mode;
    d.workingVoltage = EVMillionths(ui->spWorkVoltage->value());
    d.dataRate = EVMillionths(ui->spDataRate->value());
    const QComboBox *lists[3] = {ui->cbSCK, ui->cbWS, ui->cbSD};
    const QComboBox *probes[3] = {ui->cbProbe_SCK, ui->cbProbe_WS, ui->cbProbe_SD};
    // Half of the voltage just stored goes along, 1650000 for 3.3 V, so this has to follow the
    // assignment of workingVoltage.
    takeLines(s->stLines, lists, probes, 3, d.workingVoltage / 2);
    // A mode without an entry (a file may carry one) stays as loaded.
    if (ui->cbMode->currentIndex() >= 0)
        d.mode = uint8_t(ui->cbMode->currentData().toUInt());
    // PCM (2) and TDM (3) set the flag, the other modes clear it. It follows the mode finally
    // stored, including one kept from a file, and the Decode page's bit order flag in the same
    // byte survives.
    d.ucFlags = uint8_t((d.ucFlags & ~i2sev::kFrameMode) | (d.mode == 2 || d.mode == 3 ? i2sev::kFrameMode : 0));
    const bool same = d.workingVoltage == oldVoltage && d.mode == oldMode && d.dataRate == oldRate;
    // The mark is 1 only if the settings aren't the defaults and the voltage, mode or rate differs
    // from before. Channel and probe changes don't count, and storing again with nothing changed
    // puts it back to 0.
    s->fGeneralChanged = s->fSettingsDefault || same ? 0 : 1;
    // A data rate of 0 has no bit period; 0 marks it.
    const int32_t rate = int32_t(d.dataRate);
    // The bit period is in picoseconds: 2500000 Hz gives 400000. The spin box ends at 25 MHz, so
    // the rate fits the 32-bit integer.
    s->setGeneralValues({250000000, 3, 7, 1000000, -3.5, -40}, rate > 0 ? uint64_t(1e12 / double(rate)) : 0,
                        s->stLines, 3);
}

void EVI2S_General::SetDefaults()
{
    // Same starting channels as in the constructor. The mode and the data rate keep what the page
    // shows, and the struct changes only with the next store.
    ui->cbSCK->setCurrentIndex(0 < channelCount() ? 0 : -1);
    ui->cbWS->setCurrentIndex(1 < channelCount() ? 1 : -1);
    ui->cbSD->setCurrentIndex(2 < channelCount() ? 2 : -1);
    for (QComboBox *probe : {ui->cbProbe_SCK, ui->cbProbe_WS, ui->cbProbe_SD})
        probe->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(3.3);
}
