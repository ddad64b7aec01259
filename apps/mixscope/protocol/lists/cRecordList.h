/*
 * Keeps the counts and column data that cRecDataModel reads back while the view paints. The model
 * gets m_iCount and m_iColumnCount by reference and changes them between its notifications, so new
 * code should go through UpdateCount, Reset or SetColumnCount. Row and visibility exist three
 * times: live in the widgets, as saved values filled by StoreState, and as a spare pair that
 * SwapSavedState copies to or from.
 */
#pragma once
// A side record list: a dock panel under a protocol-analyser window listing numbered entries
// (search hits, trigger records, the records of a statistics item, bookmarks). It holds no
// records or entries, only their number, its columns and where the user is; every cell, bookmark
// test, go-to and bookmark command is a signal that the window answers at once.

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"

#include <QDockWidget>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <array>

class QTableView;
class QVBoxLayout;
class cRecDataModel;
class cRecTableView;
class cRecordListToolbar;
class jXDataStream;

class cRecordList : public QDockWidget
{
    Q_OBJECT

public:
    // The values pick the widget name in the constructor, are range-checked there as 0 to 3, and
    // travel in the signals as iType. A new kind needs all of these extended.
    enum Kind { SearchList = 0, TriggerList = 1, StatisticsList = 2, BookmarkList = 3 };
    enum BookmarkOper { AddBookmark = 0, DelBookmark = 1, AddAllBookmarks = 2, DelAllBookmarks = 3 };
    // Sizes the title, id and width arrays and is the upper bound in SetColumnCount; the getters
    // return empty or 0 beyond it.
    static constexpr int kMaxColumns = 21;
    // Goes first in the data that StoreState writes; changing it changes the stored bytes.
    static constexpr int32_t kStateMarker = 0x66331200;

    cRecordList(const QString &title, int iID, int iType, QWidget *window, QTableView *mainView);
    ~cRecordList() override;

    int Count() const { return m_iCount; }
    int ColumnCount() const { return m_iColumnCount; }
    QString ColumnTitle(int k) const;
    int ColumnId(int k) const;
    int ColumnWidth(int k) const;
    int Kind() const { return iType; }
    int TableIndex() const { return iID; }

    void UpdateCount(int n);
    void Reset(bool updateToolbar);
    void RefreshRows();
    void SetColumn(int k, int id, const QString &title, int width);
    void SetColumnCount(int n);
    void SetShown(bool b);
    void ApplyShown();
    bool IsShown() const;
    void StoreState(jXDataStream &stream, bool save);
    void SwapSavedState(bool toSpare);
    int SavedRow() const { return m_iSavedRow; }
    bool SavedShown() const { return m_fSavedShown; }

    void EnableAddBookmark(bool b);
    void EnableDelBookmark(bool b);
    void EnableDelAllBookmarks(bool b);
    void EnableAddAllBookmarks(bool b);

    cRecTableView *TableView() const { return m_view; }
    cRecordListToolbar *Toolbar() const { return m_toolbar; }
    int CurrentRow() const;

signals:
    // The answer comes back through the reference, so a queued connection cannot serve this signal
    // or sigIsBookmark.
    void sigQueryDisplayData(QVariant &dat, QModelIndex index, int iType, int iID);
    void sigGotoRecord(QModelIndex index, int iType, int iID);
    void sigIsBookmark(bool &flag, QModelIndex index, int iType, int iID);
    // iLine depends on the command: the row for a single bookmark, the number of entries for
    // adding all, and 0 for deleting all.
    void sigBMKOper(int iOper, int iType, int iLine, int iID);
    void sigSaveRptList(int iType, cPASaveCSVDat dat);

public slots:
    void onClickBtnTop();
    void onClickBtnBottom();
    void onClickBtnPrevious();
    void onClickBtnNext();
    void onTextEdited(const QString &txt);
    void TableViewClicked(const QModelIndex &index);
    void TableViewcurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void TableViewDoubleClicked(const QModelIndex &index);
    void onClickBtnAddBMK();
    void onClickBtnDelBMK();
    void onClickBtnAddAllBMK();
    void onClickBtnDelAllBMK();
    void onClickBtnSaveRptList();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateButtons();
    void SetCurrentRow(int row);
    void AfterNavigation();
    void ShowCurrentNumber();

    QWidget *m_window;
    // Parent of the toolbar and the view; the destructor deletes it by hand, ahead of the model.
    QWidget *m_content;
    QVBoxLayout *m_layout = nullptr;
    cRecTableView *m_view = nullptr;
    cRecordListToolbar *m_toolbar = nullptr;
    cRecDataModel *m_model = nullptr;
    int m_iCount = 0;
    int m_iColumnCount = kMaxColumns;
    int iID;
    int iType;
    std::array<QString, kMaxColumns> m_titles;
    std::array<int, kMaxColumns> m_columnIds{};
    std::array<int, kMaxColumns> m_columnWidths{};
    // -1 stands for no row, as in CurrentRow().
    int m_iSavedRow = -1;
    bool m_fSavedShown = false;
    int m_iSpareRow = -1;
    bool m_fSpareShown = false;
};
