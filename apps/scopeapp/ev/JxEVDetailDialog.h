// The detail of one validated parameter after an EV run: up to 16 summary pairs above a table of
// its measured occurrences. A double-click locates an occurrence in the waveform; the context
// menu saves the table as CSV and marks occurrences to exclude, which the main window takes into
// its exclusion list through the mark signal.
#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// One occurrence as the automation library reports it, in the fields the dialog shows.
struct EVParamRecord
{
    double dbPoint1 = 0.0; // start, sample position
    double dbPoint2 = 0.0; // end, sample position
    double dbVolt1 = 0.0;  // µV at the start
    double dbVolt2 = 0.0;  // µV at the end
    int32_t iKind = 0;     // 2: a frequency-type parameter
    uint8_t ucResult = 2;  // 1 pass, 0 fail, other: not judged
};

class JxEVDetailDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSummaryPairs = 16;

    explicit JxEVDetailDialog(const QFont &reportFont, QWidget *parent = nullptr);

    // Shows a parameter: its title, n summary pairs (at most 16 are shown) and one row per
    // record (the records stay the caller's). Clears the row keys and the marks.
    void setDetailData(const QString &title, const QStringList &names, const QStringList &values, int n,
                       const QList<const EVParamRecord *> &records, int64_t sampleRate);
    void setModified(bool modified);
    void setReportIdentity(int32_t type, int32_t item);
    // Per table row: (acquisition index, frame index).
    void setRowKeys(const QList<QPair<int32_t, int32_t>> &keys);
    void setMarkedRows(const QSet<int32_t> &rows);
    void clearAndClose();

    // The CSV file of the table without the marked rows, its name asked through the file chooser;
    // false when there is no table, the chooser was cancelled or the file cannot be written.
    bool saveCsv();
    // The context menu of a table point (the row under it, if any), as the user opens it.
    void openContextMenu(const QPoint &pos);

    QStandardItemModel *model() const { return m_model; }
    const QSet<int32_t> &markedRows() const { return m_marked; }
    QTableView *table() const { return m_table; }

signals:
    void sig_DetailReport_Locate_Waveform(double dbPt_1, double dbPt_2);
    void sig_DetailReport_MarkChanged(int iType, int iItem, int iAcqIdx, int iFrameIdx, int iSubIdx, bool fMark);

private slots:
    void on_DetailReport_doubleClicked(const QModelIndex &index);
    void on_btnClose_clicked();
    void on_DetailReport_customContextMenuRequested(const QPoint &pos);

private:
    void showTitle();
    void refreshRowColours();
    void setMark(int row, bool mark);

    QFont m_font;
    QString m_title;
    bool m_fModified = false;
    int32_t m_iType = -1;
    int32_t m_iItem = -1;
    QList<const EVParamRecord *> m_records;
    QList<QPair<int32_t, int32_t>> m_rowKeys;
    QSet<int32_t> m_marked;
    QLabel *m_lbName = nullptr;
    QLabel *m_headers[kSummaryPairs] = {};
    QLabel *m_values[kSummaryPairs] = {};
    QTableView *m_table = nullptr;
    QPushButton *m_btnClose = nullptr;
    QStandardItemModel *m_model = nullptr;
};
