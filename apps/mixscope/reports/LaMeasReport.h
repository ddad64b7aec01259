#pragma once
// The measurement report of a logic-analyser window: 200 slots, each a measurement type on one
// or two labels over a range from the capture begin or a cursor to the capture end or a cursor.
// The results are computed in the background by the measurement worker whenever the capture,
// the cursors or a slot change. The window shows the model in a table view with the report's
// delegate, places a threshold and a user-info button in every row, and forwards capture,
// label and cursor events (see SetLabelsAndCursors and the operations after it).

#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "apps/mixscope/records/measure/MeasItem.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <array>
#include <memory>

class CaptureLists;
class jXDataStream;
class LaMeasDataSource;
class LaMeasRptItemDelegate;
class LaMeasThread;
class LaMeasThresholdDialog;

class LaMeasReport : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kSlotCapacity = 200;
    static constexpr int kColumnCount = 11;
    static constexpr int MarkRole = Qt::UserRole + 2;    // 258: markA / markB of columns 5 and 6
    static constexpr int ValueRole = Qt::UserRole + 10;  // 266: the raw value an editor selects
    static constexpr int ExportRole = Qt::UserRole + 11; // 267: the texts a saved file holds
    // Tags of the stored slot blocks.
    static constexpr qint32 kTagCurrent = 0x230620; // 136-byte slots and user-info texts
    static constexpr qint32 kTagLevels = 0x220629;  // 136-byte slots
    static constexpr qint32 kTagOld = 0x160419;     // 88-byte slots without levels

    struct Choice
    {
        QString text;
        int32_t value = 0;
        QIcon icon;
    };

    explicit LaMeasReport(QObject *parent = nullptr);
    ~LaMeasReport() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    LaMeasRptItemDelegate *Delegate() const { return m_pDelegate; }
    QVector<Choice> ChoicesFor(int row, int column) const;
    void SetEditingCell(int row, int column);

    // Calculation.
    void ScheduleCalc();
    bool IsCalcPending() const { return m_timer.isActive(); }
    int CalcInterval() const { return m_timer.interval(); }
    bool IsCalculating() const { return m_fCalculating; }
    bool IsResultValid(int row) const;

    // The window's events.
    void SetLabelsAndCursors(LPCHINFO labels, int count, LPCURSOR_INFO cursors);
    void SetDataSource(CaptureLists *lists, LaMeasDataSource *source);
    void OnCursorsMoved();
    void InvalidateAll();
    void StopCalc(bool stop);
    void RetranslateHeaders();

    // The row buttons.
    bool IsThresholdType(int row) const;
    QString GetThresholdText(int row) const;
    QString OpenThresholdDialog(int row);
    QString GetUserInfo(int row) const;
    void EditUserInfo(int row, QString text);
    // The threshold dialog this report runs; the installed one unless set.
    void SetThresholdDialog(LaMeasThresholdDialog *dialog) { m_pThresholdDialog = dialog; }

    // Project blocks and the CSV file.
    // Without results the items are written as if never calculated: a finished calculation is
    // then no difference between two writes of the same settings.
    void SaveItems(jXDataStream &stream, bool withResults = true) const;
    void LoadItems(jXDataStream &stream);
    void LoadUserInfo(jXDataStream &stream);
    // Rows first to last (inclusive; -1: the last row) with or without the title row.
    bool SaveCsv(const QString &fileName, double *progress, int first = 0, int last = -1, bool header = true);
    int SaveStatus() const { return m_iSaveStatus; }
    qint32 LastLoadedTag() const { return m_iLoadedTag; }

    // Look-ups.
    int FindLabel(const char *name) const;
    int LabelBitChannel(int labelIndex, int bit) const;
    bool IsAnalogLabel(const char *name) const;
    QString LabelText(const char *name, int bit) const;
    static QString TypeName(int32_t id);

    // The records of the last run (count 0 after a stopped run).
    const LA_RUNTIME_MEAS_VAR *Results(int *count) const
    {
        *count = m_iResultCount;
        return m_pResults;
    }

    // Slots as stored (tests and the window's busy checks read them).
    int SlotCount() const { return m_iSlotCount; }
    const MeasItem &Slot(int row) const { return m_items[size_t(row)]; }
    // The levels a request of the slot carries: (level, mode) of A and B, or used false.
    struct CalcLevels
    {
        bool useA = false, useB = false;
        double levelA = 0, levelB = 0;
        int modeA = 0, modeB = 0;
    };
    static CalcLevels GetCalcThresholds(const MeasItem &item);

signals:
    void sigForceStop();
    void sig_EditBtnChange(QString strValue, int iRow);
    void sig_UserInfoBtnChange(QString strValue, int iRow);
    void sig_UserInfoEnable(bool fEnable, int iRow);
    void sig_ThresValueEnable(bool fEnable, int iRow);
    void sig_EditBtnClicked();
    void sig_UserInfoBtnClicked();

public slots:
    void StartCalcThread();
    void onCalcFinished(LA_RUNTIME_MEAS_VAR *pRunTimeVar, int iMeasCount);

private:
    bool IsEmptySlot(int row) const;
    bool ApplyDefaultThresholds(MeasItem &item, QString &text) const;
    static QString LevelText(double value, int mode);
    QString ThresholdText(int32_t type, double a, int modeA, double b, int modeB) const;
    QString CursorText(int32_t n, bool end) const;
    void ClearCalculated();
    void EmitResultsChanged(int rows);
    const CHINFO *Label(int index) const;
    QVariant DisplayText(int row, int column, int role) const;

    std::array<MeasItem, kSlotCapacity> m_items{};
    int m_iSlotCount = kSlotCapacity;
    QStringList m_userInfo;
    QStringList m_titles;

    LPCHINFO m_pLabels = nullptr;
    int m_iLabelCount = 0;
    LPCURSOR_INFO m_pCursors = nullptr;
    std::unique_ptr<CHINFO> m_pKeptLabel;   // the first label record at the last call
    std::unique_ptr<CURSOR_INFO> m_pKeptCursors;
    CaptureLists *m_pLists = nullptr;
    const void *m_pListsIdentity = nullptr; // the time-stamp list of the last lists set
    LaMeasDataSource *m_pSource = nullptr;

    LA_RUNTIME_MEAS_VAR *m_pResults = nullptr;
    int m_iResultCount = 0;
    QTimer m_timer;
    bool m_fCalculating = false;
    QPointer<LaMeasThread> m_pWorker; // the run in progress

    int m_iEditRow = -1, m_iEditColumn = -1;
    QIcon m_digitalIcon, m_analogIcon;
    int m_iSaveStatus = 0;
    qint32 m_iLoadedTag = 0;
    LaMeasRptItemDelegate *m_pDelegate = nullptr;
    LaMeasThresholdDialog *m_pThresholdDialog = nullptr;
};
