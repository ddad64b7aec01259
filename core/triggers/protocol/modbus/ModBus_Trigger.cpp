#include "core/triggers/protocol/modbus/ModBus_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/FamilyBlocks.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"
#include "core/triggers/protocol/modbus/ModBus_Record.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {

constexpr int kModbusConditions = 4;
constexpr int kModbusScopeExtraWidth = 40;

} // namespace

void ModBus_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<ModBus_Trigger>() = std::move(factory);
}

ModBus_Trigger::ModBus_Trigger(LPTRIG callerRecord, int reserved, int channelCount, QWidget *parent,
                               ClauseDialogLayout layout)
    : ModBus_Trigger(callerRecord, reserved, channelCount, false, parent, layout)
{
}

ModBus_Trigger::ModBus_Trigger(LPTRIG callerRecord, int, int channelCount, bool uartPortAvailable, QWidget *parent,
                               ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, kModbusScopeExtraWidth,
                            FamilyPickerFactory<ModBus_Trigger>())
    , m_iChannelCount(channelCount)
    , m_fUartPortAvailable(uartPortAvailable)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<ModBus_ClauseStruct>(callerRecord));

    const QList<QSpinBox *> boxes = ReplaceChannelBoxes(groupBox_3, m_iChannelCount,
                                                        {{spTx, m_pTxRow}, {spRx, m_pRxRow}}, {raUART_Port, raLaPort});
    m_pTx = boxes[0];
    m_pRx = boxes[1];

    PlaceFamilyDiagram(kModbusConditions);

    kit::AddStandardBaudRates(cbDataRate);
    cbMode->addItems({QStringLiteral("ASCII"), QStringLiteral("RTU")});
    cbParity->addItems({QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")});
    cbChInput->addItems({QStringLiteral("Idle High"), QStringLiteral("Idle Low")});
    for (int n = 0; n < kEventObjectCount; ++n)
        if (QWidget *editor = ClauseStruct()->GetObject(n)->Editor())
            connect(this, SIGNAL(setDataWidth(int)), editor, SLOT(setDataWidth(int)));

    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
    if (!m_fUartPortAvailable) {
        raLaPort->setChecked(true);
        raUART_Port->setEnabled(false);
    }
}

ModBus_Trigger::~ModBus_Trigger() = default;

ModBus_ClauseStruct *ModBus_Trigger::ClauseStruct() const
{
    return static_cast<ModBus_ClauseStruct *>(clause.get());
}

void ModBus_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("ModBus_Trigger"));
    setWindowTitle(QString());
    resize(819, 620);
    setFocusPolicy(Qt::NoFocus);
    QVBoxLayout *column = frame.column;
    const QFont groupFont(QStringLiteral("Arial"), 9);

    kit::KeepSerialLine(kit::AddSerialLineGroup(this, column,
                                                {tr("Channel"), tr("UART Port"), QStringLiteral("LA Port"), "raLaPort",
                                                 tr("Tx"), tr("Rx")},
                                                &groupFont),
                        *this, raLaPort, m_pTxRow, m_pRxRow);

    auto *groupBox = new QGroupBox(tr("Baud Rate"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFont(groupFont);
    auto *rateRow = new QHBoxLayout(groupBox);
    cbDataRate = new QComboBox(groupBox);
    cbDataRate->setObjectName(QStringLiteral("cbDataRate"));
    cbDataRate->setEditable(true);
    cbDataRate->setMaxCount(20);
    cbDataRate->setStyleSheet(QStringLiteral("font: 9pt \"Arial\";"));
    cbDataRate->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDataRate->setMinimumContentsLength(8);
    auto *label = new QLabel(QStringLiteral("bps"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    rateRow->addWidget(cbDataRate);
    rateRow->addWidget(label);
    column->addWidget(groupBox);

    auto *groupBox_2 = new QGroupBox(tr("Option"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFont(groupFont);
    auto *options = new QGridLayout(groupBox_2);
    const struct { QComboBox **box; const char *name; const char *labelName; const char *text; } rows[] = {
        {&cbDataBits, "cbDataBits", "label_5", QT_TR_NOOP("Data Bits")},
        {&cbParity, "cbParity", "label_4", QT_TR_NOOP("Parity")},
        {&cbMode, "cbMode", "label_2", QT_TR_NOOP("Mode")},
    };
    int row = 0;
    for (const auto &r : rows) {
        auto *rowLabel = new QLabel(tr(r.text), groupBox_2);
        rowLabel->setObjectName(QString::fromLatin1(r.labelName));
        options->addWidget(rowLabel, row, 0);
        *r.box = new QComboBox(groupBox_2);
        (*r.box)->setObjectName(QString::fromLatin1(r.name));
        options->addWidget(*r.box, row, 1);
        ++row;
    }
    cbDataBits->addItems({tr("7"), tr("8"), tr("9")});
    column->addWidget(groupBox_2);

    gbSimpleTrig = kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                              {{&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
                                               {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("End of frame")},
                                               {&ckParityError, "ckParityError", QT_TR_NOOP("Parity Error")},
                                               {&ckBreakFrame, "ckBreakFrame", QT_TR_NOOP("Break/Idle frame")}},
                                              {1, -1, &groupFont});

    EndFamilyForm(frame);
    gbClauseTrig->setFixedSize(651, 560);
}

uint32_t ModBus_Trigger::BitRateFromText() const
{
    // An empty, signed or non-numeric text is no bit rate: 0, which the record keeps untimed.
    bool ok = false;
    const uint32_t rate = cbDataRate->currentText().trimmed().toUInt(&ok);
    return ok ? rate : 0;
}

void ModBus_Trigger::EnableChannelRows()
{
    for (QWidget *w : {static_cast<QWidget *>(spRx), static_cast<QWidget *>(spTx), static_cast<QWidget *>(lbRx),
                       static_cast<QWidget *>(lbTx), static_cast<QWidget *>(cbChInput), static_cast<QWidget *>(m_pTx),
                       static_cast<QWidget *>(m_pRx)})
        w->setEnabled(true);
}

bool ModBus_Trigger::ExchangeSettings(bool toRecord)
{
    ModBus_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(0, m_pTx->value());
        family->SetSignalChannel(1, m_pRx->value());
        family->m_fUartPort = raUART_Port->isChecked();
        family->m_u32BitRate = BitRateFromText();
        family->m_iMode = std::max(0, cbMode->currentIndex());
        // The editors read their characters at the mode's width: 7 bits in ASCII, 8 in RTU.
        m_iDataWidth = family->m_iMode + 7;
        emit setDataWidth(m_iDataWidth);
        family->m_iParity = std::max(0, cbParity->currentIndex());
        family->m_iDataBitsCode = std::max(0, cbDataBits->currentIndex()) + 4;
        family->m_iStopBits = family->m_iParity != 0 ? 1 : 2;
        family->m_fIdleLow = cbChInput->currentIndex() != 0;
        family->m_fStartOfFrame = ckStartFrame->isChecked();
        family->m_fEndOfFrame = ckEndFrame->isChecked();
        family->m_fBreakFrame = ckBreakFrame->isChecked();
        family->m_fParityError = ckParityError->isChecked();
        if (family->m_fOneStopBit)
            family->m_iStopBits = 1;
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    family->EncodeProtocol(false);
    // The stored characters' width, so that the checker's limit matches what the editors show.
    m_iDataWidth = family->m_iDataBitsCode + 4;
    emit setDataWidth(m_iDataWidth);
    for (int n = 0; n < kEventObjectCount; ++n)
        family->GetObject(n)->UpdateEditor();
    ExchangeClauses(false);
    m_pTx->setValue(family->GetSignalChannel(0));
    m_pRx->setValue(family->GetSignalChannel(1));
    cbChInput->setCurrentIndex(family->m_fIdleLow ? 1 : 0);
    cbDataBits->setCurrentIndex(family->m_iDataBitsCode - 4);
    cbParity->setCurrentIndex(family->m_iParity);
    cbMode->setCurrentIndex(family->m_iMode);
    ckStartFrame->setChecked(family->m_fStartOfFrame);
    ckEndFrame->setChecked(family->m_fEndOfFrame);
    ckBreakFrame->setChecked(family->m_fBreakFrame);
    ckParityError->setChecked(family->m_fParityError);
    (family->m_fUartPort ? raUART_Port : raLaPort)->setChecked(true);
    cbDataRate->setEditText(QString::number(family->m_u32BitRate));
    EnableChannelRows();
    return true;
}

QList<int> ModBus_Trigger::GetUsedChannels()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return modbus::TrigChannels(source);
}

std::unique_ptr<uint8_t[]> ModBus_Trigger::BuildFwBlock()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    auto block = modbus::BuildFwBlock(source, mode);
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = modbus::TrigChannels(source);
    return block;
}

void ModBus_Trigger::ResetRecord(ClauseTrigRecord *target, bool uartPort)
{
    if (target)
        modbus::ResetRecord(*target, uartPort);
}

bool ModBus_Trigger::IsPortMapping()
{
    return clause && ClauseStruct()->m_fUartPort;
}

void ModBus_Trigger::ApplyDefaults()
{
    cbChInput->setCurrentIndex(0);
    raLaPort->setChecked(true);
    cbMode->setCurrentIndex(0);
    for (QCheckBox *box : {ckParityError, ckStartFrame, ckEndFrame, ckBreakFrame})
        box->setChecked(false);
    m_pTx->setValue(0);
    m_pRx->setValue(1);
    cbDataRate->setEditText(QStringLiteral("9600"));
    cbParity->setCurrentIndex(0);
    cbDataBits->setCurrentIndex(0);
    EnableChannelRows();
    m_iDataWidth = 7;
    emit setDataWidth(m_iDataWidth);
    ResetClauses();
}

void ModBus_Trigger::on_raUART_Port_clicked()
{
    EnableChannelRows();
}

void ModBus_Trigger::on_raLaPort_clicked()
{
    EnableChannelRows();
}

void ModBus_Trigger::on_cbMode_currentIndexChanged(int index)
{
    EnableChannelRows();
    for (int n = 0; n < kEventObjectCount; ++n)
        if (ModBus_TrigObj *condition = ClauseStruct()->Condition(n))
            condition->SetHexView(index != 0);
}
