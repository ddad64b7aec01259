#pragma once
// A table over any item model, however many rows it has: the inner table view sees only the
// rows that fit (JxLimitItemModel), and a separate scroll bar picks the first source row shown.
// Keys, wheel, current row, row numbers and row copy behave as over the whole model.

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>

class JxLimitItemModel;
class QAbstractItemDelegate;
class QAction;
class QGridLayout;
class QHeaderView;
class QScrollBar;
class QTableView;

class JxTableView : public QWidget
{
    Q_OBJECT
public:
    explicit JxTableView(QWidget *parent = nullptr);
    ~JxTableView() override;

    void attachModel(QAbstractItemModel *model);
    QAbstractItemModel *SourceModel() const { return m_pSource; }
    QHeaderView *HorizontalHeader() const;
    QHeaderView *VerticalHeader() const;
    QScrollBar *ScrollBar() const { return sbVScroll; }
    QTableView *TableView() const { return tvTableView; }
    JxLimitItemModel *WindowModel() const { return m_pWindow; }
    void SetItemDelegate(QAbstractItemDelegate *delegate);
    // A width set by the program emits no sig_ColumnWidthChanged().
    void SetColumnWidth(int column, int width);
    // Every column at least `least` wide and as wide as its title and the texts of the first
    // rows need, so that no cell of them is cut.
    void FitColumnsToTexts(int least);
    QModelIndex CurrentSourceIndex() const;
    int SourceRowCount() const;
    // Source data for a row of the window.
    QVariant DataAt(int row, int column, int role = Qt::DisplayRole) const;
    void scrollToRow(const QModelIndex &sourceIndex);
    // Rows that fit below the header (at least 1).
    int FittingRows() const;

signals:
    void doubleClicked(const QModelIndex &index);
    void sig_ColumnWidthChanged();

public slots:
    void scrollToBottom();
    void selectRow(int row);
    void scrollTo(const QModelIndex &sourceIndex,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible);
    void FitColumnsToTitles();
    void on_ModelLayoutChanged(const QList<QPersistentModelIndex> &parents = {},
                               QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint);
    void on_sbVScroll_valueChanged(int value);
    void on_ReCalculateMaxRow();
    void on_CopyActionTriggered();
    void on_DoubleClicked(const QModelIndex &index);
    void on_ColumnWidthChanged(int column, int newSize, int oldSize);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int RowHeight() const;
    void UpdateScrollBar();
    // Makes window row `row` (column `column`) current and selected.
    void SetWindowCurrent(int row, int column);
    // Source row of the current cell, or -1.
    int CurrentSourceRow() const;
    // Moves the current cell `delta` source rows on, scrolling it into the window.
    void MoveCurrentBy(int delta);

    QGridLayout *gridLayout;
    QTableView *tvTableView;
    QScrollBar *sbVScroll;
    QPointer<QAbstractItemModel> m_pSource;
    JxLimitItemModel *m_pWindow = nullptr;
    QAction *m_pCopyAction = nullptr;
    int m_iDigitWidth = 0;
    int m_iCurrentRow = -1;
    int m_iCurrentColumn = -1;
    bool m_fProgrammaticResize = false;
};
