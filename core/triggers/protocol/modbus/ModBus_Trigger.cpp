/*
 * Moves the Modbus trigger settings between the form's controls, the clause structure and the
 * record. The constructor builds the form, installs the clause structure and fills the combo boxes
 * before it hands over to the base class. ExchangeSettings then carries the values both ways: from
 * the controls through the clause structure into the record, or back after decoding. The channel
 * list and the engine's block are made from the record and not from the controls, so unsaved edits
 * do not appear in them.
 */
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

constexpr int kModbusScopeExtraWidth = 40;

} // namespace

// The constructor passes the stored factory to the base class, so it has to be set before a dialog
// is created for that dialog to be built with it.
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
    : UART_LineTrigger(callerRecord, channelCount, uartPortAvailable, parent, layout, kModbusScopeExtraWidth,
                       FamilyPickerFactory<ModBus_Trigger>())
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<ModBus_ClauseStruct>(callerRecord));

    // The clause structure has to be installed by now. Adding the first item to an empty combo box
    // selects it and emits currentIndexChanged, and the slot for cbMode reaches through
    // ClauseStruct().
    PlaceLineControls(raLaPort);
    cbMode->addItems({QStringLiteral("ASCII"), QStringLiteral("RTU")});
    cbParity->addItems({QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")});
    cbChInput->addItems({QStringLiteral("Idle High"), QStringLiteral("Idle Low")});

    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
    KeepPortChoice(raLaPort);
}

ModBus_Trigger::~ModBus_Trigger() = default;

// The cast holds because the constructor installs a ModBus_ClauseStruct and nothing else here
// replaces it; until then the result is null.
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

    KeepLineGroup(kit::AddSerialLineGroup(this, column,
                                          {tr("Channel"), tr("UART Port"), QStringLiteral("LA Port"), "raLaPort",
                                           tr("Tx"), tr("Rx")},
                                          &groupFont),
                  raLaPort);
    AddBaudRateGroup(column, tr("Baud Rate"), QStringLiteral("bps"), {&groupFont, -1, false, "label"});

    auto *groupBox_2 = new QGroupBox(tr("Option"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFont(groupFont);
    auto *options = new QGridLayout(groupBox_2);
    // Each row holds the address of the member to fill. Keep the object name cbMode in step with
    // on_cbMode_currentIndexChanged, which follows Qt's pattern for connecting slots by name.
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
    // The order is part of the stored format: ExchangeSettings turns the index into a code by
    // adding 4, so 7, 8 and 9 become 4, 5 and 6.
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
    // A number above 4294967295 does not fit and gives 0 as well.
    const uint32_t rate = cbDataRate->currentText().trimmed().toUInt(&ok);
    return ok ? rate : 0;
}

bool ModBus_Trigger::ExchangeSettings(bool toRecord)
{
    ModBus_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        StoreLine(*family);
        family->m_fUartPort = raUART_Port->isChecked();
        family->m_u32BitRate = BitRateFromText();
        family->m_iMode = std::max(0, cbMode->currentIndex());
        // The editors read their characters at the mode's width: 7 bits in ASCII, 8 in RTU.
        m_iDataWidth = family->m_iMode + 7;
        emit setDataWidth(m_iDataWidth);
        // A combo box without a selection has index -1, which is stored as the first choice.
        family->m_iParity = std::max(0, cbParity->currentIndex());
        family->m_iDataBitsCode = std::max(0, cbDataBits->currentIndex()) + 4;
        // Without parity a second stop bit takes the parity bit's place, so the character keeps
        // its length. m_fOneStopBit overrides this; the form has no control for it, so it keeps
        // what the record held.
        family->m_iStopBits = family->m_iParity != 0 ? 1 : 2;
        if (family->m_fOneStopBit)
            family->m_iStopBits = 1;
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    // Decoding comes first, since everything below reads the decoded fields.
    family->EncodeProtocol(false);
    // The stored characters' width, so that the checker's limit matches what the editors show.
    RefreshEditors(family->m_iDataBitsCode + 4);
    ExchangeClauses(false);
    ShowChannels(*family);
    // Code 5 selects index 1, shown as 8. A code below 4 gives a negative index, which leaves the
    // box without a selection.
    cbDataBits->setCurrentIndex(family->m_iDataBitsCode - 4);
    cbParity->setCurrentIndex(family->m_iParity);
    cbMode->setCurrentIndex(family->m_iMode);
    ShowFrameChecks(*family);
    (family->m_fUartPort ? raUART_Port : raLaPort)->setChecked(true);
    cbDataRate->setEditText(QString::number(family->m_u32BitRate));
    // setChecked does not emit clicked, so on_raLaPort_clicked has not run and the rows are
    // updated here.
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
    // The same choice of record as in GetUsedChannels, so that the block and the channel list
    // describe the same settings.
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
    // The base class may ask before the clause structure exists; the answer is then false.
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
    // The width goes out before ResetClauses because an editor's reset text depends on it: XXh at
    // 8 bits, XXXh at 9. The 7 matches ASCII mode, chosen above.
    m_iDataWidth = 7;
    emit setDataWidth(m_iDataWidth);
    ResetClauses();
}

void ModBus_Trigger::on_raLaPort_clicked()
{
    EnableChannelRows();
}

// Switches only how the characters are entered. No setDataWidth is sent here; the mode's width
// goes to the editors when ExchangeSettings stores.
void ModBus_Trigger::on_cbMode_currentIndexChanged(int index)
{
    EnableChannelRows();
    for (int n = 0; n < kEventObjectCount; ++n)
        if (ModBus_TrigObj *condition = ClauseStruct()->Condition(n))
            condition->SetHexView(index != 0);
}
