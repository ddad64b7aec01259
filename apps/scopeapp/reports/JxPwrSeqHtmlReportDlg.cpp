/*
 * Lets the user choose what a power-sequence report contains and then writes one HTML page per
 * chosen acquisition. OK turns the range choice into a sorted list of acquisition indexes from 0,
 * and "Advance" edits a copy of the row options that is taken over only when accepted. The page
 * methods share m_writer: beginAcquisitionReport creates it, the add methods feed it from the
 * detail model of acquisition i, and finishReport writes the page. The page methods read the
 * widgets directly, so the dialog object must outlive the reports.
 */
#include "apps/scopeapp/reports/JxPwrSeqHtmlReportDlg.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "common/text/PathText.h"
#include "core/evreport/EVHtmlReportWriter.h"
#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// One item in the writer's cell notation.
QString Cell(const QString &text)
{
    return QStringLiteral("\"\"\"") + text + QStringLiteral("\"\"\"");
}

// Joins the wrapped texts with commas, so the two texts A and B become """A""","""B""".
QString Cells(const QStringList &texts)
{
    QStringList cells;
    for (const QString &t : texts)
        cells << Cell(t);
    return cells.join(QLatin1Char(','));
}

// The box must have been created with both Ok and Cancel: button() gives null for a button that is
// not there, and the pointer is used unchecked.
void DialogButtons(QDialogButtonBox *box)
{
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QPushButton *b = box->button(which);
        b->setMinimumWidth(80);
        b->setIcon(QIcon(which == QDialogButtonBox::Ok ? QStringLiteral(":/Pic/res/BtnOK.png")
                                                       : QStringLiteral(":/Pic/res/BtnCancel.png")));
    }
}

