// The EV result tables of a project file on any bytes: the first byte picks the reader, the
// table's own byte form (JxRichTextTable::loadFromByteArray) or a waveform window's block of
// tables (WfmSubWnd::loadReportTables, both stages). Any bytes give a table or false; a refused
// table is left empty, and an accepted one saves bytes that load again to the same shape.
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "fuzz/FuzzWidgets.h"

#include <QStandardItemModel>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_ev_report_tables");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if ((data[0] & 1) == 0) {
        JxRichTextTable table(QFont(), (data[0] & 2) != 0, 5);
        if (!table.loadFromByteArray(bytes)) {
            if (table.tableModel()->rowCount() != 0 || !table.failRows().isEmpty())
                std::abort(); // a refused block left rows behind
            return 0;
        }
        JxRichTextTable again(QFont(), false, 5);
        if (!again.loadFromByteArray(table.saveToByteArray()) ||
            again.tableModel()->rowCount() != table.tableModel()->rowCount() ||
            again.tableModel()->columnCount() != table.tableModel()->columnCount())
            std::abort(); // what was loaded must save and load alike
        return 0;
    }
    // A window of its own for each input: the held tables are the program's, emptied by stage 2.
    static DsoDisplay *display = new DsoDisplay;
    WfmSubWnd wnd(display);
    // Stage 2 runs whatever stage 1 said: a refused block must have left nothing held.
    const bool held = wnd.loadReportTables(bytes, true);
    wnd.loadReportTables(QByteArray(), false);
    if (!held && wnd.detailTableCount() > 0)
        std::abort();
    if (wnd.detailTableCount() > 0 && !wnd.evOverviewTable())
        std::abort();
    return 0;
}
