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

constexpr int kMaxCsvRows = 500;

} // namespace

QString WaveformArea::s_strCsvLastFolder;

void WaveformArea::onLableBtnImportFromCSVClicked()
{
    m_fCsvRowOk = true;
    const QString path = modalDialogs().openFileName(this, tr("Import from CSV"), s_strCsvLastFolder,
                                                     QStringLiteral("CSV Files(*.csv)"));
    if (!path.isEmpty()) {
        const int cut = path.contains(QLatin1Char('\\')) ? path.lastIndexOf(QLatin1Char('\\'))
                                                          : path.lastIndexOf(QLatin1Char('/'));
        s_strCsvLastFolder = path.left(cut + 1);
        QFile file(path);
        m_strCsvRows = file.open(QIODevice::ReadOnly) ? SplitCsvLabelRows(file.readAll()) : QStringList();
        m_fCsvReportClosed = false;
        bool checked = true;
        if (m_strCsvRows.size() > kMaxCsvRows) {
            m_strCsvReportTitle = tr("File format error");
            m_strCsvReportText = tr("Detect %1 rows. The maximum limit is %2").arg(m_strCsvRows.size()).arg(kMaxCsvRows);
            LabelSaveRecallDialog(3);
            checked = false;
        } else {
            // Every faulty row is reported until the user cancels a report.
            for (; !m_fCsvReportClosed && m_iCsvRow < m_strCsvRows.size(); ++m_iCsvRow) {
                onLableBtnImportFromCSVCheck();
                if (!m_fCsvRowOk) {
                    checked = false;
                    LabelSaveRecallDialog(3);
                }
            }
        }
        if (checked) {
            QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Do you wish to remove all exist labels?"),
                            QMessageBox::NoButton, this);
            const QFont font(QStringLiteral("Arial"), 9);
            QPushButton *remove = box.addButton(tr("Yes (Remove)"), QMessageBox::YesRole);
            remove->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
            remove->setFont(font);
            QPushButton *append = box.addButton(tr("No (Append)"), QMessageBox::NoRole);
            append->setIcon(QIcon(QStringLiteral(":/icon/res/AddCross.png")));
            append->setFont(font);
            box.setEscapeButton(append);
            modalDialogs().execMessageBox(box);
            if (box.clickedButton() != append)
                DeleteAllLabels();
            m_fLabelBatch = true;
            for (int i = 0; i < m_strCsvRows.size(); ++i) {
                if (m_strCsvRows[i] == QLatin1String("\n"))
                    continue;
                CHINFO label = ParseCsvRow(m_strCsvRows[i], i % 6, DefaultLabelHeight());
                onAddLabel(&label, false);
            }
            m_fLabelBatch = false;
            NotifyLabelChange();
            LayoutLabelRows();
        }
    }
    m_strCsvRows.clear();
}

void WaveformArea::onLableBtnImportFromCSVCheck()
{
    if (m_iCsvRow < 0 || m_iCsvRow >= m_strCsvRows.size() || m_strCsvRows[m_iCsvRow].isEmpty())
        return;
    m_fCsvRowOk = CheckCsvRow(m_strCsvRows[m_iCsvRow], &m_strCsvReportText);
    if (!m_fCsvRowOk)
        m_strCsvReportTitle = tr("File format errors, in row %1").arg(m_iCsvRow + 1);
}
