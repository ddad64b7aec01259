#include "core/triggers/protocol/pmbus/PMBus_Trigger.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/i2c/I2CChannelPicker.h"
#include "core/triggers/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/pmbus/PMBus_TrigObj.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {
constexpr int kPmbusDialogWidth = 804;
constexpr int kPmbusDialogHeight = 620;
} // namespace

void PMBus_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    SetTrigChannelPickerFactory(std::move(factory));
}

PMBus_Trigger::PMBus_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : I2CFamilyTrigger(callerRecord, channelCount, parent, layout)
{
    const I2CFamilyTriggerForm form = BuildForm(layout);
    SetupFamilyForm(form, std::make_unique<PMBus_ClauseStruct>(callerRecord), font());
    m_pSckRow->setContentsMargins(5, 0, 0, 0);
    m_pSdaRow->setContentsMargins(5, 0, 0, 0);
    QMetaObject::connectSlotsByName(this);

    ExchangeSettings(false);
    PMBus_ClauseStruct *family = ClauseStruct();
    if (!family->m_fValid) {
        ClearClockStretchChecks();
        ApplyDefaults();
    }
    bnClkStretching->setEnabled(family->m_fStretchingTrigger);
    if (!family->m_fStretchingTrigger)
        ClearClockStretchChecks();
    SetOkButton(clause.get(), bnOK);
}

PMBus_Trigger::~PMBus_Trigger() = default;

PMBus_ClauseStruct *PMBus_Trigger::ClauseStruct() const
{
    return static_cast<PMBus_ClauseStruct *>(clause.get());
}

I2CFamilyTriggerForm PMBus_Trigger::BuildForm(ClauseDialogLayout layout)
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("PMBus_Trigger"));
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *channels = new QVBoxLayout(groupBox_3);
    raI2CPort = new QRadioButton(tr("I2C Port"), groupBox_3);
    raI2CPort->setObjectName(QStringLiteral("raI2CPort"));
    raLaPort = new QRadioButton(QStringLiteral("LA Port"), groupBox_3);
    raLaPort->setObjectName(QStringLiteral("raLaPort"));
    channels->addWidget(raI2CPort);
    channels->addWidget(raLaPort);
    const auto row = [&](QHBoxLayout *&layoutOut, QLabel *&label, QSpinBox *&spin, const QString &text,
                         const char *labelName, const char *spinName) {
        layoutOut = new QHBoxLayout;
        label = new QLabel(text, groupBox_3);
        label->setObjectName(QLatin1String(labelName));
        spin = new QSpinBox(groupBox_3);
        spin->setObjectName(QLatin1String(spinName));
        layoutOut->addWidget(label);
        layoutOut->addWidget(spin);
        channels->addLayout(layoutOut);
    };
    row(m_pSckRow, lbSCK, spSCK, tr("PMBCLK"), "lbSCK", "spSCK");
    row(m_pSdaRow, lbSDA, spSDA, tr("PMBDAT"), "lbSDA", "spSDA");
    column->addWidget(groupBox_3);

    auto *stretchRow = new QHBoxLayout;
    ckClkStretching = new QCheckBox(tr("Clock Stretching"), this);
    ckClkStretching->setObjectName(QStringLiteral("ckClkStretching"));
    bnClkStretching = new QPushButton(QStringLiteral("..."), this);
    bnClkStretching->setObjectName(QStringLiteral("bnClkStretching"));
    bnClkStretching->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    bnClkStretching->setAutoDefault(false);
    stretchRow->addWidget(ckClkStretching);
    stretchRow->addWidget(bnClkStretching);
    column->addLayout(stretchRow);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setCheckable(false);
    auto *simple = new QVBoxLayout(gbSimpleTrig);
    const struct { QCheckBox **box; const char *name; const char *text; } checks[] = {
        {&ckStart, "ckStart", QT_TR_NOOP("Start of frame")}, {&ckRStart, "ckRStart", QT_TR_NOOP("Repeat Start")},
        {&ckStop, "ckStop", QT_TR_NOOP("Stop of frame")},    {&ckACK, "ckACK", QT_TR_NOOP("ACK")},
        {&ckNACK, "ckNACK", QT_TR_NOOP("NACK")},
    };
    for (const auto &c : checks) {
        *c.box = new QCheckBox(tr(c.text), gbSimpleTrig);
        (*c.box)->setObjectName(QString::fromLatin1(c.name));
        simple->addWidget(*c.box);
    }
    column->addWidget(gbSimpleTrig);

    gbPEC = new QGroupBox(tr("Check PEC"), this);
    gbPEC->setObjectName(QStringLiteral("gbPEC"));
    gbPEC->setCheckable(true);
    auto *pec = new QVBoxLayout(gbPEC);
    rdGroupCmd = new QRadioButton(tr("Group Command"), gbPEC);
    rdGroupCmd->setObjectName(QStringLiteral("rdGroupCmd"));
    rdNoneGroupCmd = new QRadioButton(tr("None Group CMD"), gbPEC);
    rdNoneGroupCmd->setObjectName(QStringLiteral("rdNoneGroupCmd"));
    pec->addWidget(rdGroupCmd);
    pec->addWidget(rdNoneGroupCmd);
    column->addWidget(gbPEC);
    column->addSpacing(18);

    const ClauseFormEnd end = EndClauseForm(this, staticMetaObject, frame);
    gbClauseTrig = end.gbClauseTrig;
    bnDefault = end.buttons.bnDefault;
    bnOK = end.buttons.bnOK;
    bnCancel = end.buttons.bnCancel;
    if (layout == ClauseDialogLayout::Scope) {
        bnClkStretching->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
        bnDefault->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")));
        bnOK->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
        bnCancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
    }
    resize(kPmbusDialogWidth, kPmbusDialogHeight);

    I2CFamilyTriggerForm form;
    form.gbClauseTrig = gbClauseTrig;
    form.raI2CPort = raI2CPort;
    form.raLaPort = raLaPort;
    form.lbSCK = lbSCK;
    form.lbSDA = lbSDA;
    form.spSCK = spSCK;
    form.spSDA = spSDA;
    form.hlSCK = m_pSckRow;
    form.hlSDA = m_pSdaRow;
    form.ckStart = ckStart;
    form.ckRStart = ckRStart;
    form.ckStop = ckStop;
    form.ckACK = ckACK;
    form.ckNACK = ckNACK;
    return form;
}

