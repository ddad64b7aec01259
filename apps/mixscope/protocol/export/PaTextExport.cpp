/*
 * Turns cells pulled from a source into comma-separated UTF-8 text, and flattens a tree of
 * statistics into prefixed lines. For one part, the header is appended first; then come the rows,
 * with a cancel poll before each and a free-space check at intervals. Cells are cut, scanned for
 * special characters and formatted, and the text gathers in a PartOutput that hands it to the
 * device in large blocks. A failed write sticks there, so the final flush still reports it and
 * overrides whatever result the row loop reached.
 */
#include "apps/mixscope/protocol/export/PaTextExport.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"

#include <QIODevice>
#include <QStorageInfo>

#include <limits>

namespace pa_text_export {

// Tested once a row, so a block runs past 1 MiB by the length of the row that crossed it.
constexpr int kFlushBytes = 1 << 20;
// The quoting buffer starts at this size and grows with a longer cell.
constexpr int kQuoteBufferChars = 204800;

// Rows collect in one UTF-8 block that goes out whenever it has grown past kFlushBytes.
class PartOutput
{
public:
    explicit PartOutput(QIODevice *out) : m_out(out) { m_block.reserve(kFlushBytes + 4096); }
    void Append(const QString &text)
    {
        // Most cells are ASCII: their bytes go straight in; any other text is encoded whole.
        const int at = m_block.size();
        const int n = text.size();
        m_block.resize(at + n);
        char *d = m_block.data() + at;
        const QChar *c = text.constData();
        for (int i = 0; i < n; ++i) {
            const ushort u = c[i].unicode();
            if (u >= 0x80) {
                // Drops the ASCII bytes copied so far, or they would appear twice: for "aé" the
                // "a" is cut off again and the whole text goes in as three bytes.
                m_block.resize(at);
                m_block.append(text.toUtf8());
                return;
            }
            d[i] = char(u);
        }
    }
    void Append(QLatin1String text) { m_block.append(text.data(), text.size()); }
    void Append(char c) { m_block.append(c); }
    bool FlushIfFull() { return m_block.size() < kFlushBytes || Flush(); }
    bool Flush()
    {
        // After a failure nothing more is written, so no later rows follow a gap.
        if (!m_ok)
            return false;
        // A short write counts as a failure too.
        if (!m_block.isEmpty())
            m_ok = m_out->write(m_block) == m_block.size();
        m_block.clear();
        return m_ok;
    }

private:
    QIODevice *m_out;
    QByteArray m_block;
    bool m_ok = true;
};

// What one pass over a cell finds: markup, quotes, commas.
struct CellScan
{
    // Only a hint: a lone "<" or "&" sets it as well, and the caller decides by converting the
    // text.
    bool markup = false;
    bool quote = false;
    bool comma = false;
};

CellScan scanCell(const QString &text)
{
    // The four characters of interest all lie below 64: one mask test per character.
    constexpr uint64_t kMarks = (uint64_t(1) << '<') | (uint64_t(1) << '&') | (uint64_t(1) << '"') | (uint64_t(1) << ',');
    CellScan s;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        // The range test must come first, since shifting a 64-bit value by 64 or more is
        // undefined.
        if (u >= 64 || !((kMarks >> u) & 1u))
            continue;
        s.markup |= u == '<' || u == '&';
        s.quote |= u == '"';
        s.comma |= u == ',';
    }
    return s;
}

} // namespace pa_text_export

using namespace pa_text_export;

bool CsvExcelQuote(QString &buffer)
{
    if (!buffer.contains(QLatin1Char('"')))
        return false;
    // Built anew in one pass: inserting in place moves the rest of a long cell once per quote.
    QString quoted;
    // One extra character per quote is the exact final size: a"b grows from 3 to 4.
    quoted.reserve(buffer.size() + buffer.count(QLatin1Char('"')));
    for (const QChar c : qAsConst(buffer)) {
        quoted += c;
        if (c == QLatin1Char('"'))
            quoted += c;
    }
    buffer.swap(quoted);
    return true;
}

