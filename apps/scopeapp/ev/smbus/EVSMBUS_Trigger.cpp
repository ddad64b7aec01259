/*
 * Builds the SMBus Trigger page in code and sets its state from the bus settings. The constructor
 * lays out an overwrite row, a red notice and a group with the address field and the read/write
 * choice. LoadFromStruct then decides from the two line sources whether the page can be used and
 * takes the address caption from the decode settings. Data flows only from the settings to the
 * page, since the header leaves the store and defaults overrides empty.
 */
#include "apps/scopeapp/ev/smbus/EVSMBUS_Trigger.h"

#include "apps/scopeapp/ev/smbus/EVSMBUS_Decode.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Texts of the EVSMBUS_Trigger context: lupdate reads the calls made through this class.
struct SMBUSTriggerText {
    Q_DECLARE_TR_FUNCTIONS(EVSMBUS_Trigger)
};

} // namespace

EVSMBUS_Trigger::EVSMBUS_Trigger(VirtualEVStruct *data, QWidget *parent) : VirtualTriggerSettings_EV(data, parent)
{
    setObjectName(QStringLiteral("EVSMBUS_Trigger"));
    resize(643, 290);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(SMBUSTriggerText::tr("Form"));
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->addWidget(SMBusOverwriteRow(this, "EVSMBUS_Trigger"));
    m_triggerOff = new QLabel(SMBUSTriggerText::tr("Packet Trigger is only for CH1~CH4(Main Device)"), this);
    m_triggerOff->setObjectName(QStringLiteral("lbTriggerOff"));
    m_triggerOff->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    top->addWidget(m_triggerOff);

    auto *box = new QGroupBox(SMBUSTriggerText::tr("Trigger Settings"), this);
    box->setObjectName(QStringLiteral("gbTriggerSettings"));
    auto *rows = new QVBoxLayout(box);
    rows->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *addressRow = new QHBoxLayout;
    addressRow->setObjectName(QStringLiteral("horizontalLayout"));
    addressRow->setContentsMargins(addressRow->contentsMargins().left(), 0, addressRow->contentsMargins().right(),
                                   addressRow->contentsMargins().bottom());
    m_address = new QLabel(SMBUSTriggerText::tr("7-bit Address:"), box);
    m_address->setObjectName(QStringLiteral("lbAddress"));
    auto *address = new QLineEdit(box);
    address->setObjectName(QStringLiteral("edAddress"));
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(address, 1);
    addressRow->addStretch(5);
    rows->addLayout(addressRow);
    auto *wrRow = new QHBoxLayout;
    wrRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    wrRow->setContentsMargins(wrRow->contentsMargins().left(), 10, wrRow->contentsMargins().right(),
                              wrRow->contentsMargins().bottom());
    auto *wrLabel = new QLabel(SMBUSTriggerText::tr("Write/Read:"), box);
    wrLabel->setObjectName(QStringLiteral("label"));
    auto *wr = new QComboBox(box);
    wr->setObjectName(QStringLiteral("cbWR"));
    // The words are added untranslated and give index 0 to ---, 1 to Rd and 2 to Wr.
    for (const char *word : {"---", "Rd", "Wr"})
        wr->addItem(QLatin1String(word));
    wrRow->addWidget(wrLabel);
    wrRow->addWidget(wr);
    wrRow->addStretch();
    rows->addLayout(wrRow);
    top->addWidget(box);
    top->addStretch();
    // Must come after the children have their object names: Qt pairs on_edAddress_textChanged with
    // the child called edAddress.
    QMetaObject::connectSlotsByName(this);
}

void EVSMBUS_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    // The cast is unchecked, so the caller has to pass an EVSMBUS_Struct.
    auto *s = static_cast<EVSMBUS_Struct *>(data);
    const bool valid = validCodes(s->stLines, 2);
    m_triggerOff->setVisible(!valid);
    // Disabling the page greys its children but does not hide them, so the notice can still be
    // read.
    setEnabled(valid);
    // A mode other than 0 or 1 leaves the caption as it was.
    if (s->pDecode->addressMode == 0)
        m_address->setText(SMBUSTriggerText::tr("7-bit Address"));
    else if (s->pDecode->addressMode == 1)
        m_address->setText(SMBUSTriggerText::tr("8-bit Address(Include R/W)"));
}
