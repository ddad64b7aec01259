/*
 * Turns the rows of a failed connection attempt into a three-column table of VISA calls, their
 * arguments and their results, and shows it as a modal dialog. The constructor does all the work:
 * it copies the text out of each row, names the status and appends lines to the model through one
 * running row index. Nothing refers to the caller's rows afterwards.
 */
#include "apps/mixscope/stacking/report/cStackConnectReportDlg.h"

#include "apps/mixscope/stacking/report/VisaStatusText.h"
#include "core/seams/ModalDialogs.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A fixed-width text field of a row: up to its NUL or its width, whichever comes first.
QString ReportField(const char *field, size_t width)
{
    // The width bound keeps the scan inside the array even when a reply fills the field with no
    // NUL.
    size_t n = 0;
    while (n < width && field[n])
        ++n;
    return QString::fromLatin1(field, int(n));
}

} // namespace

QString cStackConnectReportDlg::StatusText(int32_t status)
{
    // The end marker's own code, -2, is never matched, so a status of -2 comes out as hexadecimal.
    for (int i = 0; i < kVisaStatusTextRows && VisaStatusText[i].code != kStatusTextEnd; ++i)
        if (VisaStatusText[i].code == status)
            return QString::fromLatin1(VisaStatusText[i].text);
    // "%x" of a signed value: a "-" and the magnitude for negative codes, last eight characters.
    const QString hex = status < 0 ? QStringLiteral("-") + QString::number(-int64_t(status), 16)
                                   : QString::number(status, 16);
    // For 0xBFFF0011 the magnitude gives "-4000ffef", nine characters, so the cut drops the minus
    // sign; -2 stays "-2". Widening to 64 bits lets the lowest int32_t be negated without
    // overflow.
    return hex.right(8);
}

cStackConnectReportDlg::cStackConnectReportDlg(const StackConnectRow *rows, int count, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(701, 322);
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(false);
    setFont(font);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    verticalLayout->addWidget(m_tableView);

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("VISA Function Call"), tr("Command"), tr("Return")});
    m_tableView->setModel(m_model);
    const int w = width() - 30;
    m_tableView->setColumnWidth(0, int(w * 0.3));
    m_tableView->setColumnWidth(1, int(w * 0.3));
    m_tableView->setColumnWidth(2, int(w * 0.4));

    int r = 0;
    // Null rows or a count of zero leave just the headers.
    for (int i = 0; rows && i < count; ++i) {
        const StackConnectRow &in = rows[i];
        const QString resource = ReportField(in.resource, sizeof in.resource);
        const QString reply = ReportField(in.identification, sizeof in.identification);
        if (in.usbSearch) {
            // A found instrument shows its resource. Status -1 shows its status text followed by
            // the reply in brackets.
            QString result = in.status >= 0 ? resource : StatusText(in.status);
            if (in.status == kStatusNotSupportedDevice)
                result += QStringLiteral(" (") + reply + QStringLiteral(")");
            AddRow(r++, QStringLiteral("viFindRsrc"), QStringLiteral("USB?*INSTR\n"), result);
            // A failed row ends after one line; a USB success goes on to three more, four in all.
            if (in.status < 0)
                continue;
        } else if (in.status < 0) {
            AddRow(r++, QStringLiteral("viOpen"), resource, StatusText(in.status));
            continue;
        }
        AddRow(r++, QStringLiteral("viOpen"), resource, QStringLiteral("VI_SUCCESS"));
        AddRow(r++, QStringLiteral("viWrite"), QStringLiteral("*idn?\n"), QStringLiteral("VI_SUCCESS"));
        AddRow(r, QStringLiteral("viRead"), QString(), reply);
        // Fits the height to the reply just added, so r advances only here.
        m_tableView->resizeRowToContents(r++);
    }
}

void cStackConnectReportDlg::AddRow(int row, const QString &call, const QString &command, const QString &result)
{
    // The row must exist before its items are set; the model then owns them.
    m_model->insertRow(row);
    m_model->setItem(row, 0, new QStandardItem(call));
    m_model->setItem(row, 1, new QStandardItem(command));
    m_model->setItem(row, 2, new QStandardItem(result));
}

void ShowStackConnectReport(const StackConnectRow *rows, int count)
{
    cStackConnectReportDlg dialog(rows, count, nullptr);
    dialog.setWindowTitle(QObject::tr("DSO Stack Connection Information"));
    modalDialogs().execDialog(dialog);
}