// A part that is cancelled or cut short still flushes the header and the rows finished before the
// stop.
PaTextPartResult WriteTextExportPart(QIODevice *out, PaTextExportSource &source, const PaTextPartOptions &o,
                                     int *rowsWritten)
{
    if (rowsWritten)
        *rowsWritten = 0;
    PartOutput output(out);
    for (int j = 0; j < o.columnCount; ++j) {
        if (j == 0 && o.separateTimestamp)
            output.Append(QLatin1String("Timestamp (h:m:s.ms.us.ns),Duration"));
        else
            output.Append(source.HeaderText(o.firstColumn + j));
        output.Append(',');
    }
    output.Append(QLatin1String("\r\n"));

    int64_t free = std::numeric_limits<int64_t>::max();
    if (o.freeBytes) {
        free = o.freeBytes();
        // The header goes out even now; failing to write it outranks the storage result.
        if (free < 0)
            return output.Flush() ? PaTextPartResult::StorageNotReady : PaTextPartResult::WriteFailed;
    }

    QString quote;
    quote.reserve(kQuoteBufferChars);
    QString text;
    // Progress counts in ten-thousandths of the part: 4000 rows give 2.5 a row, so the report at i
    // = 1000 shows 2502. The test avoids a division by zero for an empty part.
    const double step = o.rowCount > 0 ? 10000.0 / o.rowCount : 0.0;
    double progress = 0;
    PaTextPartResult result = PaTextPartResult::Written;
    int done = 0;
    for (int i = 0; i < o.rowCount; ++i) {
        if (o.cancelled && o.cancelled()) {
            result = PaTextPartResult::Cancelled;
            break;
        }
        progress += step;
        if (i % kTextExportCheckRows == 0) {
            // Row 0 uses the value read before the loop. A negative value later on ends the part
            // as LowDisk.
            if (o.freeBytes && i > 0)
                free = o.freeBytes();
            if (free < kTextExportMinFreeBytes) {
                result = PaTextPartResult::LowDisk;
                break;
            }
            if (o.progress)
                o.progress(int(progress), i);
        }
        const int row = o.firstRow + i;
        for (int j = 0; j < o.columnCount; ++j) {
            if (!source.CellText(row, o.firstColumn + j, &text))
                break;
            // Cut before markup is removed and quotes are doubled, so the limit counts the
            // characters as the source gave them.
            if (o.limit >= 1 && o.limit < text.size())
                text.truncate(o.limit);
            CellScan scan = scanCell(text);
            // A rich text (a detail column's) goes on lines of its own; the next line keeps the
            // columns in place with a comma for each column before this one.
            if (scan.markup) {
                const QString plain = PAHtmlPlainText(text);
                // An unchanged length is taken to mean that there was no markup, and the cell
                // keeps its text.
                if (plain.size() != text.size()) {
                    text = QLatin1String("\r\n") + plain + QLatin1String("\r\n") + QString(j, QLatin1Char(','));
                    // The flags must describe the new text, which may have gained commas from the
                    // filler.
                    scan = scanCell(text);
                }
            }
            if (j == 0 && o.separateTimestamp && !text.isEmpty()) {
                const int blank = text.indexOf(QLatin1Char(' '));
                // Without a blank the text fills both columns, so that the later columns stay in
                // line.
                if (blank < 0) {
                    output.Append(text);
                    output.Append(',');
                    output.Append(text);
                } else {
                    output.Append(text.left(blank));
                    output.Append(',');
                    output.Append(text.mid(blank + 1));
                }
            } else if (o.csv) {
                // A comma needs plain quotes, because a field that starts with = is not read as
                // quoted and would split: 1,5 becomes "1,5" while 007 becomes ="007".
                output.Append(scan.comma ? QLatin1String("\"") : QLatin1String("=\""));
                if (scan.quote) {
                    quote = text;
                    CsvExcelQuote(quote);
                    output.Append(quote);
                } else {
                    output.Append(text);
                }
                output.Append('"');
            } else {
                output.Append(text);
            }
            if (j + 1 < o.columnCount)
                output.Append(',');
        }
        output.Append(QLatin1String("\r\n"));
        ++done;
        if (!output.FlushIfFull()) {
            result = PaTextPartResult::WriteFailed;
            break;
        }
    }
    if (!output.Flush())
        result = PaTextPartResult::WriteFailed;
    if (rowsWritten)
        *rowsWritten = done;
    return result;
}

int64_t TextExportFreeBytes(const QString &fileName)
{
    QStorageInfo storage(fileName);
    if (!storage.isValid()) {
        // The file does not exist yet: ask about its folder.
        const int slash = fileName.lastIndexOf(QLatin1Char('/'));
        storage.setPath(slash > 0 ? fileName.left(slash) : QStringLiteral("."));
    }
    if (!storage.isValid() || !storage.isReady())
        return -1;
    const QByteArray type = storage.fileSystemType();
    // Matched by the start of the type where variants exist, so "nfs4" counts as "nfs".
    if (type.startsWith("nfs") || type == "cifs" || type.startsWith("smb") || type.startsWith("fuse.sshfs"))
        return std::numeric_limits<int64_t>::max();
    return storage.bytesAvailable();
}

// Handles two layouts of children: entries that follow their parent in the same list, and a
// separate list hanging off the node. The first is taken when both are there.
void NavSaveTxtProc(QByteArray &dataOut, const QString &strPrefixTxt, int iIdx, int iCnt, const PAStatList *pList)
{
    if (!pList)
        return;
    const QString childPrefix = strPrefixTxt + QLatin1String(" ,");
    for (int s = 0; s < iCnt; ++s) {
        const int at = iIdx + s;
        if (at < 0 || at >= pList->size())
            break;
        const PAStatItem &node = pList->at(at);
        // The length is bounded by the array, so a name that fills it needs no terminating zero.
        QString line = strPrefixTxt + QString::fromLatin1(node.szName, int(qstrnlen(node.szName, sizeof node.szName)));
        // -1 marks a missing value, which leaves out its comma too.
        if (node.value1 != -1)
            line += QLatin1Char(',') + QString::number(node.value1);
        if (node.value2 != -1)
            line += QLatin1Char(',') + QString::number(node.value2);
        dataOut.append(line.toUtf8());
        dataOut.append("\r\n");
        // Used here as the number of following entries that lie below this node. With 2 at index
        // 0, the call handles entries 1 and 2, and the loop goes on at 3.
        const int n = node.parentId;
        if (n > 0) {
            NavSaveTxtProc(dataOut, childPrefix, at + 1, n, pList);
            s += n;
        } else if (node.children && !node.children->isEmpty()) {
            NavSaveTxtProc(dataOut, childPrefix, 0, node.children->size(), node.children.get());
        }
    }
}
