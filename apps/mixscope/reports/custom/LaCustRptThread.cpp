#include "apps/mixscope/reports/custom/LaCustRptThread.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/data/MappedFile.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/reports/custom/CustRptLineReader.h"
#include "apps/mixscope/reports/custom/LabelValueCursor.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/plugin/PluginContract.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"

#include <memory>
#include <mutex>
#include <vector>

const QColor kCustRptBasePalette[18] = {
    {255, 153, 48}, {255, 204, 153}, {255, 255, 153}, {204, 255, 204}, {204, 255, 255}, {153, 204, 255},
    {204, 153, 255}, {255, 255, 255}, {255, 0, 255},  {255, 204, 0},   {255, 255, 0},   {0, 255, 0},
    {0, 255, 255},   {0, 204, 255},   {225, 51, 51},  {0, 0, 0},       {255, 0, 0},     {0, 0, 255}};

namespace {

constexpr int kSourceLabel = -2;
constexpr int kSourceNone = -1;
constexpr int kWhite = 7, kBlack = 15;

struct DecoderSource {
    int32_t label = -1;
    std::unique_ptr<LaDecodeHandler> handler;
    CustRptLineReader reader;
    const int32_t *widths = nullptr; // the plug-in's column widths, borrowed
    bool row = false;                // has a row at the current clock
};

QString fieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

char codeDigit(int v)
{
    return char(v < 10 ? '0' + v : 'A' + (v - 10));
}

void append(MappedFile *out, const QByteArray &bytes)
{
    out->Write(bytes.constData(), int32_t(bytes.size()));
}

bool nonBlank(const QString &cell)
{
    return cell.size() > 1 || (cell.size() == 1 && cell[0] != QLatin1Char(' '));
}

} // namespace

LaCustRptThread::LaCustRptThread(const QList<CUST_RPT_COLUMN> *selection, MappedFile *output, WaveformArea *area,
                                 LaDecodeReport *report, QVector<int32_t> *defaultWidths,
                                 std::atomic<double> *progress)
    : m_pSelection(selection), m_pOutput(output), m_pArea(area), m_pReport(report), m_pProgress(progress),
      m_pDefaultWidths(defaultWidths)
{
}

LaCustRptThread::~LaCustRptThread()
{
    wait();
}

