#pragma once
// The read-only result table of an EV run: the overview (one row per validated parameter) and
// the detail tables (one row per measured frame) of a waveform window, and the preview tables of
// the report option dialogs. It copies a source model into a model of its own, shades runs of
// PASS and FAIL rows, tags detail rows with an EVRowValue, keeps the PASS and FAIL row lists,
// mirrors the copied cell texts into a temporary file, and writes itself into a byte array that
// the EV project file keeps (and is rebuilt from one).

#include "apps/scopeapp/reports/EVRowValue.h"
#include "apps/scopeapp/reports/JxRptTableView.h"

#include <QFile>
#include <QFont>
#include <QItemDelegate>
#include <QList>

class QAbstractItemModel;
class QStandardItemModel;

// Draws the first column as rich text (parameter names with subscripts); other columns as usual.
class JxRichTextItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class JxRichTextTable : public JxRptTableView
{
    Q_OBJECT
public:
    // Shade colours and the two text colours of the table.
    static const QColor kPassEven, kPassOdd, kFailEven, kFailOdd, kOtherShade, kResultText, kFlaggedText;

    JxRichTextTable(QFont font, bool richText, int reportType, QWidget *parent = nullptr);
    ~JxRichTextTable() override;

    // Replaces the content with a copy of `source`; resultColumn -1 shades nothing. With tagRows
    // the rows get their EVRowValue and enter the PASS and FAIL lists.
    void loadModel(QAbstractItemModel *source, int resultColumn, bool tagRows);
    // Rewrites the cells in place when the shape is the table's; else loads `source` with the
    // present result column and no tagging.
    void updateModel(QStandardItemModel *source);
    // Appends every row of `source` after the present rows.
    void appendModel(QStandardItemModel *source);
    // Copies an already prepared model, colours and tags included; a negative result column
    // means the last. Null does nothing.
    void copyModel(QAbstractItemModel *source, int resultColumn);
    void clear();
    void clearStrikeOut();
    void applyColor(int red, int green, int blue, bool fail, bool odd);
    // The main window's colour button: rows of the chosen result ("Fail" when `fail`), every
    // other one of each run (the odd ones when `odd`).
    void ApplyRowColor(int red, int green, int blue, bool fail, bool odd) { applyColor(red, green, blue, fail, odd); }

    EVRowValue rowValue(int row) const;
    // The row tagged (waveform, frame) in a table ordered by both, -1 when none is.
    int findRow(int waveform, int frame) const;
    QList<int> passRows() const { return m_passRows; }
    QList<int> failRows() const { return m_failRows; }
    int resultColumn() const { return m_resultColumn; }
    QStandardItemModel *tableModel() const { return m_model; }
    QString mirrorPath() const { return m_tmpFile.fileName(); }

    QByteArray saveToByteArray() const;
    // Rebuilds the table from saveToByteArray's bytes. False, the table left empty, for a block
    // that is short, damaged or whose counts exceed what it holds.
    bool loadFromByteArray(const QByteArray &data);

signals:
    void sig_DetailReportTab(int iItemIdx);

public slots:
    void on_Label_doubleClicked(QModelIndex index);

private:
    // One source cell as a table cell: its text and flag colour, and the tag fields it holds.
    void takeCell(int row, int col, const QString &text, bool flagged, bool viaEdit, bool rewriteFirst,
                  EVRowValue &tag, QList<QString> &mirror);
    void finishRow(int row, const EVRowValue &tag);
    void colorRow(int row);
    void writeMirror(const QList<QString> &texts, bool append);
    // Widens each column from `firstColumn` on that a plain value of the rows loaded cuts
    // ("114.624 Kbps" is wider than a frequency text); a column never narrows.
    void widenForValues(int firstColumn);

    QFile m_tmpFile;
    QFont m_font;
    int m_resultColumn = -1;
    QStandardItemModel *m_model = nullptr;
    int m_frameCounter = 0;
    int m_lastWaveform = 0;
    bool m_tagRows = false;
    int m_runState = -1;   // -1 none, 0 FAIL, 1 PASS
    int m_runCounter = 0;
    bool m_richText = false;
    QList<int> m_passRows;
    QList<int> m_failRows;
};

// A new model, owned by the caller, with the source's headers and every cell's text as plain
// text.
QStandardItemModel *CloneItemModel(QAbstractItemModel *source);
// "t<sub>HD,STA</sub>" gives t_HD,STA; a text without both "<" and ">" is returned as it is.
QString RichTextToPlain(const QString &text);
