#pragma once
// The modal "Additional Channel Settings" dialog: the digital channels (on/off, the two bank
// thresholds, the Schmitt input, the digital entries drawn under the traces) and the list of
// protocol decodes. It edits its own copy of the settings record; the caller takes GetCtrlParam
// after OK. New decodes are set up in the decoder plug-in's own dialog through the analysis
// facade.

#include "common/scope/CtrlPanelParam.h"

#include <QDialog>

#include <memory>

class DsoAnalysis;
class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QSlider;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The text of a display format number ("HEX" for any unknown one).
QString DisplayFormatName(int format);

class AdditionalChSetting : public QDialog
{
    Q_OBJECT
public:
    // tab: 0 Digital, 1 Decode. analysis may be null: no decoder is offered then.
    AdditionalChSetting(const CtrlPanelParam &param, DsoAnalysis *analysis, int tab, bool digitalDecodes,
                        bool analogDecodes, QWidget *parent = nullptr);
    ~AdditionalChSetting() override;

    CtrlPanelParam GetCtrlParam() const { return *m_param; }
    void UpdateDigitalTable();
    void UpdateDecodeTable();
    // "Bus_" + the decoder's display name, numbered "(n)" from 1 when that row name is taken.
    QString UniqueBusName(const QString &displayName) const;

    QTabWidget *tabPage = nullptr;
    QGroupBox *gbLaCh = nullptr;
    QLabel *lbThresD0D7 = nullptr;
    QSlider *slThresD0D7 = nullptr;
    QDoubleSpinBox *spThresD0D7 = nullptr;
    QLabel *lbThresD8D15 = nullptr;
    QSlider *slThresD8D15 = nullptr;
    QDoubleSpinBox *spThresD8D15 = nullptr;
    QCheckBox *ckSchmitt = nullptr;
    QTableView *tvLaChSetup = nullptr;
    QPushButton *bnAddLaCh = nullptr;
    QPushButton *bnAdjColor = nullptr;
    QTableView *tvDecodeSetup = nullptr;
    QPushButton *bnAddDsDecode = nullptr;
    QPushButton *bnAddLaDecode = nullptr;
    QLabel *lbDigiChDisable = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    QMenu *addChMenu = nullptr;
    QMenu *adjColorMenu = nullptr;
    QMenu *dsDecodeMenu = nullptr;
    QMenu *laDecodeMenu = nullptr;
    QStandardItemModel *laModel = nullptr;
    QStandardItemModel *decodeModel = nullptr;

public slots:
    void on_DelLaCh();
    void on_EditLaCh();
    void on_DelDecode();
    void on_EditDecode();
    void on_gbLaCh_clicked();
    void on_ckSchmitt_clicked();
    void on_slThresD0D7_valueChanged(int value);
    void on_slThresD8D15_valueChanged(int value);
    void on_spThresD0D7_valueChanged(double value);
    void on_spThresD8D15_valueChanged(double value);
    void on_AddChMenuClicked(QAction *pAction);
    void on_AddDecodeMenuClicked(QAction *pAction);
    void on_AdjColorMenuClicked(QAction *pAction);
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_tvLaChSetup_doubleClicked(const QModelIndex &index);

private:
    void BuildForm();
    void BuildMenus();
    void FillDecodeMenu(QMenu *menu, const QStringList &names, bool analog, QChar lastHeading);
    void EditLaCh(int row);
    int RowOfSender(QTableView *view, int column) const;
    void SetThresholdFromSlider(int bank, int value);
    void SetThresholdFromSpin(int bank, double volts);

    std::unique_ptr<CtrlPanelParam> m_param;
    DsoAnalysis *m_pAnalysis;
    bool m_fDigitalDecodes;
    bool m_fAnalogDecodes;
    bool m_fUpdating = false;
};