void LaCustRptThread::run()
{
    std::lock_guard<std::mutex> lock(DecodeLock);
    *m_pProgress = 0;
    const QList<CUST_RPT_COLUMN> &columns = *m_pSelection;
    const CHINFO *table = m_pArea->LabelTable();
    const int count = m_pArea->LabelCount();

    QStringList names, decoders;
    for (int i = 0; i < count; ++i) {
        names << fieldText(table[i].szName, sizeof table[i].szName);
        decoders << fieldText(table[i].szDecodeName, sizeof table[i].szDecodeName);
    }

    // Columns to sources.
    std::vector<int> source(size_t(columns.size()), kSourceNone), field(size_t(columns.size()), -1);
    std::vector<DecoderSource> sources;
    QVector<int32_t> cursorLabels;
    for (int c = 0; c < columns.size(); ++c) {
        const CUST_RPT_COLUMN &col = columns[c];
        const int g = int(names.indexOf(fieldText(col.szLabelName, sizeof col.szLabelName)));
        if (g < 0)
            continue;
        if (col.iKind & kCustColumnIsLabel) {
            cursorLabels << g;
            source[size_t(c)] = kSourceLabel;
            continue;
        }
        const QString decoder = fieldText(col.szDecodeName, sizeof col.szDecodeName);
        if (decoder != decoders[g] && decoder != GetDisplayNameFromDecodeName(decoders[g]))
            continue;
        size_t k = 0;
        while (k < sources.size() && sources[k].label != g)
            ++k;
        if (k == sources.size()) {
            sources.emplace_back();
            sources.back().label = g;
        }
        source[size_t(c)] = int(k);
    }

    // Each decoder source decoded once on this thread (DecodeLock is held).
    *m_pProgress = 500;
    const size_t n = sources.size();
    uint64_t divisor = 1;
    for (DecoderSource &s : sources) {
        if (m_fStop)
            break;
        s.handler = std::make_unique<LaDecodeHandler>();
        if (!PrepareExternalHandler(*m_pArea, s.label, s.handler.get()))
            continue;
        s.handler->RunDecode(false);
        if (m_fStop)
            break;
        s.reader.Attach(s.handler->FetchCustomizeReport(nullptr));
        const uint64_t widths = s.handler->GetDecodeTableSize();
        s.widths = widths && widths != kJxHostIdentityWord ? reinterpret_cast<const int32_t *>(widths) : nullptr;
        divisor = s.handler->GetSRMul();
        *m_pProgress = *m_pProgress + 4500.0 / double(n);
    }

    LabelValueCursor cursor;
    const bool watched = !cursorLabels.isEmpty();
    if (watched)
        cursor.Init(m_pArea->GetCaptureLists(), table, count, cursorLabels, divisor);

    *m_pProgress = 5000;
    for (int c = 0; c < columns.size() && !m_fStop; ++c) {
        const QString title = QString::fromLatin1(columns[c].szColumnName,
                                                  int(strnlen(columns[c].szColumnName, sizeof columns[c].szColumnName)));
        if (source[size_t(c)] == kSourceLabel)
            field[size_t(c)] = cursor.IndexOfLabel(fieldText(columns[c].szColumnName, sizeof columns[c].szColumnName));
        else if (source[size_t(c)] >= 0)
            field[size_t(c)] = int(sources[size_t(source[size_t(c)])].reader.Names().indexOf(title));
    }

    *m_pProgress = 5500;
    m_palette.clear();
    auto addColour = [this](const QColor &colour) {
        if (colour.isValid() && !m_palette.contains(colour))
            m_palette << colour;
    };
    for (const QColor &colour : kCustRptBasePalette) {
        if (m_fStop)
            break;
        addColour(colour);
    }
    for (const DecoderSource &s : sources)
        for (int j = 0; j < 32 && !m_fStop; ++j)
            addColour(s.reader.Colour(j));
    addColour(Qt::black);
    addColour(Qt::white);

    *m_pProgress = 6000;
    QByteArray title("||");
    for (const QColor &colour : m_palette)
        title += QByteArray::number(unsigned(colour.blue() << 16 | colour.green() << 8 | colour.red()), 16)
                     .toUpper()
                     .rightJustified(6, '0');
    if (m_palette.size() % 2)
        title += "FFFFFF";
    title += "||Clock";
    for (int c = 0; c < columns.size(); ++c) {
        const CUST_RPT_COLUMN &col = columns[c];
        title += ',';
        title += ColumnFieldBytes(col.szLabelName);
        if (!(col.iKind & kCustColumnIsLabel)) {
            title += "^:";
            title += ColumnFieldBytes(col.szColumnName);
        }
    }
    title += "\r\n";
    append(m_pOutput, title);

    *m_pProgress = 6500;
    auto paletteCode = [this](const QColor &colour) {
        const int i = int(m_palette.indexOf(colour));
        return i;
    };
    while (n > 0 && !m_fStop) {
        bool any = false;
        int64_t t = 0;
        for (DecoderSource &s : sources) {
            if (!s.reader.HasLine())
                continue;
            const int64_t clock = s.reader.Clock();
            if (!any || clock < t)
                t = clock;
            any = true;
        }
        const bool cursorLive = watched && !cursor.AtEnd();
        if (cursorLive) {
            const int64_t clock = int64_t(cursor.Clock());
            if (!any || clock < t)
                t = clock;
            any = true;
        }
        bool cursorTakes = false;
        if (any) {
            for (DecoderSource &s : sources)
                s.row = s.reader.HasLine() && s.reader.Clock() == t;
            cursorTakes = cursorLive && int64_t(cursor.Clock()) == t;

            QByteArray codes("|@F7");
            QString cells = QStringLiteral("|@") + QString::number(t);
            bool written = false;
            for (int c = 0; c < columns.size(); ++c) {
                const int src = source[size_t(c)];
                QString text;
                if (src == kSourceLabel) {
                    text = cursorTakes ? cursor.Value(field[size_t(c)]) : cursor.LastValue(field[size_t(c)]);
                    cells += QLatin1Char(',') + text;
                    codes += "F7";
                } else if (src >= 0 && sources[size_t(src)].row && field[size_t(c)] != -1) {
                    CustRptLineReader &reader = sources[size_t(src)].reader;
                    QColor fg, bg;
                    int d = kBlack, b = kWhite;
                    if (reader.LineColours(reader.Line(), field[size_t(c)], &fg, &bg)) {
                        d = paletteCode(fg);
                        b = paletteCode(bg);
                        // A palette position without a code digit falls back to the default.
                        if (d < 0 || b < 0 || d > 31 || b > 31)
                            d = kBlack, b = kWhite;
                    }
                    text = reader.FieldText(field[size_t(c)]);
                    cells += QLatin1Char(',') + text;
                    codes += codeDigit(d);
                    codes += codeDigit(b);
                } else {
                    text = QStringLiteral(" ");
                    cells += QStringLiteral(", ");
                    codes += "F7";
                }
                written = written || nonBlank(text);
            }
            if (written) {
                append(m_pOutput, codes);
                append(m_pOutput, cells.toLatin1());
                append(m_pOutput, QByteArray("\r\n"));
            }
        }
        bool advanced = false;
        for (int c = 0; c < columns.size(); ++c) {
            const int src = source[size_t(c)];
            if (src >= 0 && sources[size_t(src)].row) {
                sources[size_t(src)].reader.Advance();
                sources[size_t(src)].row = false;
                advanced = true;
            }
        }
        if (watched && (cursorTakes || !advanced))
            cursor.Next();
        bool more = watched && !cursor.AtEnd();
        for (const DecoderSource &s : sources)
            more = more || s.reader.HasLine();
        if (!more)
            break;
    }

    *m_pProgress = 9500;
    m_pOutput->Write(nullptr, 0);
    const uint64_t psPerClock = n > 0 && !m_fStop && sources[0].handler ? sources[0].handler->GetSRMul() : 1;

    m_pDefaultWidths->clear();
    for (int c = 0; c < columns.size() && !m_fStop; ++c) {
        const int src = source[size_t(c)];
        int32_t width = 100;
        if (src >= 0 && sources[size_t(src)].widths && field[size_t(c)] >= 1)
            width = sources[size_t(src)].widths[field[size_t(c)] - 1];
        m_pDefaultWidths->push_back(width);
    }
    sources.clear();

    if (!m_fStop)
        if (char *text = m_pOutput->Map(1))
            m_pReport->SetReportData(text, true, int64_t(psPerClock), m_pArea->GetTriggerTimeStamp(), true);
    emit sig_CustReportReady();
}
