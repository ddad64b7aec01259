#pragma once
// Comma-separated text of a record table or side list, one part file at a time, and the
// navigator's statistics file. The writer asks a source for header and cell texts, so that the
// window's tables, its side lists, tests and benchmarks feed it alike. Text goes out as UTF-8;
// CSV cells are quoted the way spreadsheets read them (="text" keeps a number-like text a text).

#include "apps/mixscope/protocol/bases/PAStatItem.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;

class PaTextExportSource
{
public:
    virtual ~PaTextExportSource() = default;
    virtual QString HeaderText(int column) = 0;
    // The text of a cell; false when the row does not exist.
    virtual bool CellText(int row, int column, QString *text) = 0;
};

// A part is cut short when fewer bytes than this are free where it is written.
constexpr int64_t kTextExportMinFreeBytes = 10485760;
// Progress and the free-space check run once per this many rows.
constexpr int kTextExportCheckRows = 1000;

struct PaTextPartOptions
{
    bool csv = false;
    bool separateTimestamp = false;  // column 0 "time duration" becomes two columns
    int firstRow = 0;
    int rowCount = 0;
    int firstColumn = 0;
    int columnCount = 0;
    int limit = -1;                  // characters kept of a cell; below 1 none
    std::function<bool()> cancelled; // polled before every row
    // Bytes free where the part goes; null: no guard; negative: the storage is not ready.
    std::function<int64_t()> freeBytes;
    // Every 1000th row: the progress (0 to 10000) and the rows done so far.
    std::function<void(int progress, int rows)> progress;
};

enum class PaTextPartResult {
    Written,
    StorageNotReady, // only the header was written
    LowDisk,         // cut short by the free-space guard
    Cancelled,
    WriteFailed,
};

// Writes the header line and the rows of one part to out; rowsWritten (may be null) counts the
// rows that went out.
PaTextPartResult WriteTextExportPart(QIODevice *out, PaTextExportSource &source, const PaTextPartOptions &options,
                                     int *rowsWritten = nullptr);

// Doubles every double quote of the text (the buffer grows as it needs); true when one was found.
bool CsvExcelQuote(QString &buffer);

// Free bytes on the storage of a file about to be written: -1 when its storage information is
// not valid or not ready; INT64_MAX on network storage, where no guard applies.
int64_t TextExportFreeBytes(const QString &fileName);

// The navigator's statistics as lines "name[,Txns][,Bytes]\r\n", children below their parent
// with the prefix extended by " ,".
void NavSaveTxtProc(QByteArray &dataOut, const QString &strPrefixTxt, int iIdx, int iCnt, const PAStatList *pList);
