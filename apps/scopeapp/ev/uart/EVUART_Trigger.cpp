/*
 * Builds the page's widgets in code and shows or hides a notice according to the data line's
 * channel. The constructor sets up an overwrite prompt and the notice in one column.
 * LoadFromStruct then reads the source from the settings data and enables or disables the whole
 * page; nothing is written back.
 */
#include "apps/scopeapp/ev/uart/EVUART_Trigger.h"

#include "apps/scopeapp/ev/uart/EVUART_Struct.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Texts of the EVUART_Trigger context: lupdate reads the calls made through this class.
struct UARTTriggerText {
    // Gives the struct a static tr() whose context is the page's class name.
    Q_DECLARE_TR_FUNCTIONS(EVUART_Trigger)
};
} // namespace

EVUART_Trigger::EVUART_Trigger(VirtualEVStruct *data, QWidget *parent) : VirtualTriggerSettings_EV(data, parent)
{
    setObjectName(QStringLiteral("EVUART_Trigger"));
    resize(643, 200);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(UARTTriggerText::tr("Form"));
    auto *top = new QVBoxLayout(this);
    auto *prompt = new QWidget(this);
    prompt->setObjectName(QStringLiteral("wdOverwrite"));
    auto *row = new QHBoxLayout(prompt);
    row->setContentsMargins(0, 0, 0, 0);
    auto *promptText = new QLabel(
        UARTTriggerText::tr("The previous settings have been changed. \nDo you want to overwrite the settings to default?"), prompt);
    promptText->setObjectName(QStringLiteral("lbOverwrite"));
    promptText->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto *overwrite = new QPushButton(UARTTriggerText::tr("Overwrite"), prompt);
    overwrite->setObjectName(QStringLiteral("btnOverwrite"));
    auto *cancel = new QPushButton(UARTTriggerText::tr("Cancel"), prompt);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(promptText);
    row->addWidget(overwrite);
    row->addWidget(cancel);
    row->addStretch();
    top->addWidget(prompt);
    // Kept in a member because LoadFromStruct switches its visibility.
    m_triggerOff = new QLabel(UARTTriggerText::tr("Packet Trigger is only for CH1~CH4(Main Device)"), this);
    m_triggerOff->setObjectName(QStringLiteral("lbTriggerOff"));
    m_triggerOff->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    top->addWidget(m_triggerOff);
    // Takes up the spare height so that the prompt and notice stay at the top.
    top->addStretch();
}

void EVUART_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    // Sources count from 0, so 3 is CH4 and 4 the first one outside. A source of -1 also passes,
    // and shows no notice.
    const bool seen = static_cast<EVUART_Struct *>(data)->stLine.sSource <= 3;
    m_triggerOff->setVisible(!seen);
    // Disabling the page disables its child widgets too, but the notice stays visible.
    setEnabled(seen);
}
