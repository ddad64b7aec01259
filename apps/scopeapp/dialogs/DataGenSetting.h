#pragma once
// The editor of one channel's demo signal generator, shown inside the demo-signal button's menu:
// signal on/off, function, frequency, amplitude, offset and the channel's label. It works on its
// own copy of the settings record and sends every change at once with its change flags; the
// main window hands the current record back through on_UpdateCtrlParam.

#include <QWidget>

#include <memory>

class CtrlPanelParam;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class DataGenSetting : public QWidget
{
    Q_OBJECT
public:
    DataGenSetting(const CtrlPanelParam &param, int channel, QWidget *parent = nullptr);
    ~DataGenSetting() override;

    const CtrlPanelParam &param() const { return *m_param; }

    QLineEdit *enLabelName = nullptr;
    QCheckBox *ckSignalOn = nullptr;
    QPushButton *bnDemoFuncType = nullptr;
    QLabel *lbDemoFrequency = nullptr;
    QPushButton *bnDemoFrequency = nullptr;
    QLabel *lbDemoAmplitude = nullptr;
    QPushButton *bnDemoAmplitude = nullptr;
    QLabel *lbDemoOffset = nullptr;
    QPushButton *bnDemoOffset = nullptr;
    QMenu *funcMenu = nullptr;

signals:
    void sig_CtrlParamChanged(CtrlPanelParam *pCtrlPanelParam, int iChangeItem);

public slots:
    void SetEditorFocus();
    void on_UpdateCtrlParam(CtrlPanelParam *pCtrlParam);
    void on_ckSignalOn_clicked();
    void on_LabelNameUpdated();
    void on_enLabelName_editingFinished();
    void on_enLabelName_returnPressed();
    void on_FuncTypeMenuTriggered(QAction *pAction);
    void on_bnDemoFrequency_clicked();
    void on_bnDemoAmplitude_clicked();
    void on_bnDemoOffset_clicked();
    void on_DemoFrequencyUpdated(int iCustData, const QString &strText);
    void on_DemoAmplitudeUpdated(int iCustData, const QString &strText);
    void on_DemoOffsetUpdated(int iCustData, const QString &strText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();
    void BuildMenu();
    void UpdateUI();
    void Emit(uint32_t flags);
    void EditInPlace(QPushButton *button, void (DataGenSetting::*slot)(int, const QString &));

    std::unique_ptr<CtrlPanelParam> m_param;
    int m_iChannel;
};
