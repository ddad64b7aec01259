#include "core/triggers/protocol/smbus/SMBus_Trigger.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/i2c/I2CChannelPicker.h"
#include "core/triggers/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObj.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::smbus;

namespace {
constexpr int kSmbusScopeExtraWidth = 20;
constexpr int kSmbusMainSpd = 2;
} // namespace

void SMBus_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    SetTrigChannelPickerFactory(std::move(factory));
}

SMBus_Trigger::SMBus_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : I2CFamilyTrigger(callerRecord, channelCount, parent, layout, kSmbusScopeExtraWidth)
{
    const I2CFamilyTriggerForm form = BuildForm(layout);
    const QFont pickerFont = layout == ClauseDialogLayout::Scope ? font() : QFont(QStringLiteral("Arial"), 9);
    SetupFamilyForm(form, std::make_unique<SMBus_ClauseStruct>(callerRecord), pickerFont);
    cbMainProtocols->addItems({QStringLiteral("SMBus"), QStringLiteral("SBS"), QStringLiteral("SPD")});
    cbSubProtocols->addItems({QStringLiteral("DDR4"), QStringLiteral("DDR3"), QStringLiteral("DDR2"),
                              QStringLiteral("DDR"), QStringLiteral("SPD SDRAM")});
    m_pSckRow->setContentsMargins(5, 0, 0, 0);
    m_pSdaRow->setContentsMargins(5, 0, 0, 0);
    if (layout == ClauseDialogLayout::Scope)
        for (int n = 0; n < kEventObjectCount; ++n)
            if (QWidget *editor = ClauseStruct()->GetObject(n)->Editor())
                editor->resize(310, 324);
    QMetaObject::connectSlotsByName(this);

    ExchangeSettings(false);
    SMBus_ClauseStruct *family = ClauseStruct();
    if (!family->m_fValid) {
        ClearClockStretchChecks();
        on_bnDefault_clicked();
    }
    bnClkStretching->setEnabled(family->m_fClkStretching);
    if (!family->m_fClkStretching)
        ClearClockStretchChecks();
    SetOkButton(clause.get(), bnOK);
}

SMBus_Trigger::~SMBus_Trigger() = default;

SMBus_ClauseStruct *SMBus_Trigger::ClauseStruct() const
{
    return static_cast<SMBus_ClauseStruct *>(clause.get());
}

