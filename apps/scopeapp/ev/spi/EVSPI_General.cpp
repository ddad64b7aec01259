/*
 * Builds the General form for an SPI bus and exchanges it with the struct: bus type, the channel
 * and probe of each line, working voltage, clock speed and threshold percentages. Slots react to
 * the type by relabelling or hiding rows, and to channel choices by emitting sig_Valid.
 * StoreToStruct writes the bus block first, then derives the change flag and the general values
 * from it, so its steps depend on their order. LoadFromStruct fills the controls and ends with a
 * validity report. The slots are connected by object name, so the names given in setupUi are part
 * of the wiring.
 */
#include "apps/scopeapp/ev/spi/EVSPI_General.h"

#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Ui {

// The page's controls under their object names; the texts go through the page's translation
// context, the line names and list entries are fixed.
class EVSPI_General
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVSPI_General)

public:
    // The arrays in setupUi, the constructor, load and store take these in one order: SCL, CS,
    // SDI, SDO.
    QComboBox *cbType, *cbSCL, *cbCS, *cbSDI, *cbSDO;
    QComboBox *cbProbe_SCL, *cbProbe_CS, *cbProbe_SDI, *cbProbe_SDO;
    QLabel *lbSCLPic, *lbCSPic, *lbSDIPic, *lbSDOPic, *lbSDI;
    QWidget *wdSCL, *wdCS, *wdSDI, *wdSDO;
    QDoubleSpinBox *spWorkVoltage;
    QSpinBox *spSpeed, *spEdgeThresHigh, *spEdgeThresLow, *spThresHigh, *spThresLow;

    void setupUi(QWidget *page)
    {
        auto *top = EVFormTop(page, "EVSPI_General", 730, 385, tr("Form"));
        auto *group = new QGroupBox(tr("Channel Settings"), page);
        group->setObjectName(QStringLiteral("groupBox_2"));
        top->addWidget(group);
        auto *rows = new QVBoxLayout(group);

        auto *typeRow = new QHBoxLayout;
        auto *lbType = new QLabel(tr("Type:"), group);
        lbType->setObjectName(QStringLiteral("lbType"));
        lbType->setMinimumWidth(35);
        cbType = new QComboBox(group);
        cbType->setObjectName(QStringLiteral("cbType"));
        cbType->setMinimumWidth(140);
        typeRow->addWidget(lbType);
        typeRow->addWidget(cbType);
        typeRow->addStretch();
        rows->addLayout(typeRow);

        // Texts and object names of one signal line. The names do not all follow the visible
        // label: the CS label is called lbSDA, and the SDI and SDO layouts are hlMOSI and hlMISO.
        // The list and probe names have to match the on_..._currentIndexChanged slots.
        struct Line
        {
            const char *row, *layout, *label, *labelName, *list, *probeLabel, *probe, *pic;
        };
        const Line lines[4] = {
            {"wdSCL", "hlSCL", "SCLK:", "lbSCL", "cbSCL", "lbProbe_SCL", "cbProbe_SCL", "lbSCLPic"},
            {"wdCS", "hlCS", "CS:", "lbSDA", "cbCS", "lbProbe_CS", "cbProbe_CS", "lbCSPic"},
            {"wdSDI", "hlMOSI", "SDI:", "lbSDI", "cbSDI", "lbProbe_SDI", "cbProbe_SDI", "lbSDIPic"},
            {"wdSDO", "hlMISO", "SDO:", "lbSDO", "cbSDO", "lbProbe_SDO", "cbProbe_SDO", "lbSDOPic"}};
        // Addresses of the members, so that the loop can fill them by index. All the arrays have
        // to keep the same line order, or a member would point to another line's widget.
        QWidget **rowWidgets[4] = {&wdSCL, &wdCS, &wdSDI, &wdSDO};
        QComboBox **lists[4] = {&cbSCL, &cbCS, &cbSDI, &cbSDO};
        QComboBox **probes[4] = {&cbProbe_SCL, &cbProbe_CS, &cbProbe_SDI, &cbProbe_SDO};
        QLabel **pics[4] = {&lbSCLPic, &lbCSPic, &lbSDIPic, &lbSDOPic};
        for (int k = 0; k < 4; ++k) {
            const Line &l = lines[k];
            QWidget *row = new QWidget(group);
            row->setObjectName(QLatin1String(l.row));
            if (k == 2)
                row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            auto *h = new QHBoxLayout(row);
            h->setObjectName(QLatin1String(l.layout));
            h->setContentsMargins(0, 0, 0, 0);
            auto *name = new QLabel(QLatin1String(l.label), row);
            name->setObjectName(QLatin1String(l.labelName));
            name->setMinimumWidth(35);
            // Only the SDI label is kept, because its text switches to "SDA:" for the 3-wire type.
            if (k == 2)
                lbSDI = name;
            auto *list = new QComboBox(row);
            list->setObjectName(QLatin1String(l.list));
            list->setMinimumWidth(140);
            list->setIconSize(QSize(16, 16));
            auto *probeLabel = new QLabel(tr("Probe Settings:"), row);
            probeLabel->setObjectName(QLatin1String(l.probeLabel));
            auto *probe = new QComboBox(row);
            probe->setObjectName(QLatin1String(l.probe));
            probe->setMinimumWidth(80);
            auto *pic = new QLabel(row);
            pic->setObjectName(QLatin1String(l.pic));
            h->addWidget(name);
            h->addWidget(list);
            h->addWidget(probeLabel);
            h->addWidget(probe);
            h->addWidget(pic);
            h->addStretch();
            rows->addWidget(row);
            *rowWidgets[k] = row;
            *lists[k] = list;
            *probes[k] = probe;
            *pics[k] = pic;
        }

        auto *voltRow = new QHBoxLayout;
        voltRow->setContentsMargins(9, 0, 0, 0);
        auto *lbVoltage = new QLabel(tr("Working Voltage(V<sub>DD</sub>):"), page);
        lbVoltage->setObjectName(QStringLiteral("lbVoltage"));
        spWorkVoltage = new QDoubleSpinBox(page);
        spWorkVoltage->setObjectName(QStringLiteral("spWorkVoltage"));
        // Together with the two decimals set below, this decides what can be shown: a stored 1.234
        // V appears as 1.23, and a value outside 0.5 to 24 V is clamped to the nearer bound.
        spWorkVoltage->setRange(0.5, 24);
        spWorkVoltage->setSingleStep(0.1);
        spWorkVoltage->setSuffix(tr(" V"));
        spWorkVoltage->setPrefix(QString());
        spWorkVoltage->setDecimals(2);
        spWorkVoltage->setValue(3.3);
        spWorkVoltage->setMinimumWidth(80);
        voltRow->addWidget(lbVoltage);
        voltRow->addWidget(spWorkVoltage);
        voltRow->addStretch();
        top->addLayout(voltRow);

        auto *speedRow = new QHBoxLayout;
        speedRow->setContentsMargins(9, 0, 0, 0);
        auto *label = new QLabel(tr("Clock Speed:"), page);
        label->setObjectName(QStringLiteral("label"));
        spSpeed = new QSpinBox(page);
        spSpeed->setObjectName(QStringLiteral("spSpeed"));
        // In kHz, while the struct holds Hz. The lower bound of 1 also keeps the period computed
        // in StoreToStruct finite.
        spSpeed->setRange(1, 50000);
        spSpeed->setSuffix(tr(" kHz"));
        spSpeed->setValue(100);
        spSpeed->setMinimumWidth(80);
        speedRow->addWidget(label);
        speedRow->addWidget(spSpeed);
        speedRow->addStretch();
        top->addLayout(speedRow);

        auto *gbThreshold = new QGroupBox(tr("Threshold Settings"), page);
        gbThreshold->setObjectName(QStringLiteral("gbThreshold"));
        auto *grid = new QGridLayout(gbThreshold);
        // A maximum of 0 means that none is set. The limits come before the value because QSpinBox
        // clamps a value to the range in force when it is set.
        auto spin = [&](const char *name, int minimum, int maximum, int value) {
            auto *s = new QSpinBox(gbThreshold);
            s->setObjectName(QLatin1String(name));
            s->setMinimum(minimum);
            if (maximum > 0)
                s->setMaximum(maximum);
            s->setSingleStep(5);
            s->setValue(value);
            s->setSuffix(tr(" %"));
            return s;
        };
        auto text = [&](const char *name, const QString &t) {
            auto *l = new QLabel(t, gbThreshold);
            l->setObjectName(QLatin1String(name));
            return l;
        };
        grid->addWidget(text("label_2", tr("Referenced Voltage Value (Rise/Fall Edge Only]):")), 0, 0, 1, 4);
        grid->addWidget(text("lbEdgeThresHigh", tr("High Voltage Percent")), 1, 0);
        spEdgeThresHigh = spin("spEdgeThresHigh", 50, 0, 80); // the spin box's own bound, 99
        grid->addWidget(spEdgeThresHigh, 1, 1);
        grid->addWidget(text("lbEdgeThresLow", tr("Low Voltage Percent")), 1, 2);
        // The low percentage ends at 50, where the high one begins, so the low threshold can meet
        // the high one but not pass it. The second pair below follows the same rule.
        spEdgeThresLow = spin("spEdgeThresLow", 10, 50, 20);
        grid->addWidget(spEdgeThresLow, 1, 3);
        grid->addWidget(text("label_3", tr("Referenced Voltage Value:")), 2, 0, 1, 4);
        grid->addWidget(text("lbThresHigh", tr("High Voltage Percent")), 3, 0);
        spThresHigh = spin("spThresHigh", 50, 90, 80);
        grid->addWidget(spThresHigh, 3, 1);
        grid->addWidget(text("lbThresHigh_2", tr("Low Voltage Percent")), 3, 2);
        spThresLow = spin("spThresLow", 10, 50, 20);
        grid->addWidget(spThresLow, 3, 3);
        top->addWidget(gbThreshold);
        top->addStretch();
    }
};

} // namespace Ui

