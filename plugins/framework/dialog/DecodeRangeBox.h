#pragma once
// The decode range rows of a settings dialog: From (buffer head, trigger cursor, cursors A..E)
// and To (buffer tail, ...), stored as the 4-bit indexes 0..6 the decoders read.

#include <QString>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QGridLayout;

class DecodeRangeBox : public QWidget
{
    Q_OBJECT
public:
    struct Texts {
        QString heading; // a first row of its own above From and To; empty: none
        QString from;    // empty: "From"
        QString to;      // empty: "To"
    };

    explicit DecodeRangeBox(QWidget *parent = nullptr);
    DecodeRangeBox(const Texts &texts, QWidget *parent = nullptr);

    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }

    // Selects the stored indexes; values past the last choice select the last.
    void SetIndexes(uint32_t from, uint32_t to);
    // The same for decoders that read a value past the last choice as the buffer's end: it
    // selects the first.
    void SetIndexesOrFirst(uint32_t from, uint32_t to);
    uint32_t FromIndex() const;
    uint32_t ToIndex() const;

private:
    QComboBox *m_from;
    QComboBox *m_to;
};
