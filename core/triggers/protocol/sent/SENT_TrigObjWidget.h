#pragma once
// The editor of one SENT condition: the slow-channel message ID and data (Short and Enhanced
// formats) or the fast channel's status nibble and up to eight data nibbles with an equal / not
// equal operator (Fast format); the part the dialog's message format does not use is greyed.
// Created hidden and without a parent by its condition, which owns it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QWidget>

#include <memory>

class SENT_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class cEditValueChecker;

class SENT_TrigObjWidget : public QWidget, public jx::triggers::timedentry::ConditionEditor
{
    Q_OBJECT

public:
    explicit SENT_TrigObjWidget(SENT_TrigObj *condition, QWidget *parent = nullptr);
    ~SENT_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    void ResetCondition() override;
    // The condition's message format: its entries enabled and watched, the others grey.
    void ApplyMsgFormat();
    bool NotEqual() const { return m_fNotEqual; }

    QGroupBox *gbSlowCh = nullptr;
    QLineEdit *edMsgID = nullptr;
    QLineEdit *edDat = nullptr;
    QGroupBox *gbAUX = nullptr;
    QComboBox *cbAUX = nullptr;
    QGroupBox *gbFastCh = nullptr;
    QLineEdit *edSC = nullptr;
    QSpinBox *spNumOfNibbles = nullptr;
    QToolButton *bnFastDatOper = nullptr;
    QLineEdit *edNumDat[8] = {};

public slots:
    void on_spNumOfNibbles_valueChanged(int count);
    void on_bnFastDatOper_clicked();

private:
    void BuildForm();
    void ShowOperator();
    static void SetGrey(QLineEdit *edit, bool grey);

    std::unique_ptr<cEditValueChecker> m_pChecker;
    SENT_TrigObj *m_pCondition;
    bool m_fNotEqual = false;
};
