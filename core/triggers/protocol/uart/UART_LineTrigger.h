#pragma once
// What the UART family's trigger dialogs (UART, Modbus) share on the kit's skeleton: the
// "Channel" group with the port choice, the idle level and the Tx and Rx channel boxes; the
// editable baud rate box; the frame and parity checks of the simple triggers; the data width the
// dialog hands its conditions' editors; and the 416-byte block's port mapping of Tx and Rx from
// channel 14. Each dialog builds its own options and texts (in its own translation context) and
// keeps its own record fields.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

class QFont;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace jx::triggers::kit {
struct SerialLineGroup;
}

class UART_LineTrigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 416;
    static constexpr int kChMapBegin = 14;

    int GetFwBlockSize() override { return kFwBlockSize; }
    QStringList GetMappingNames() override { return {QStringLiteral("Tx"), QStringLiteral("Rx")}; }
    int GetChMapBegin() override { return kChMapBegin; }

    QSpinBox *TxBox() const { return m_pTx; }
    QSpinBox *RxBox() const { return m_pRx; }
    int DataWidth() const { return m_iDataWidth; }
    // The idle-level choice and the Tx and Rx labels and boxes enabled.
    void EnableChannelRows();

    QGroupBox *groupBox_3 = nullptr;
    QRadioButton *raUART_Port = nullptr;
    QComboBox *cbChInput = nullptr;
    QLabel *lbTx = nullptr;
    QSpinBox *spTx = nullptr;
    QLabel *lbRx = nullptr;
    QSpinBox *spRx = nullptr;
    QComboBox *cbDataRate = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QCheckBox *ckParityError = nullptr;
    QCheckBox *ckBreakFrame = nullptr;

signals:
    void setDataWidth(int iDataWidth);

public slots:
    void on_raUART_Port_clicked();

protected:
    // How a dialog's "Baud Rate" group looks: the group's font (none: the dialog's), the row's
    // spacing (-1 the style's), the rate box in Arial 9 as well as its style sheet, and the unit
    // label's object name (none: unnamed).
    struct BaudGroupShape
    {
        const QFont *groupFont = nullptr;
        int spacing = -1;
        bool boxFont = false;
        const char *unitName = nullptr;
    };

    // reserved of the dialogs' constructors is not used; without the UART port (every caller)
    // the LA port is the only choice.
    UART_LineTrigger(jx::triggers::LPTRIG callerRecord, int channelCount, bool uartPortAvailable, QWidget *parent,
                     ClauseDialogLayout layout, int scopeExtraWidth,
                     const jx::triggers::ChannelPickerFactory &pickers);
    ~UART_LineTrigger() override;

    // The "Channel" group's controls kept, the LA port button where the dialog keeps it.
    void KeepLineGroup(const jx::triggers::kit::SerialLineGroup &line, QRadioButton *&laPort);
    // The "Baud Rate" group (groupBox) of the editable rate box cbDataRate and its unit, titled
    // and labelled with the dialog's texts, added to column.
    void AddBaudRateGroup(QVBoxLayout *column, const QString &title, const QString &unit,
                          const BaudGroupShape &shape);
    // Once the clause structure is set: the program's channel boxes in place of the form's, the
    // diagram for four conditions, the usual baud rates, and the data width signal wired to each
    // condition's editor.
    void PlaceLineControls(QRadioButton *laPort);
    // Once constructed: without the UART port, the LA port checked and the UART port disabled.
    void KeepPortChoice(QRadioButton *laPort);

    // The channels, idle level and frame and parity checks into the family's structure, or
    // (Show...) the form from it.
    template <typename Family>
    void StoreLine(Family &family) const
    {
        clause->SetSignalChannel(0, m_pTx->value());
        clause->SetSignalChannel(1, m_pRx->value());
        family.m_fIdleLow = cbChInput->currentIndex() != 0;
        family.m_fStartOfFrame = ckStartFrame->isChecked();
        family.m_fEndOfFrame = ckEndFrame->isChecked();
        family.m_fBreakFrame = ckBreakFrame->isChecked();
        family.m_fParityError = ckParityError->isChecked();
    }
    template <typename Family>
    void ShowChannels(const Family &family)
    {
        m_pTx->setValue(clause->GetSignalChannel(0));
        m_pRx->setValue(clause->GetSignalChannel(1));
        cbChInput->setCurrentIndex(family.m_fIdleLow ? 1 : 0);
    }
    template <typename Family>
    void ShowFrameChecks(const Family &family)
    {
        ckStartFrame->setChecked(family.m_fStartOfFrame);
        ckEndFrame->setChecked(family.m_fEndOfFrame);
        ckBreakFrame->setChecked(family.m_fBreakFrame);
        ckParityError->setChecked(family.m_fParityError);
    }
    // The conditions' editors told the data width, and each editor shown from its condition.
    void RefreshEditors(int dataWidth);

    QHBoxLayout *m_pTxRow = nullptr;
    QHBoxLayout *m_pRxRow = nullptr;
    QSpinBox *m_pTx = nullptr;
    QSpinBox *m_pRx = nullptr;
    int m_iChannelCount;
    int m_iDataWidth = 8;
    bool m_fUartPortAvailable;
};
