#pragma once
// The side panel that lists the exclusion marks of an EV result: one row per mark, sorted by
// detail table, waveform, frame and measurement. The panel only shows a copy of the marks it
// was last given; Delete or Backspace asks for the selected marks to be cleared, a double click
// asks to go to the marked frame. The main window owns the marks and answers both requests.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <cstdint>

class QTableWidget;

class JxEVMarkListPanel : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        int32_t tab = 0;          // detail table of the active waveform window
        int32_t waveform = 0;     // EVRowValue waveform of the marked row
        int32_t frame = 0;        // EVRowValue frame
        int32_t measurement = -1; // from 0; -1 all measurements of the frame
        QString name;             // shown under "Metric": the report tab's title
        QString text2;            // carried, not shown
        QString text3;
    };

    explicit JxEVMarkListPanel(QWidget *parent = nullptr);

    void setEntries(const QList<Entry> &entries);
    QList<Entry> entries() const { return m_entries; }
    QTableWidget *table() const { return m_table; }

signals:
    void sig_ClearRequested(const QList<JxEVMarkListPanel::Entry> &iaSelected);
    void sig_NavigateRequested(const JxEVMarkListPanel::Entry &entry);
    void sig_PanelClosed();

public slots:
    void on_TableDoubleClicked(int iRow, int iCol);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *m_table = nullptr;
    QList<Entry> m_entries;
};

Q_DECLARE_METATYPE(JxEVMarkListPanel::Entry)
Q_DECLARE_METATYPE(QList<JxEVMarkListPanel::Entry>)