// Names a widget and hands back the same pointer with its type, so it can wrap the construction.
// In the report dialog these names are functional: connectSlotsByName matches slots against them.
template <typename W>
W *PwrSeqNamed(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// ---- Advanced options ----------------------------------------------------------------------

JxPwrSeqHtmlReportDlg_Adv::JxPwrSeqHtmlReportDlg_Adv(QAbstractItemModel *detail,
                                                     const QList<PwrSeqItemOption> &options, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JxPwrSeqHtmlReportDlg_Adv"));
    setWindowTitle(tr("Dialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(470, 294);
    // A null detail model counts as zero rows, and then the loops below never touch it.
    const int rows = detail ? detail->rowCount() : 0;
    // Without earlier options every row starts at the default magnification of 1; a given list is
    // taken at its own length.
    if (options.isEmpty())
        for (int r = 0; r < rows; ++r)
            m_options << PwrSeqItemOption();
    else
        m_options = options;

    // This model may live on the stack because loadModel copies its texts into the table's own
    // model.
    QStandardItemModel names(rows, 2);
    names.setHorizontalHeaderLabels({tr("Name"), tr("Magnification")});
    for (int r = 0; r < rows; ++r) {
        names.setData(names.index(r, 0), detail->index(r, 0).data(Qt::DisplayRole).toString());
        // A row the given list does not reach shows the default.
        names.setData(names.index(r, 1), QString::number(m_options.value(r).iMagnification));
    }
    table = PwrSeqNamed(new JxRichTextTable(UserFont(2), true, 9, this), "table");
    // Result column -1 switches the PASS/FAIL shading off, and false leaves the rows without
    // EVRowValue tags.
    table->loadModel(&names, -1, false);
    table->resizeColumnsToContents();

    auto *top = new QVBoxLayout(this);
    auto *tableLayout = new QVBoxLayout;
    tableLayout->setObjectName(QStringLiteral("h_TableViewer"));
    tableLayout->addWidget(table);
    top->addLayout(tableLayout);
    auto *group = PwrSeqNamed(new QGroupBox(tr("Settings"), this), "groupBox");
    group->setFont(QFont(QStringLiteral("Arial")));
    auto *row = new QHBoxLayout(group);
    lbSelectName = PwrSeqNamed(new QLabel(tr("Select:"), group), "lbSelectName");
    label_2 = PwrSeqNamed(new QLabel(tr("Magnification of Image:"), group), "label_2");
    spMax = PwrSeqNamed(new QSpinBox(group), "spMax");
    // The same limits of 1 to 10 are applied again in on_btnOKCancel_accepted.
    spMax->setRange(1, 10);
    spMax->setPrefix(QStringLiteral("x"));
    btnApply = PwrSeqNamed(new QPushButton(tr("Apply"), group), "btnApply");
    row->addWidget(lbSelectName, 1);
    row->addWidget(label_2);
    row->addWidget(spMax);
    row->addWidget(btnApply);
    top->addWidget(group);
    buttonBox = PwrSeqNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "buttonBox");
    DialogButtons(buttonBox);
    top->addWidget(buttonBox);

    // The slots are connected by hand here. Adding connectSlotsByName to this constructor would
    // connect on_btnApply_clicked a second time.
    connect(table, &QAbstractItemView::clicked, this, &JxPwrSeqHtmlReportDlg_Adv::on_ReportClicked);
    connect(btnApply, &QPushButton::clicked, this, &JxPwrSeqHtmlReportDlg_Adv::on_btnApply_clicked);
    // The table values must be read back before accept() ends the dialog, since the caller fetches
    // options() right after that.
    connect(buttonBox, &QDialogButtonBox::accepted, this, [this]() {
        on_btnOKCancel_accepted();
        accept();
    });
    connect(buttonBox, &QDialogButtonBox::rejected, this, [this]() {
        on_btnOKCancel_rejected();
        reject();
    });
    // The first row is preselected, so that label, spin box and m_row agree from the start.
    if (rows > 0) {
        table->selectRow(0);
        on_ReportClicked(table->tableModel()->index(0, 0));
    }
}

JxPwrSeqHtmlReportDlg_Adv::~JxPwrSeqHtmlReportDlg_Adv() = default;

// Makes the clicked row the target of Apply and loads its magnification into the spin box. A spin
// box value that was not applied to the previous row is overwritten.
void JxPwrSeqHtmlReportDlg_Adv::on_ReportClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_row = index.row();
    QStandardItemModel *m = table->tableModel();
    lbSelectName->setText(tr("Select:") + m->index(m_row, 0).data().toString());
    // Text that is not a number reads as 0, which the spin box raises to its minimum of 1.
    spMax->setValue(m->index(m_row, 1).data().toString().toInt());
}

// Changes the table only; m_options follows when the dialog is accepted, so Cancel drops applied
// values too.
void JxPwrSeqHtmlReportDlg_Adv::on_btnApply_clicked()
{
    QStandardItemModel *m = table->tableModel();
    // With an empty table m_row is still 0, so the upper bound is needed as well.
    if (m_row >= 0 && m_row < m->rowCount())
        m->setData(m->index(m_row, 1), QString::number(spMax->value()));
}

// Moves the magnifications from the table into m_options, up to the shorter of the two; options
// beyond the last table row keep the value they came with.
void JxPwrSeqHtmlReportDlg_Adv::on_btnOKCancel_accepted()
{
    QStandardItemModel *m = table->tableModel();
    // The given options may hold any number, so the table text is limited once more: "12" becomes
    // 10, and an unreadable text becomes 0 and then 1.
    for (int r = 0; r < m_options.size() && r < m->rowCount(); ++r)
        m_options[r].iMagnification = qBound(1, m->index(r, 1).data().toString().toInt(), 10);
}

// Leaves m_options as it was; the connected lambda then calls reject().
void JxPwrSeqHtmlReportDlg_Adv::on_btnOKCancel_rejected()
{
    hide();
}

// ---- The report dialog ---------------------------------------------------------------------

JxPwrSeqHtmlReportDlg::JxPwrSeqHtmlReportDlg(QAbstractItemModel *overview, const QList<QAbstractItemModel *> &details,
                                             const QString &workingFolder, QWidget *parent)
    : QDialog(parent)
    , m_overview(overview)
    , m_details(details)
{
    setObjectName(QStringLiteral("JxPwrSeqHtmlReportDlg"));
    setWindowTitle(tr("Save Power Sequence as Html "));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial")));
    resize(637, 612);
    auto *top = new QVBoxLayout(this);

    auto *pathRow = new QHBoxLayout;
    lbPath = PwrSeqNamed(new QLabel(PathInFolder(workingFolder, QStringLiteral("Power_Sequence_Report")), this), "lbPath");
    lbPath->setFrameShape(QFrame::StyledPanel);
    bnBrowse = PwrSeqNamed(new QPushButton(tr("Browse"), this), "bnBrowse");
    pathRow->addWidget(lbPath, 1);
    pathRow->addWidget(bnBrowse);
    top->addLayout(pathRow);
    auto *titleRow = new QHBoxLayout;
    lbReportTitle = PwrSeqNamed(new QLabel(tr("Report Title"), this), "lbReportTitle");
    edReportTitle = PwrSeqNamed(new QLineEdit(tr("Power Sequence Report"), this), "edReportTitle");
    lbReportTitle->hide();
    edReportTitle->hide();
    titleRow->addWidget(lbReportTitle);
    titleRow->addWidget(edReportTitle);
    top->addLayout(titleRow);

    gbSaveSettings = PwrSeqNamed(new QGroupBox(tr("Save Settings"), this), "gbSaveSettings");
    auto *settings = new QGridLayout(gbSaveSettings);
    lbHtmlType = PwrSeqNamed(new QLabel(tr("Save Html as:"), gbSaveSettings), "lbHtmlType");
    cbHtmlType = PwrSeqNamed(new QComboBox(gbSaveSettings), "cbHtmlType");
    cbHtmlType->addItems({tr("As uncombined files"), tr("As combined html file")});
    // The item order matters: beginAcquisitionReport takes index 0 as uncombined and any other
    // index as combined.
    cbHtmlType->setCurrentIndex(1);
    ckUserLogo = PwrSeqNamed(new QCheckBox(tr("Set User Logo"), gbSaveSettings), "ckUserLogo");
    lbLogoPath = PwrSeqNamed(new QLabel(gbSaveSettings), "lbLogoPath");
    // The logo path and its button start disabled to match the unticked box; on_ckUserLogo_clicked
    // switches them together.
    lbLogoPath->setEnabled(false);
    lbLogoPath->setFrameShape(QFrame::StyledPanel);
    btnLogoBrowse = PwrSeqNamed(new QPushButton(tr("Browse"), gbSaveSettings), "btnLogoBrowse");
    btnLogoBrowse->setEnabled(false);
    ckAllWave = PwrSeqNamed(new QCheckBox(tr("Include all waveform"), gbSaveSettings), "ckAllWave");
    // Being hidden, the box stays unticked unless code sets it, yet beginAcquisitionReport still
    // passes its state to the writer.
    ckAllWave->hide();
    settings->addWidget(lbHtmlType, 0, 0);
    settings->addWidget(cbHtmlType, 0, 1, 1, 2);
    settings->addWidget(ckUserLogo, 1, 0);
    settings->addWidget(lbLogoPath, 1, 1);
    settings->addWidget(btnLogoBrowse, 1, 2);
    settings->addWidget(ckAllWave, 2, 0);
    settings->setColumnStretch(1, 1);
    top->addWidget(gbSaveSettings);

    gbSaveRange = PwrSeqNamed(new QGroupBox(tr("Save Range"), this), "gbSaveRange");
    auto *range = new QVBoxLayout(gbSaveRange);
    raAllRange = PwrSeqNamed(new QRadioButton(tr("All Acquisition Waveform"), gbSaveRange), "raAllRange");
    raAllRange->setChecked(true);
    raSelectRange = PwrSeqNamed(new QRadioButton(tr("Select Acquisition Waveform (ex: 1,3,4~7,8):"), gbSaveRange),
                          "raSelectRange");
    edRange = PwrSeqNamed(new QLineEdit(gbSaveRange), "edRange");
    // Matches the preselected "All" button; the two radio button slots keep the field in step
    // afterwards.
    edRange->setEnabled(false);
    range->addWidget(raAllRange);
    range->addWidget(raSelectRange);
    range->addWidget(edRange);
    top->addWidget(gbSaveRange);

    gbUserInfo = PwrSeqNamed(new QGroupBox(tr("Additional User Info"), this), "gbUserInfo");
    gbUserInfo->setCheckable(true);
    // An unticked group box disables the text field inside it, and addInstrumentInfo then leaves
    // the user text out.
    gbUserInfo->setChecked(false);
    auto *info = new QVBoxLayout(gbUserInfo);
    UserText = PwrSeqNamed(new QTextEdit(gbUserInfo), "UserText");
    UserText->setFont(QFont(QStringLiteral("Courier New")));
    UserText->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    info->addWidget(UserText);
    top->addWidget(gbUserInfo, 1);

    auto *bottom = new QHBoxLayout;
    btnAdvance = PwrSeqNamed(new QPushButton(tr("Advance"), this), "btnAdvance");
    btnOKCancel = PwrSeqNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "btnOKCancel");
    DialogButtons(btnOKCancel);
    bottom->addWidget(btnAdvance);
    bottom->addStretch(1);
    bottom->addWidget(btnOKCancel);
    top->addLayout(bottom);

    // Connects slots named on_<object name>_<signal> to the child widgets, so it must run after
    // all of them exist and are named. Renaming a widget or a slot breaks the connection without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
    // There is no on_btnOKCancel_rejected slot in this class, so Cancel needs a connection of its
    // own.
    connect(btnOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here and not in the header, because deleting m_writer needs the complete
// EVHtmlReportWriter type, which the header only declares.
JxPwrSeqHtmlReportDlg::~JxPwrSeqHtmlReportDlg() = default;

void JxPwrSeqHtmlReportDlg::on_bnBrowse_clicked()
{
    const QString folder = modalDialogs().existingDirectory(this, tr("Select Directory"), lbPath->text(),
                                                            QFileDialog::ShowDirsOnly);
    // An empty result means that no folder was chosen, and the old path stays.
    if (!folder.isEmpty())
        lbPath->setText(folder);
}

void JxPwrSeqHtmlReportDlg::on_btnLogoBrowse_clicked()
{
    QString file = modalDialogs().openFileName(this, tr("Load User Image"), lbPath->text(),
                                               tr("JPEG File(*.jpg);;PNG File(*.png)"));
    // The path is kept with forward slashes, whatever form the file dialog returned.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!file.isEmpty())
        lbLogoPath->setText(file);
}

// Unticking only disables the controls. The chosen path stays in the label, and the writer gets
// the tick state and the path separately.
void JxPwrSeqHtmlReportDlg::on_ckUserLogo_clicked(bool checked)
{
    btnLogoBrowse->setEnabled(checked);
    lbLogoPath->setEnabled(checked);
}

// Runs on a user's click only; calling setChecked from code does not emit clicked, so edRange
// would have to be switched along with it. The typed range is kept.
void JxPwrSeqHtmlReportDlg::on_raAllRange_clicked()
{
    edRange->setEnabled(false);
}

void JxPwrSeqHtmlReportDlg::on_raSelectRange_clicked()
{
    edRange->setEnabled(true);
}

void JxPwrSeqHtmlReportDlg::on_btnAdvance_clicked()
{
    // The rows offered are those of the first acquisition, and the one resulting list serves the
    // whole dialog. value(0) gives null when there are no details, which the options dialog
    // accepts.
    JxPwrSeqHtmlReportDlg_Adv adv(m_details.value(0), m_options, this);
    if (modalDialogs().execDialog(adv) == QDialog::Accepted)
        m_options = adv.options();
}

// Fills m_selection before the dialog closes. With a faulty range text the dialog stays open, so
// the user can correct it.
void JxPwrSeqHtmlReportDlg::on_btnOKCancel_accepted()
{
    if (raAllRange->isChecked()) {
        m_selection.clear();
        for (int i = 0; i < m_details.size(); ++i)
            m_selection << i;
    } else if (!parseRange()) {
        return;
    }
    accept();
}

// Reads each comma-separated part as a number or as first~second, counted from 1, and collects
// indexes from 0 without repeats. With five acquisitions, "4~2,3" turns into 2~4, which gives 1, 2
// and 3; the single 3 is index 2, already present, so the result is 1, 2, 3.
bool JxPwrSeqHtmlReportDlg::parseRange()
{
    m_selection.clear();
    const int n = m_details.size();
    // Each failure empties the selection, so parts read before the faulty one do not remain.
    const auto fail = [this](const QString &text) {
        ShowJxMessageBox(tr("Range Error"), text, 3, tr("OK"), QString(), this);
        m_selection.clear();
        return false;
    };
    QString text = edRange->text();
    text.remove(QLatin1Char(' '));
    // An empty text or a trailing comma yields an empty part, whose number stays 0 and is refused
    // below as out of range.
    for (const QString &part : text.split(QLatin1Char(','))) {
        qint64 first = 0, second = 0;
        bool ranged = false;
        for (const QChar c : part) {
            // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
            // wrong value, hence the ASCII test.
            if (c.isDigit() && c.unicode() < 128) {
                qint64 &v = ranged ? second : first;
                // A number past any acquisition count stays out of range without overflowing.
                v = qMin<qint64>(v * 10 + (c.unicode() - '0'), qint64(1) << 40);
            } else if (c == QLatin1Char('~')) {
                if (ranged)
                    return fail(tr("Invalid Input Range: Extra \"~\" Symbol "));
                ranged = true;
            } else {
                return fail(tr("Invalid Input Range: Symbol Invalid"));
            }
        }
        if (ranged) {
            // Reversed ends are accepted: "7~4" means 4~7. A missing end counts as 0, so both "~5"
            // and "5~" arrive here as 0~5 and fail the range test.
            if (first > second)
                std::swap(first, second);
            if (first < 1 || second > n)
                return fail(tr("Invalid Input Range: Out of Range"));
            // The range test has already bounded both ends by n, so this loop is short and the
            // narrowing to int32_t loses nothing.
            for (qint64 k = first; k <= second; ++k)
                if (!m_selection.contains(int32_t(k - 1)))
                    m_selection << int32_t(k - 1);
        } else {
            if (first < 1 || first > n)
                return fail(tr("Invalid Input Range: Out of Range"));
            if (!m_selection.contains(int32_t(first - 1)))
                m_selection << int32_t(first - 1);
        }
    }
    // Parts may come in any order, while the selection is handed out ascending.
    std::sort(m_selection.begin(), m_selection.end());
    return true;
}

// Formats the start time of acquisition i in local time; without an overview model the value is 0,
// the start of 1970.
QString JxPwrSeqHtmlReportDlg::acquisitionTime(int i, const char *format) const
{
    const qint64 ms = m_overview ? m_overview->index(i, 0).data(Qt::UserRole).toLongLong() : 0;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QLatin1String(format));
}

void JxPwrSeqHtmlReportDlg::beginAcquisitionReport(int i)
{
    // Destroys the previous writer first. Assigning alone would build the new one while the old
    // one still exists.
    m_writer.reset();
    // Acquisition 0 goes to "WFM_1". Each index has its own folder, so two acquisitions within the
    // same second cannot share a page path. The time in the page name uses underscores, since
    // colons are not allowed in Windows file names.
    const QString folder = lbPath->text() + QStringLiteral("/WFM_") + QString::number(i + 1);
    m_pagePath = folder + QStringLiteral("/PowerSeq_") + acquisitionTime(i, "yyyy_MM_dd_hh_mm_ss") +
                 QStringLiteral(".html");
    m_writer = std::make_unique<EVHtmlReportWriter>(tr("Power Sequence Report"), folder, m_pagePath,
                                                    ckAllWave->isChecked(), cbHtmlType->currentIndex() != 0,
                                                    ckUserLogo->isChecked(), lbLogoPath->text());
}

void JxPwrSeqHtmlReportDlg::addInstrumentInfo(const QString &model, const QString &serials, const QString &version,
                                              const QString &referenceFile, int i)
{
    if (!m_writer)
        return;
    // The list alternates caption and value, so a new entry must add both, in that order.
    m_writer->addTestConfig(Cells({tr("Test Instrument Model"), model, tr("Test Instruments Serial Number"), serials,
                                   tr("Test Date"), acquisitionTime(i, "yyyy-MM-dd hh:mm:ss.zzz"), tr("S/W Version"),
                                   version, tr("Reference File Name"), referenceFile, tr("Waveform Index"),
                                   QString::number(i + 1)}));
    if (gbUserInfo->isChecked())
        m_writer->addUserInputInfo(UserText->toPlainText());
}

void JxPwrSeqHtmlReportDlg::addResultTable(int i)
{
    // Without a started report, for an index out of range or for a null model nothing is added.
    if (!m_writer || i < 0 || i >= m_details.size() || !m_details[i])
        return;
    QAbstractItemModel *m = m_details[i];
    QStringList headers;
    // The summary takes columns 0 to 8, so it ends with the verdict; the later value columns
    // appear only in the sections.
    for (int c = 0; c <= 8; ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c <= 8; ++c)
            cells << m->index(r, c).data().toString();
        rows << Cells(cells);
    }
    // Cells are separated by commas and rows by line breaks, with the header line passed
    // separately.
    m_writer->buildFilteredSummary(Cells(headers), rows.join(QStringLiteral("\r\n")), true, 0);
}

