// The measurement picker: groups and types on the left, the type's picture beside them, the type's
// settings page below. Add appends a measurement and hands the whole list to the host at once;
// OK does the same and closes (after an Add of the very measurement shown it only closes);
// Cancel closes without adding.
#pragma once

#include "common/scope/AnalysisItems.h"
#include "common/scope/CtrlPanelParam.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QModelIndex>

class QGroupBox;
class QItemSelectionModel;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;
class VirtualMeasSettings_UI;

struct MeasTypeGroup
{
    QList<int> ids;
    QList<QString> names;
    QList<QString> pictures;
};

class JxMeasSettings : public QDialog
{
    Q_OBJECT
public:
    JxMeasSettings(QFont font, CtrlPanelParam param, void (*apply)(const MEAS_SETTINGS &), void (*notify)(),
                   QWidget *parent = nullptr);
    ~JxMeasSettings() override;

    // Shows the settings page of the type; row is its row in the current group.
    bool LoadUISettings(int type, int row);
    MEAS_SETTINGS GetMeasSettings() const { return m_settings; }
    // Built in the analysis library without widgets (the remote commands use them too).
    static MEAS_SETTINGS GetAllMeasSettings(int channelCount);
    static MEAS_SETTINGS GetSingleMeasSettings(int channel, int type, int channelCount, bool rising);

private slots:
    void on_btnAdd_clicked();
    void on_btnClose_clicked();
    void on_TypeList_clicked(const QModelIndex &index);
    void on_ItemList_clicked(const QModelIndex &index);
    void handleTypeSelectionChanged(const QModelIndex &current, const QModelIndex &previous);
    void handleItemSelectionChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_btnOK_clicked();

private:
    void SetupForm();
    void UpdateFont();
    // The measurement the type's page shows, as an entry of the list.
    _OneMeasureSettings CurrentEntry() const;
    void Append(const _OneMeasureSettings &entry);

    MEAS_SETTINGS m_settings;
    CtrlPanelParam m_param;
    void (*m_apply)(const MEAS_SETTINGS &);
    void (*m_notify)();
    QList<MeasTypeGroup> m_groups;
    VirtualMeasSettings_UI *m_pTypeWidget = nullptr;
    _OneMeasureSettings *m_pEntry = nullptr;
    _OneMeasureSettings m_lastAdded;   // what the last Add handed over
    bool m_hasLastAdded = false;
    QItemSelectionModel *m_typeSelection = nullptr;
    QItemSelectionModel *m_itemSelection = nullptr;
    int m_currentType = 0;
    int m_currentGroup = 0;
    QStandardItemModel *m_itemModel = nullptr;
    QStandardItemModel *m_groupModel = nullptr;
    QFont m_font;

    QGroupBox *gbMeasurement = nullptr;
    QListView *TypeList = nullptr;
    QListView *ItemList = nullptr;
    QGroupBox *gbInfo = nullptr;
    QLabel *lbPic = nullptr;
    QGroupBox *gbSettings = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
};
