#pragma once
// The modal editor of one bus decode: its protocol decoder, row name, colour, value display type
// and the threshold used on analog channels. It edits its own copy; the caller takes
// decodeConfig() after OK. The decoder's own parameters are edited in the plug-in's dialog,
// opened through the analysis facade.

#include "common/scope/ScopeRecords.h"

#include <QDialog>

class CtrlPanelParam;
class DsoAnalysis;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class DecodeSetting : public QDialog
{
    Q_OBJECT
public:
    // analysis may be null: no decoder is listed or opened then.
    DecodeSetting(CtrlPanelParam *param, const _BUS_DECODE_CFG &cfg, DsoAnalysis *analysis, QWidget *parent = nullptr);

    _BUS_DECODE_CFG decodeConfig() const { return m_cfg; }

    QLineEdit *edName = nullptr;
    QToolButton *bnColor = nullptr;
    QPushButton *bnDisplayType = nullptr;
    QFrame *fmProtocol = nullptr;
    QComboBox *cbProtocol = nullptr;
    QToolButton *bnProtocolSetting = nullptr;
    QLabel *lbThreshold = nullptr;
    QPushButton *bnThreshold = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;
    QMenu *displayMenu = nullptr;
    QMenu *colorMenu = nullptr;

public slots:
    void on_DisplayMenu_clicked(QAction *pAction);
    void on_ColorMenu_clicked(QAction *pAction);
    void on_pbOK_clicked();
    void on_pbCancel_clicked();
    void on_cbProtocol_currentIndexChanged(int index);
    void on_bnProtocolSetting_clicked();
    void on_bnThreshold_clicked();
    void on_ThresClickLineEditUpdated(int iCustData, const QString &strText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void BuildMenus();
    void refreshForm();
    void SetThresholds(int millivolts);

    CtrlPanelParam *m_pParam;
    DsoAnalysis *m_pAnalysis;
    _BUS_DECODE_CFG m_cfg;
    bool m_fConstructing = false;
};