void PMBus_Trigger::ClearClockStretchChecks()
{
    ClockStretchSettings &s = ClauseStruct()->m_ClockStretch;
    s.clockStretchCheck = false;
    s.timeoutCheck = false;
    s.violationCheck = false;
}

void PMBus_Trigger::ExchangeFamilyControls(bool toRecord)
{
    PMBus_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        family->m_u8Spare = 0;
        family->m_fCheckPec = gbPEC->isChecked();
        family->m_fGroupCommand = rdGroupCmd->isChecked();
        family->m_fStretchingTrigger = ckClkStretching->isChecked();
        return;
    }
    family->m_u8Spare = 0;
    gbPEC->setChecked(family->m_fCheckPec);
    rdGroupCmd->setChecked(family->m_fGroupCommand);
    rdNoneGroupCmd->setChecked(!family->m_fGroupCommand);
    ckClkStretching->setChecked(family->m_fStretchingTrigger);
}

std::unique_ptr<uint8_t[]> PMBus_Trigger::BuildFwBlock()
{
    RefreshTimeoutCount(ClauseStruct()->m_ClockStretch.timeoutNs);
    return PackFamilyFwBlock();
}

void PMBus_Trigger::ApplyDefaults()
{
    DefaultFamilyControls();
    gbPEC->setChecked(false);
    rdNoneGroupCmd->setChecked(true);
    rdGroupCmd->setChecked(false);
    UpdatePortState();
    ResetClauses();
}

void PMBus_Trigger::on_bnDefault_clicked()
{
    ApplyDefaults();
}

void PMBus_Trigger::on_ckClkStretching_clicked(bool checked)
{
    bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearClockStretchChecks();
}

void PMBus_Trigger::on_bnClkStretching_clicked()
{
    PMBus_ClauseStruct *family = ClauseStruct();
    cSetClkStretchingDlg dialog(family, cSetClkStretchingDlg::kBusPMBus, this);
    dialog.setWindowTitle(tr("Clock Stretching Settings"));
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        family->m_u32TimeoutCopy = family->m_ClockStretch.timeoutNs;
}