I2CFamilyTriggerForm SMBus_Trigger::BuildForm(ClauseDialogLayout layout)
{
    const bool scope = layout == ClauseDialogLayout::Scope;
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SMBus_Trigger"));
    if (scope)
        setFont(QFont(QStringLiteral("Arial"), 10));
    QVBoxLayout *column = frame.column;

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *verticalLayout = new QVBoxLayout(groupBox_3);
    raI2CPort = new QRadioButton(tr("I2C Port"), groupBox_3);
    raI2CPort->setObjectName(QStringLiteral("raI2CPort"));
    raLaPort = new QRadioButton(QStringLiteral("LA Port"), groupBox_3);
    raLaPort->setObjectName(QStringLiteral("raLaPort"));
    verticalLayout->addWidget(raI2CPort);
    verticalLayout->addWidget(raLaPort);
    m_pSckRow = new QHBoxLayout;
    m_pSckRow->setContentsMargins(20, 0, 0, 0);
    lbSCK = new QLabel(tr("SMBCLK"), groupBox_3);
    lbSCK->setObjectName(QStringLiteral("lbSCK"));
    spSCK = new QSpinBox(groupBox_3);
    spSCK->setObjectName(QStringLiteral("spSCK"));
    m_pSckRow->addWidget(lbSCK);
    m_pSckRow->addWidget(spSCK);
    verticalLayout->addLayout(m_pSckRow);
    m_pSdaRow = new QHBoxLayout;
    m_pSdaRow->setContentsMargins(20, 0, 0, 0);
    lbSDA = new QLabel(tr("SMBDAT"), groupBox_3);
    lbSDA->setObjectName(QStringLiteral("lbSDA"));
    spSDA = new QSpinBox(groupBox_3);
    spSDA->setObjectName(QStringLiteral("spSDA"));
    m_pSdaRow->addWidget(lbSDA);
    m_pSdaRow->addWidget(spSDA);
    verticalLayout->addLayout(m_pSdaRow);
    column->addWidget(groupBox_3);

    gbSelProtocols = new QGroupBox(tr("Protocols Select"), this);
    gbSelProtocols->setObjectName(QStringLiteral("gbSelProtocols"));
    auto *verticalLayout_3 = new QVBoxLayout(gbSelProtocols);
    cbMainProtocols = new QComboBox(gbSelProtocols);
    cbMainProtocols->setObjectName(QStringLiteral("cbMainProtocols"));
    cbSubProtocols = new QComboBox(gbSelProtocols);
    cbSubProtocols->setObjectName(QStringLiteral("cbSubProtocols"));
    verticalLayout_3->addWidget(cbMainProtocols);
    verticalLayout_3->addWidget(cbSubProtocols);
    column->addWidget(gbSelProtocols);

    auto *horizontalLayout_3 = new QHBoxLayout;
    ckClkStretching = new QCheckBox(tr("Clock Stretching"), this);
    ckClkStretching->setObjectName(QStringLiteral("ckClkStretching"));
    bnClkStretching = new QToolButton(this);
    bnClkStretching->setObjectName(QStringLiteral("bnClkStretching"));
    bnClkStretching->setText(QStringLiteral("..."));
    bnClkStretching->setIcon(QIcon(scope ? QStringLiteral(":/Pic/res/WZK_BN_ADV.png")
                                         : QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    horizontalLayout_3->addWidget(ckClkStretching);
    horizontalLayout_3->addWidget(bnClkStretching);
    column->addLayout(horizontalLayout_3);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setCheckable(false);
    auto *verticalLayout_4 = new QVBoxLayout(gbSimpleTrig);
    const struct { QCheckBox **box; const char *name; const char *text; } checks[] = {
        {&ckStart, "ckStart", QT_TR_NOOP("Start of frame")},   {&ckRStart, "ckRStart", QT_TR_NOOP("Repeat Start")},
        {&ckStop, "ckStop", QT_TR_NOOP("Stop of frame")},      {&ckACK, "ckACK", QT_TR_NOOP("ACK")},
        {&ckNACK, "ckNACK", QT_TR_NOOP("NACK")},               {&ckPEC, "ckPEC", QT_TR_NOOP("Check PEC")},
    };
    for (const auto &c : checks) {
        *c.box = new QCheckBox(tr(c.text), gbSimpleTrig);
        (*c.box)->setObjectName(QString::fromLatin1(c.name));
        verticalLayout_4->addWidget(*c.box);
    }
    column->addWidget(gbSimpleTrig);

    const ClauseFormEnd end = EndClauseForm(this, staticMetaObject, frame);
    gbClauseTrig = end.gbClauseTrig;
    bnDefault = end.buttons.bnDefault;
    bnOK = end.buttons.bnOK;
    bnCancel = end.buttons.bnCancel;
    if (scope) {
        bnDefault->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")));
        bnOK->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
        bnCancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
        resize(856, 633);
    } else {
        resize(846, 625);
    }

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

void SMBus_Trigger::ClearClockStretchChecks()
{
    ClockStretchSettings &s = ClauseStruct()->m_ClockStretch;
    s.clockStretchCheck = false;
    s.timeoutCheck = false;
    s.violationCheck = false;
}

void SMBus_Trigger::ExchangeFamilyControls(bool toRecord)
{
    SMBus_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        family->m_fCheckPec = ckPEC->isChecked();
        family->m_u8MainProtocol = uint8_t(std::max(0, cbMainProtocols->currentIndex()));
        family->m_u8SubProtocol = uint8_t(std::max(0, cbSubProtocols->currentIndex()));
        family->m_fClkStretching = ckClkStretching->isChecked();
        return;
    }
    ckPEC->setChecked(family->m_fCheckPec);
    cbMainProtocols->setCurrentIndex(family->m_u8MainProtocol < 3 ? family->m_u8MainProtocol : 0);
    cbSubProtocols->setCurrentIndex(family->m_u8SubProtocol < 5 ? family->m_u8SubProtocol : 0);
    ckClkStretching->setChecked(family->m_fClkStretching);
    UpdatePortControls();
}

void SMBus_Trigger::UpdatePortControls()
{
    UpdatePortState();
    cbSubProtocols->setVisible(cbMainProtocols->currentIndex() == kSmbusMainSpd);
}

std::unique_ptr<uint8_t[]> SMBus_Trigger::BuildFwBlock()
{
    RefreshTimeoutCount(ClauseStruct()->m_ClockStretch.timeoutNs);
    return PackFamilyFwBlock();
}

void SMBus_Trigger::on_bnDefault_clicked()
{
    DefaultFamilyControls();
    cbMainProtocols->setCurrentIndex(0);
    cbSubProtocols->hide();
    cbSubProtocols->setCurrentIndex(0);
    UpdatePortState();
    ResetClauses();
}

void SMBus_Trigger::on_cbMainProtocols_currentIndexChanged(int index)
{
    UpdatePortControls();
    for (int n = 0; n < kEventObjectCount; ++n) {
        SMBus_TrigObj *condition = ClauseStruct()->Condition(n);
        condition->m_u8MainProtocol = uint8_t(index);
        if (SMBus_TrigObjWidget *editor = condition->EditorWidget())
            editor->SetMainProtocol();
    }
}

void SMBus_Trigger::on_cbSubProtocols_currentIndexChanged(int index)
{
    for (int n = 0; n < kEventObjectCount; ++n) {
        SMBus_TrigObj *condition = ClauseStruct()->Condition(n);
        condition->m_u8SubProtocol = uint8_t(index);
        if (SMBus_TrigObjWidget *editor = condition->EditorWidget())
            editor->SetSubProtocol();
    }
}

void SMBus_Trigger::on_ckClkStretching_clicked(bool checked)
{
    bnClkStretching->setEnabled(checked);
    if (!checked)
        ClearClockStretchChecks();
}

void SMBus_Trigger::on_bnClkStretching_clicked()
{
    cSetClkStretchingDlg dialog(clause.get(), cSetClkStretchingDlg::kBusSMBus, this);
    dialog.setWindowTitle(tr("Clock Stretching Settings"));
    modalDialogs().execDialog(dialog);
}