// Adds one section per result row. Its heading holds name, verdict and description, and its table
// the ten value columns 2 to 7 and 9 to 12.
void JxPwrSeqHtmlReportDlg::addResultSections(const QList<PwrSeqPictureRecord> &pictures, int i)
{
    if (!m_writer || i < 0 || i >= m_details.size() || !m_details[i])
        return;
    QAbstractItemModel *m = m_details[i];
    QStringList headers;
    for (int c = 2; c <= 12; ++c)
        if (c != 8)
            headers << m->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < m->rowCount(); ++r) {
        const auto text = [m, r](int c) { return m->index(r, c).data().toString(); };
        const QString item = Cells({text(0), text(8), tr("Description:"), text(1)});
        QStringList values;
        // Must skip the same column as the header loop, or the values would slide under the wrong
        // titles.
        for (int c = 2; c <= 12; ++c)
            if (c != 8)
                values << text(c);
        // Pictures are matched to rows by their position in the list, not by iRowIdx. A row beyond
        // the list, or one without a picture, gets a plain section; otherwise just the first
        // picture is used.
        if (r < pictures.size() && pictures[r].iCount >= 1 && !pictures[r].pictures.isEmpty())
            m_writer->addPictureSection(r, item, headers, values, 1, {pictures[r].pictures.first()});
        else
            m_writer->addSection(r, item, headers, values);
    }
}

// Also false when no report was begun. The writer is kept until the next beginAcquisitionReport or
// the end of the dialog.
bool JxPwrSeqHtmlReportDlg::finishReport()
{
    return m_writer && m_writer->writeFilterPage();
}