// The lists are filled before connectSlotsByName, so adding entries triggers no slot. The type
// slot need not run here: the widgets start out in the 4-wire layout, with all rows shown and the
// label "SDI:".
EVSPI_General::EVSPI_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVSPI_General)
{
    ui->setupUi(this);
    ui->cbType->addItem(QStringLiteral("4-wire SPI"));
    ui->cbType->addItem(QStringLiteral("3-wire SPI"));
    ui->cbType->setCurrentIndex(0);
    for (QComboBox *list : {ui->cbSCL, ui->cbCS, ui->cbSDI, ui->cbSDO})
        fillChannelItems(list);
    addProbeKinds({ui->cbProbe_SCL, ui->cbProbe_CS, ui->cbProbe_SDI, ui->cbProbe_SDO});
    QMetaObject::connectSlotsByName(this);
    for (QComboBox *probe : {ui->cbProbe_SCL, ui->cbProbe_CS, ui->cbProbe_SDI, ui->cbProbe_SDO}) {
        // Once filled, a probe list normally stands at entry 0 already, and setting 0 again would
        // emit no signal. Going through -1 forces a change, so the probe slot runs and sets up the
        // hint next to the list.
        probe->setCurrentIndex(-1);
        probe->setCurrentIndex(0);
    }
    // A different entry for each line, 0 to 3. In a list with fewer entries, QComboBox ends up
    // with no selection, index -1.
    ui->cbSCL->setCurrentIndex(0);
    ui->cbCS->setCurrentIndex(1);
    ui->cbSDI->setCurrentIndex(2);
    ui->cbSDO->setCurrentIndex(3);
    ui->spEdgeThresHigh->setValue(80);
    ui->spEdgeThresLow->setValue(20);
    ui->spThresHigh->setValue(80);
    ui->spThresLow->setValue(20);
}

