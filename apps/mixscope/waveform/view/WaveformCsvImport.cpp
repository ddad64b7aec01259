// Building the label table from a CSV file: every row is checked first, each faulty row shown
// with its wrong characters in red; only a file without faults is imported, replacing or
// extending the labels as the user chooses.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/view/LabelCsvRows.h"
#include "core/seams/ModalDialogs.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Checked before any row is parsed: 500 rows pass, 501 are refused with a single report.
constexpr int kMaxCsvRows = 500;

} // namespace

// Static, so all waveform views share the last folder used; it is not stored by the code here.
QString WaveformArea::s_strCsvLastFolder;

// Works in two passes over m_strCsvRows: the first only checks, the second adds labels. The labels
// are not touched until the first pass has ended without a fault, so a bad file cannot leave a
// half-imported table.
void WaveformCsvImport::onLableBtnImportFromCSVClicked()
{
    m_view.m_fCsvRowOk = true;
    const QString path = modalDialogs().openFileName(&m_view, WaveformArea::tr("Import from CSV"),
                                                     m_view.s_strCsvLastFolder,
                                                     QStringLiteral("CSV Files(*.csv)"));
    if (!path.isEmpty()) {
        // A path with any backslash is cut at the last one, otherwise at the last slash. The
        // separator is kept: "data/in/a.csv" leaves "data/in/". With no separator the index is -1
        // and the folder becomes empty.
        const int cut = path.contains(QLatin1Char('\\')) ? path.lastIndexOf(QLatin1Char('\\'))
                                                          : path.lastIndexOf(QLatin1Char('/'));
        m_view.s_strCsvLastFolder = path.left(cut + 1);
        QFile file(path);
        m_view.m_strCsvRows = file.open(QIODevice::ReadOnly) ? SplitCsvLabelRows(file.readAll()) : QStringList();
        m_view.m_fCsvReportClosed = false;
        bool checked = true;
        if (m_view.m_strCsvRows.size() > kMaxCsvRows) {
            m_view.m_strCsvReportTitle = WaveformArea::tr("File format error");
            m_view.m_strCsvReportText = WaveformArea::tr("Detect %1 rows. The maximum limit is %2").arg(m_view.m_strCsvRows.size()).arg(kMaxCsvRows);
            m_view.LabelSaveRecallDialog(3);
            checked = false;
        } else {
            // Every faulty row is reported until the user cancels a report.
            for (; !m_view.m_fCsvReportClosed && m_view.m_iCsvRow < m_view.m_strCsvRows.size(); ++m_view.m_iCsvRow) {
                onLableBtnImportFromCSVCheck();
                if (!m_view.m_fCsvRowOk) {
                    // One fault blocks the import for good; later rows are still checked, but only
                    // so that their faults can be reported.
                    checked = false;
                    m_view.LabelSaveRecallDialog(3);
                }
            }
        }
        if (checked) {
            QMessageBox box(QMessageBox::Warning, WaveformArea::tr("Warning"),
                            WaveformArea::tr("Do you wish to remove all exist labels?"),
                            QMessageBox::NoButton, &m_view);
            const QFont font(QStringLiteral("Arial"), 9);
            QPushButton *remove = box.addButton(WaveformArea::tr("Yes (Remove)"), QMessageBox::YesRole);
            remove->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
            remove->setFont(font);
            QPushButton *append = box.addButton(WaveformArea::tr("No (Append)"), QMessageBox::NoRole);
            append->setIcon(QIcon(QStringLiteral(":/icon/res/AddCross.png")));
            append->setFont(font);
            // Escape counts as the append button, so dismissing the question keeps the existing
            // labels.
            box.setEscapeButton(append);
            modalDialogs().execMessageBox(box);
            if (box.clickedButton() != append)
                m_view.DeleteAllLabels();
            // The flag spans the whole loop, and the change notice and row layout follow once
            // after it instead of for each label. It must be cleared before they are called.
            m_view.m_fLabelBatch = true;
            for (int i = 0; i < m_view.m_strCsvRows.size(); ++i) {
                if (m_view.m_strCsvRows[i] == QLatin1String("\n"))
                    continue;
                // i counts skipped blank rows too, so the second argument follows the position in
                // the file: row index 7 gives 1.
                CHINFO label = ParseCsvRow(m_view.m_strCsvRows[i], i % 6, DefaultLabelHeight());
                m_view.onAddLabel(&label, false);
            }
            m_view.m_fLabelBatch = false;
            m_view.NotifyLabelChange();
            m_view.LayoutLabelRows();
        }
    }
    // Also reached after a cancelled dialog or a refused file, so the rows never outlast the
    // import.
    m_view.m_strCsvRows.clear();
}

// Checks the row at m_iCsvRow and leaves the outcome in the view's members, where the loop and the
// report dialog pick it up. CheckCsvRow receives the report text to fill; the title is set only on
// a fault and counts from one, so index 0 is shown as row 1.
void WaveformCsvImport::onLableBtnImportFromCSVCheck()
{
    if (m_view.m_iCsvRow < 0 || m_view.m_iCsvRow >= m_view.m_strCsvRows.size()
        || m_view.m_strCsvRows[m_view.m_iCsvRow].isEmpty())
        return;
    m_view.m_fCsvRowOk = CheckCsvRow(m_view.m_strCsvRows[m_view.m_iCsvRow], &m_view.m_strCsvReportText);
    if (!m_view.m_fCsvRowOk)
        m_view.m_strCsvReportTitle = WaveformArea::tr("File format errors, in row %1").arg(m_view.m_iCsvRow + 1);
}
