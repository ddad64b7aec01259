#pragma once
// The editor of one USB PD message condition: the SOP ordered set, the message header, and
// either a data object at an offset or, when the header pattern sets the Extended bit, the
// extended message header and four data bytes at any or a fixed byte position. Created hidden
// and without a parent by its condition, which owns it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QWidget>

#include <memory>

class USBPD_TrigObj;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class cEditValueChecker;

class USBPD_TrigObjWidget : public QWidget, public jx::triggers::timedentry::ConditionEditor
{
    Q_OBJECT

public:
    explicit USBPD_TrigObjWidget(USBPD_TrigObj *condition, QWidget *parent = nullptr);
    ~USBPD_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    // Every value don't care, SOP "Any", offsets 0; "Fix Pos." keeps its state.
    void ResetCondition() override;
    void RefreshLayout();

    QComboBox *cbSOPType = nullptr;
    QLineEdit *leMsgHeader = nullptr;
    QLabel *lbExtHdr = nullptr;
    QLineEdit *leExtMsgHeader = nullptr;
    QGroupBox *gbDatObj = nullptr;
    QSpinBox *spDatObjOfs = nullptr;
    QLineEdit *leDatObj = nullptr;
    QGroupBox *gbData = nullptr;
    QCheckBox *ckFixOfs = nullptr;
    QLabel *lbOffset = nullptr;
    QSpinBox *spOffset = nullptr;
    QLabel *lbOffsetUnit = nullptr;
    QLineEdit *edData[4] = {};
    QLabel *lbD[4] = {};

public slots:
    void on_leMsgHeader_textChanged(const QString &text);
    void on_ckFixOfs_clicked();
    void on_spOffset_valueChanged(int value);

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    USBPD_TrigObj *m_pCondition;
};
