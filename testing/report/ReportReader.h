#pragma once
// Reads a decoder report (the text a plug-in leaves in shared memory or sends through the host's
// line callback) with the independent Python reader, and hands back its table.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct ReportRow {
    int64_t clock = 0;
    QString codes; // two characters of colour code per column
    QStringList cells;
    QString Code(int column) const { return codes.mid(2 * column, 2); }
};

struct ReportTable {
    bool ok = false; // false when the reader refused the report (a test failure is recorded)
    QStringList columns;
    std::vector<ReportRow> rows;
};

// How the cells come back: as the plug-in wrote them, or without their padding blanks.
enum class ReportCells { AsWritten, Trimmed };

// Adds a test failure with the reader's message when the report is malformed.
ReportTable ReadReport(const QByteArray &text, ReportCells cells = ReportCells::AsWritten);
