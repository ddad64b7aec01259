// The math channel dialog: operation, sources, name, on/off, volts per division and position of
// the first math entry. It has no accept step: every change goes to the host's settings callback
// at once and then to the change callback, which re-runs the math on the current acquisition.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"

#include <QDialog>
#include <QFont>
#include <QModelIndex>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QToolButton;

class JxMathSettings : public QDialog
{
    Q_OBJECT
public:
    JxMathSettings(QFont font, CtrlPanelParam *param, void (*apply)(const _MATH_SETTINGS &), void (*changed)(),
                   QWidget *parent = nullptr);
    ~JxMathSettings() override;

    _MATH_SETTINGS GetSettings() const { return m_settings; }
    // A new settings record while the dialog is open: menus and buttons follow it.
    void UpdateCtrlParam(CtrlPanelParam param);
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnClose_clicked();
    void on_btnOK_clicked();
    void on_ItemList_clicked(const QModelIndex &index);
    void handleItemSelectionChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_ckOnOff_clicked(bool checked);
    void on_cbMathIndex_currentIndexChanged(int index);
    void on_cbSource_1_currentIndexChanged(int index);
    void on_cbSource_2_currentIndexChanged(int index);
    void on_edDisplayName_textEdited(const QString &text);
    void on_VoltDivMenuTriggered(QAction *pAction);
    void on_VoltOfsMenuTriggered(QAction *pAction);
    void on_bnVDivL_clicked();
    void on_bnVDivS_clicked();

private:
    void SetupForm();
    void ConnectSlots();
    void InitControls(CtrlPanelParam *param);
    void CreateMenus();
    void FillMenus();
    void UpdateButtonTexts();
    QString OperationUnitText(int operation, QString text) const;
    void SelectOperation(int operation);
    void LoadItem(int index);
    void ApplyItem();
    int SetVoltDivIndex(int index, int entry);
    void StepVoltDiv(int direction, int entry);
    int SetPosition(double divisions);
    void StepPosition(int direction, int entry);
    void ApplyFont();
    // Value texts in amperes when source 1 is a current probe.
    bool IsCurrent() const;
    QString ValueText(double value) const;
    QString ZeroText() const;
    int EntryIndex() const;

    _MATH_SETTINGS m_settings;
    CtrlPanelParam m_param;
    void (*m_apply)(const _MATH_SETTINGS &);
    void (*m_changed)();
    QStringList m_names;
    QStringList m_listIcons;
    QStringList m_pictures;
    QList<bool> m_twoSources;
    QMenu *m_voltDivMenu = nullptr;
    QMenu *m_voltOfsMenu = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    int m_operation = 0;
    QStandardItemModel *m_model = nullptr;
    bool m_initialised = false;
    bool m_loading = false;
    QFont m_font;

    QComboBox *cbMathIndex = nullptr;
    QCheckBox *ckOnOff = nullptr;
    QLabel *lbDisplayName = nullptr;
    QLineEdit *edDisplayName = nullptr;
    QGroupBox *gbMath = nullptr;
    QListView *ItemList = nullptr;
    QGroupBox *gbInfo = nullptr;
    QLabel *lbPic = nullptr;
    QGroupBox *gbSettings = nullptr;
    QGroupBox *gbSource_1 = nullptr;
    QComboBox *cbSource_1 = nullptr;
    QGroupBox *gbSource_2 = nullptr;
    QComboBox *cbSource_2 = nullptr;
    QGroupBox *gbStretch = nullptr;
    QLabel *lbScale = nullptr;
    QLabel *lbPosition = nullptr;
    QPushButton *bnVoltDiv = nullptr;
    QToolButton *bnVDivS = nullptr;
    QToolButton *bnVDivL = nullptr;
    QPushButton *bnVoltOfs = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
};

// The channel lists of the math and FFT dialogs: every channel, a switched-off one listed but not
// selectable; a list without channels is disabled.
void FillAnalysisChannelList(QComboBox *box, const CtrlPanelParam *param);
// The item "Channel n+1" of a source, or -1 when the list has none.
int FindChannelItem(const QComboBox *box, int source);
// The source of the current item: the number after the blank, minus 1.
int ChannelOfItem(const QComboBox *box);