// Defined where Ui::EVSPI_General is complete, as the deletion of the form object needs.
EVSPI_General::~EVSPI_General() = default;

// Index 1 is the 3-wire type: one data line, labelled SDA, and no SDO row. Any other value,
// including -1 for no selection and the types 2 and 3 passed by LoadFromStruct, gets the 4-wire
// layout.
void EVSPI_General::on_cbType_currentIndexChanged(int iIndex)
{
    ui->wdCS->setVisible(true);
    ui->wdSDO->setVisible(iIndex != 1);
    ui->lbSDI->setText(iIndex == 1 ? QStringLiteral("SDA:") : QStringLiteral("SDI:"));
}

// A probe list only affects the hint beside it, while a channel list affects the validity of the
// whole page. That is why the channel slots ignore their index and check all four lists again.
void EVSPI_General::on_cbProbe_SCL_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSCLPic, iIndex); }
void EVSPI_General::on_cbProbe_CS_currentIndexChanged(int iIndex) { showProbeHint(ui->lbCSPic, iIndex); }
void EVSPI_General::on_cbProbe_SDI_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSDIPic, iIndex); }
void EVSPI_General::on_cbProbe_SDO_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSDOPic, iIndex); }
void EVSPI_General::on_cbSCL_currentIndexChanged(int) { reportValidity(); }
void EVSPI_General::on_cbCS_currentIndexChanged(int) { reportValidity(); }
void EVSPI_General::on_cbSDI_currentIndexChanged(int) { reportValidity(); }
void EVSPI_General::on_cbSDO_currentIndexChanged(int) { reportValidity(); }

void EVSPI_General::reportValidity()
{
    // The hidden SDO row of the 3-wire type is stored as well, so it counts as well.
    emit sig_Valid(missingChannels({ui->cbSCL, ui->cbCS, ui->cbSDI, ui->cbSDO}));
}

