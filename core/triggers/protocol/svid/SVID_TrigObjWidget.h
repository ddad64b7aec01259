#pragma once
// The editor of one SVID packet condition: slave address, command (negatable), master payload
// (negatable), the Alert level, the ACK answer and the slave payload; the AUX row is built but
// hidden, the trigger dialog's AUX option deciding the condition's AUX level. Each list's first
// entry is don't care; the payloads are typed as bit patterns with X digits.

#include <QWidget>

class SVID_TrigObj;
class cInputEdit;
class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;

class SVID_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SVID_TrigObjWidget(SVID_TrigObj *owner, QWidget *parent = nullptr);

    void SaveToObject();
    void LoadFromObject();
    void ClearFields();
    void UpdateCompareIcons();
    void ApplyAlert(bool on);
    void ApplyAux(bool on);
    void HideAuxRow();

    bool NotMasterPayload() const { return m_fNotMasterPayload; }
    bool NotCommand() const { return m_fNotCommand; }

    QComboBox *cbAddress = nullptr;
    QComboBox *cbCommand = nullptr;
    QComboBox *cbAlert = nullptr;
    QComboBox *cbAck = nullptr;
    QComboBox *cbAUX = nullptr;
    QLabel *lbAlert = nullptr;
    QLabel *lbAUX = nullptr;
    QToolButton *bnNotCmd = nullptr;
    QToolButton *bnNotMasterPayload = nullptr;
    cInputEdit *edMasterPayload = nullptr;
    cInputEdit *edSlavePayload = nullptr;

public slots:
    void on_bnNotMasterPayload_clicked();
    void on_bnNotCmd_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();
    void FillLists();

    SVID_TrigObj *m_pOwner;
    QGridLayout *m_content = nullptr;
    bool m_fNotMasterPayload = false;
    bool m_fNotCommand = false;
    bool m_fAuxRowHidden = false;
};
