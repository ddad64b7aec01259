#pragma once
// The editor of one MII frame condition: 22 one-byte pattern entries (destination and source
// address, Ethertype/Length, eight data bytes), TX or RX, and an optional data offset whose
// value renumbers the data labels. Created hidden and without a parent by its condition,
// which owns it.

#include <QWidget>

#include <memory>

class MII_TrigObj;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class MII_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MII_TrigObjWidget(MII_TrigObj *condition, QWidget *parent = nullptr);
    ~MII_TrigObjWidget() override;

    void SaveToObject();
    void LoadFromObject();
    void ResetEditor();
    void SetTabOrder();

    QLineEdit *in_DA[6] = {};
    QLineEdit *in_SA[6] = {};
    QLineEdit *in_ET[2] = {};
    QLineEdit *Input_D[8] = {};
    QLabel *label_D[8] = {};
    QRadioButton *raTX = nullptr;
    QRadioButton *raRX = nullptr;
    QGroupBox *cbOffset = nullptr;
    QSpinBox *spOfs = nullptr;

public slots:
    void on_raTX_clicked(bool checked);
    void on_raRX_clicked(bool checked);
    void on_cbOffset_clicked(bool checked);
    void on_spOfs_valueChanged(int value);

private:
    void BuildForm();
    void Renumber(int from);

    MII_TrigObj *m_pCondition;
    std::unique_ptr<cEditValueChecker> m_pChecker;
};