void EVSPI_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPI_Struct *>(data);
    EV_SPI_BUS &b = *s->pBus;
    // Taken before the fields are overwritten, for the change test further down.
    const int64_t oldVoltage = b.i64WorkingVoltage, oldSpeed = b.i64ClockSpeed;
    b.i64WorkingVoltage = EVMillionths(ui->spWorkVoltage->value());
    // From kHz to Hz; the multiplication is done in 64 bits. 100 in the box is stored as 100000.
    b.i64ClockSpeed = int64_t(ui->spSpeed->value()) * 1000;
    const QComboBox *lists[4] = {ui->cbSCL, ui->cbCS, ui->cbSDI, ui->cbSDO};
    const QComboBox *probes[4] = {ui->cbProbe_SCL, ui->cbProbe_CS, ui->cbProbe_SDI, ui->cbProbe_SDO};
    // Passes half the working voltage, so it has to come after the new voltage is stored: at 3.3
    // V, stored as 3300000 µV, it is 1650000. The channel and probe choices go into s->stLines,
    // which setGeneralValues receives below.
    takeLines(s->stLines, lists, probes, 4, b.i64WorkingVoltage / 2);
    // A type the list does not offer (2, 3) shows no entry and stays as loaded.
    if (ui->cbType->currentIndex() >= 0)
        b.iSpiType = uint8_t(ui->cbType->currentIndex());
    // Ends up as 1 only if the voltage or the clock differs from the old value and
    // fSettingsDefault is not set. A new type, channel or threshold does not count as a change
    // here.
    s->fGeneralChanged =
        (s->fSettingsDefault || (b.i64WorkingVoltage == oldVoltage && b.i64ClockSpeed == oldSpeed)) ? 0 : 1;
    // The second argument is the clock period in picoseconds: 100 kHz gives 10000000. The cast to
    // int32_t has room because the spin box starts at 1 kHz, where the period is 1000000000, below
    // the limit of 2147483647. The test for a positive clock keeps the division away from zero.
    s->setGeneralValues({250000000, 3, 7, 1000000, -3.5, -40},
                        b.i64ClockSpeed > 0 ? uint64_t(int32_t(1e12 / double(b.i64ClockSpeed))) : 0, s->stLines, 4);
    // Percentages of at most 99 by the spin box ranges, so they fit into a byte.
    b.iEdgeThresHigh = uint8_t(ui->spEdgeThresHigh->value());
    b.iEdgeThresLow = uint8_t(ui->spEdgeThresLow->value());
    b.iThresHigh = uint8_t(ui->spThresHigh->value());
    b.iThresLow = uint8_t(ui->spThresLow->value());
}

// Setting the controls runs the connected slots, so rows and hints follow the loaded values.
// Values outside a control's range are clamped in the display, and the next store writes the
// clamped value.
void EVSPI_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPI_Struct *>(data);
    const EV_SPI_BUS &b = *s->pBus;
    s->fGeneralChanged = 0;
    // The list offers only types 0 and 1. A higher type selects nothing, which lets StoreToStruct
    // recognise it and leave iSpiType alone.
    ui->cbType->setCurrentIndex(b.iSpiType <= 1 ? b.iSpiType : -1);
    // If the list already had no selection, setting -1 emits no signal, so the rows are brought up
    // to date by a direct call.
    if (b.iSpiType > 1)
        on_cbType_currentIndexChanged(b.iSpiType);
    QComboBox *lists[4] = {ui->cbSCL, ui->cbCS, ui->cbSDI, ui->cbSDO};
    QComboBox *probes[4] = {ui->cbProbe_SCL, ui->cbProbe_CS, ui->cbProbe_SDI, ui->cbProbe_SDO};
    showLines(s->stLines, lists, probes, 4);
    ui->spWorkVoltage->setValue(double(b.i64WorkingVoltage) / 1000000.0);
    // Integer division drops the part below 1 kHz: 1500500 Hz shows as 1500, and the next store
    // writes 1500000.
    ui->spSpeed->setValue(int(b.i64ClockSpeed / 1000));
    ui->spEdgeThresHigh->setValue(b.iEdgeThresHigh);
    ui->spEdgeThresLow->setValue(b.iEdgeThresLow);
    ui->spThresHigh->setValue(b.iThresHigh);
    ui->spThresLow->setValue(b.iThresLow);
    // Called explicitly because the channel slots run only when an index really changes; loading
    // the same channels again would otherwise report nothing.
    reportValidity();
}

// Works on the controls only; the struct changes at the next StoreToStruct. Leaving the 3-wire
// type runs the type slot, which shows the SDO row again and restores the SDI label. The channel,
// probe, voltage and threshold values are the ones the form starts with, so a change there belongs
// here too.
void EVSPI_General::SetDefaults()
{
    ui->cbType->setCurrentIndex(0);
    ui->cbSCL->setCurrentIndex(0);
    ui->cbCS->setCurrentIndex(1);
    ui->cbSDI->setCurrentIndex(2);
    ui->cbSDO->setCurrentIndex(3);
    for (QComboBox *probe : {ui->cbProbe_SCL, ui->cbProbe_CS, ui->cbProbe_SDI, ui->cbProbe_SDO})
        probe->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(3.3);
    ui->spEdgeThresHigh->setValue(80);
    ui->spEdgeThresLow->setValue(20);
    ui->spThresHigh->setValue(80);
    ui->spThresLow->setValue(20);
}
