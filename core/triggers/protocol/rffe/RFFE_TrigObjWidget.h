#pragma once
// The editor of one RFFE packet condition: the command type, the slave address, the register
// address (high and low byte), any or a fixed data offset, and eight data bytes, each typed as
// a bit pattern. Changing the command returns every entry to don't care and enables the ones
// the command uses. Created hidden and without a parent by its condition, which owns it.

#include <QWidget>

#include <memory>

class RFFE_TrigObj;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class RFFE_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RFFE_TrigObjWidget(RFFE_TrigObj *owner, QWidget *parent = nullptr);
    ~RFFE_TrigObjWidget() override;

    // Editor to object, object to editor.
    void SaveToObject();
    void LoadFromObject();
    // Any command, any offset, every entry don't care and disabled.
    void ClearFields();
    // The entries of command row index (1 ... 14) to don't care, enabled as the row says.
    void ApplyCommand(int index);

    QLabel *label_C = nullptr;
    QComboBox *Command_Sel = nullptr;
    QLabel *label_SA = nullptr;
    QLabel *label_A = nullptr;
    QLineEdit *Input_SA = nullptr;
    QWidget *Address_Layout = nullptr;
    QLabel *label_AH = nullptr;
    QLineEdit *Input_AH = nullptr;
    QLabel *label_AL = nullptr;
    QLineEdit *Input_AL = nullptr;
    QLabel *label_D = nullptr;
    QWidget *Offset_Data = nullptr;
    QRadioButton *AnyOffset = nullptr;
    QRadioButton *FixOffset = nullptr;
    QSpinBox *spinBox_DO = nullptr;
    QLabel *label_Bytes = nullptr;
    QLineEdit *Input_D[8] = {};
    QLabel *label_Byte[8] = {};

public slots:
    void on_Command_Sel_currentIndexChanged(int index);
    void on_AnyOffset_clicked(bool checked);
    void on_FixOffset_clicked(bool checked);

private:
    void BuildForm();
    // AL, AH, SA, D1 ... D8: the order the entries are set up in.
    QLineEdit *EntryAt(int i) const;

    std::unique_ptr<cEditValueChecker> m_pChecker;
    RFFE_TrigObj *m_pOwner;
};
