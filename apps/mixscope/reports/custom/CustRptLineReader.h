#pragma once
// Reads one decoder's report text (a title line, then one line per row, each opened by its
// colour prefix) a line at a time for the customised report, and yields the colours and the text
// of any field of the current line. The text belongs to the decode handler; never written.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>

class CustRptLineReader
{
public:
    void Attach(const char *text);
    // The colours line gives field: base-32 codes of a "|@" line, or pair number field of a
    // "||" line; false without colours.
    bool LineColours(const char *line, int field, QColor *text, QColor *fill) const;
    // Field of the current line with the decoder's escapes removed and, for the merged line,
    // escaped again: backslashes doubled, and a text with a comma quoted with its inner quotes
    // escaped, so the report model shows what the decoder wrote.
    QString FieldText(int field) const;
    // The same text's Latin-1 bytes appended to cell.
    void AppendFieldText(int field, QByteArray *cell) const;
    void Advance();

    // The line's clock, parsed once per line (-1 when it has none).
    int64_t Clock();
    bool HasLine() const { return m_pText && m_pText[m_i64Position] != '\0'; }
    const char *Line() const { return m_pText ? m_pText + m_i64Position : nullptr; }
    const QStringList &Names() const { return m_names; }
    const QColor &Colour(int i) const { return m_colours[i]; }

    // Start of a line's text after its colour prefix (the line itself without one).
    static const char *SkipPrefix(const char *line);

private:
    int64_t m_i64Clock = -1;
    const char *m_pText = nullptr;
    int64_t m_i64Position = 0;
    QStringList m_names;
    QColor m_colours[32];
};
