/*
 * Supplies the steps a UART family dialog runs while it is built and refreshed. KeepLineGroup()
 * stores the form's channel controls, PlaceLineControls() then replaces the channel boxes and
 * wires the editors, and RefreshEditors() later sends them the data width and their conditions'
 * values. The controls and the clause structure are used unchecked, so this order matters.
 */
#include "core/triggers/protocol/uart/UART_LineTrigger.h"

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/kit/FormGroups.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {

constexpr int kLineConditions = 4;

} // namespace

UART_LineTrigger::UART_LineTrigger(LPTRIG callerRecord, int channelCount, bool uartPortAvailable, QWidget *parent,
                                   ClauseDialogLayout layout, int scopeExtraWidth, const ChannelPickerFactory &pickers)
    : ProtocolTriggerDialog(callerRecord, parent, layout, scopeExtraWidth, pickers)
    , m_iChannelCount(channelCount)
    , m_fUartPortAvailable(uartPortAvailable)
{
}

UART_LineTrigger::~UART_LineTrigger() = default;

// Fills the row layouts that PlaceLineControls() passes on with the form's channel boxes.
void UART_LineTrigger::KeepLineGroup(const kit::SerialLineGroup &line, QRadioButton *&laPort)
{
    kit::KeepSerialLine(line, *this, laPort, m_pTxRow, m_pRxRow);
}

void UART_LineTrigger::AddBaudRateGroup(QVBoxLayout *column, const QString &title, const QString &unit,
                                        const BaudGroupShape &shape)
{
    auto *groupBox = new QGroupBox(title, this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    if (shape.groupFont)
        groupBox->setFont(*shape.groupFont);
    auto *rateRow = new QHBoxLayout(groupBox);
    if (shape.spacing >= 0)
        rateRow->setSpacing(shape.spacing);
    cbDataRate = new QComboBox(groupBox);
    cbDataRate->setObjectName(QStringLiteral("cbDataRate"));
    cbDataRate->setEditable(true);
    // An editable box by default adds a typed rate to its list on Enter; this stops the list at 20
    // items.
    cbDataRate->setMaxCount(20);
    if (shape.boxFont)
        cbDataRate->setFont(QFont(QStringLiteral("Arial"), 9));
    cbDataRate->setStyleSheet(QStringLiteral("font: 9pt \"Arial\";"));
    // The width follows the eight characters set below and not the longest item.
    cbDataRate->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDataRate->setMinimumContentsLength(8);
    auto *label = new QLabel(unit, groupBox);
    if (shape.unitName)
        label->setObjectName(QString::fromLatin1(shape.unitName));
    label->setAlignment(Qt::AlignCenter);
    rateRow->addWidget(cbDataRate);
    rateRow->addWidget(label);
    column->addWidget(groupBox);
}

void UART_LineTrigger::PlaceLineControls(QRadioButton *laPort)
{
    const QList<QSpinBox *> boxes = ReplaceChannelBoxes(groupBox_3, m_iChannelCount,
                                                        {{spTx, m_pTxRow}, {spRx, m_pRxRow}}, {raUART_Port, laPort});
    // The boxes come back in the order of the pairs given above, Tx before Rx.
    m_pTx = boxes[0];
    m_pRx = boxes[1];

    PlaceFamilyDiagram(kLineConditions);

    kit::AddStandardBaudRates(cbDataRate);
    // Conditions created without an editor are skipped. The signal and slot are matched as text at
    // run time, so a renamed slot still compiles but no longer connects.
    for (int n = 0; n < kEventObjectCount; ++n)
        if (QWidget *editor = clause->GetObject(n)->Editor())
            connect(this, SIGNAL(setDataWidth(int)), editor, SLOT(setDataWidth(int)));
}

// With the UART port available nothing is checked here, and the choice is left to the dialog.
void UART_LineTrigger::KeepPortChoice(QRadioButton *laPort)
{
    if (!m_fUartPortAvailable) {
        laPort->setChecked(true);
        raUART_Port->setEnabled(false);
    }
}

void UART_LineTrigger::RefreshEditors(int dataWidth)
{
    m_iDataWidth = dataWidth;
    // The width goes out before the values are shown: at a stale width of 8, WriteFields() would
    // mask a 9-bit value 1FFh to FFh.
    emit setDataWidth(m_iDataWidth);
    for (int n = 0; n < kEventObjectCount; ++n)
        clause->GetObject(n)->UpdateEditor();
}

// Call this after PlaceLineControls(), since m_pTx and m_pRx are null until then.
void UART_LineTrigger::EnableChannelRows()
{
    for (QWidget *w : {static_cast<QWidget *>(spRx), static_cast<QWidget *>(spTx), static_cast<QWidget *>(lbRx),
                       static_cast<QWidget *>(lbTx), static_cast<QWidget *>(cbChInput), static_cast<QWidget *>(m_pTx),
                       static_cast<QWidget *>(m_pRx)})
        w->setEnabled(true);
}

void UART_LineTrigger::on_raUART_Port_clicked()
{
    EnableChannelRows();
}
