/*
 * Collects the choices for a detail page in a dialog and turns a filled EVDetailHtmlSetting into
 * that page. The caller first gives setItems the item names and the waveform count, since both the
 * rows and the selection check depend on them. While the dialog is open, the browse and edit slots
 * store the folder, logo and waveform selection at once; title, text, page type and item modes are
 * copied from the widgets only on OK. getSettings then hands the choices over, waveformSelection
 * gives the parsed numbers, and WriteEVDetailHtmlReport expects the results to be filled in as
 * well.
 */
#include "apps/scopeapp/reports/JxEVHtmlReport_Detail.h"

#include "core/evreport/EVHtmlReportWriter.h"
#include "core/seams/ModalDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Returns its argument so that a widget can be created, named and placed in one expression. The
// names matter beyond lookup: connectSlotsByName pairs them with the on_<name>_<signal> slots, so
// renaming a widget here silently cuts its slot off.
template <typename W>
W *DetailNamed(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// An empty piece fails, which is how "1,", "-3" and "2-" come to be rejected after the splitting.
// The 64-bit result lets an oversized number reach the range check before it is narrowed.
bool Decimal(const QString &piece, qint64 &v)
{
    bool ok = false;
    v = piece.toLongLong(&ok, 10);
    return ok;
}

} // namespace

// Builds each part of the page as a string through one writer, which receives the address of head
// at construction, and joins them only in the final writeDetailPage call.
bool WriteEVDetailHtmlReport(EVDetailHtmlSetting setting)
{
    QString head, config, info, summary, sections;
    EVHtmlReportWriter writer(setting.strTitle, setting.strResourceFolder, setting.strPagePath, false,
                              setting.iPageType != 0, setting.fUserLogo, setting.strLogoPath, &head);
    writer.addTestConfig(setting.strInstrumentLine, &config);
    // The text alone decides about this block; with no text, info stays empty and is passed on as
    // such.
    if (!setting.strUserText.isEmpty())
        writer.addUserInputInfo(setting.strUserText, &info);
    writer.buildDetailSummary(setting.strOverviewHeader, setting.strOverviewRows, true, 0, &summary);
    // The number of headers sets the number of sections. The other lists are read with value(i),
    // so a shorter list yields an empty string, zero or no pictures instead of an out-of-range
    // access.
    for (int i = 0; i < setting.headers.size(); ++i)
        sections += writer.buildDetailSection(
            SplitQuotedItems(setting.headers[i]), setting.rows.value(i), setting.names.value(i),
            setting.results.value(i), setting.testCounts.value(i), setting.errorCounts.value(i), i,
            setting.pictureKeys.value(i), setting.waveIndexes.value(i), setting.frameIndexes.value(i),
            setting.pictures.value(i).pictures);
    return writer.writeDetailPage(head, config, info, summary, sections);
}

JxEVHtmlReport_Detail::JxEVHtmlReport_Detail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JxEVHtmlReport_Detail"));
    setWindowTitle(tr("Dialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial")));
    resize(611, 692);
    auto *top = new QVBoxLayout(this);

    auto *pathRow = new QHBoxLayout;
    lbPath = DetailNamed(new QLabel(tr("TextLabel"), this), "lbPath");
    lbPath->setFrameShape(QFrame::StyledPanel);
    bnBrowse = DetailNamed(new QPushButton(tr("Browse"), this), "bnBrowse");
    pathRow->addWidget(lbPath, 1);
    pathRow->addWidget(bnBrowse);
    top->addLayout(pathRow);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(DetailNamed(new QLabel(tr("Report Title"), this), "lbReportTitle"));
    edReportTitle = DetailNamed(new QLineEdit(this), "edReportTitle");
    titleRow->addWidget(edReportTitle, 1);
    top->addLayout(titleRow);

    auto *settings = DetailNamed(new QGroupBox(tr("Save Settings"), this), "gbSaveSettings");
    auto *sl = new QVBoxLayout(settings);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(DetailNamed(new QLabel(tr("Save Html as:"), settings), "lbHtmlType"));
    cbHtmlType = DetailNamed(new QComboBox(settings), "cbHtmlType");
    // The order is significant: the index becomes iPageType, and the writer is told only whether
    // it is non-zero, so "Uncombined" must stay first.
    cbHtmlType->addItems({tr("Uncombined"), tr("Combined")});
    typeRow->addWidget(cbHtmlType, 1);
    sl->addLayout(typeRow);
    auto *logoRow = new QHBoxLayout;
    checkBox = DetailNamed(new QCheckBox(tr("Set User Logo"), settings), "checkBox");
    lbLogoPath = DetailNamed(new QLabel(settings), "lbLogoPath");
    lbLogoPath->setFrameShape(QFrame::StyledPanel);
    // Starts disabled to match the unticked check box, because toggled fires only on a change and
    // would not set the initial state.
    lbLogoPath->setEnabled(false);
    pushButton = DetailNamed(new QPushButton(tr("Browse"), settings), "pushButton");
    pushButton->setEnabled(false);
    logoRow->addWidget(checkBox);
    logoRow->addWidget(lbLogoPath, 1);
    logoRow->addWidget(pushButton);
    sl->addLayout(logoRow);
    top->addWidget(settings);

    gbUserInfo = DetailNamed(new QGroupBox(tr("Additional User Info"), this), "gbUserInfo");
    // An unticked checkable group box disables its children, so the text can be edited only after
    // the user ticks the group.
    gbUserInfo->setCheckable(true);
    gbUserInfo->setChecked(false);
    auto *il = new QVBoxLayout(gbUserInfo);
    UserText = DetailNamed(new QTextEdit(gbUserInfo), "UserText");
    UserText->setFont(QFont(QStringLiteral("Courier New")));
    UserText->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    il->addWidget(UserText);
    top->addWidget(gbUserInfo);

    auto *wavRow = new QHBoxLayout;
    wavRow->addWidget(DetailNamed(new QLabel(tr("Select Waveform: "), this), "lbSelectWaveform"));
    edSelectWav = DetailNamed(new QLineEdit(this), "edSelectWav");
    edSelectWav->setPlaceholderText(tr("Enter Numbers 1,2-5,6"));
    edSelectWav->setInputMethodHints(Qt::ImhPreferNumbers);
    wavRow->addWidget(edSelectWav, 1);
    top->addLayout(wavRow);

    auto *area = DetailNamed(new QScrollArea(this), "RangeArea");
    area->setWidgetResizable(true);
    // Created without a parent; the scroll area takes ownership in setWidget below. It must be
    // inside the dialog before connectSlotsByName runs, or the three select buttons would not be
    // found.
    m_rowsParent = DetailNamed(new QWidget, "scrollAreaWidgetContents");
    auto *al = new QVBoxLayout(m_rowsParent);
    ItemgridLayout = new QGridLayout;
    ItemgridLayout->setObjectName(QStringLiteral("ItemgridLayout"));
    ItemgridLayout->addWidget(DetailNamed(new QLabel(tr("Select"), m_rowsParent), "label"), 0, 0);
    auto *nameHead = DetailNamed(new QLabel(tr("Name"), m_rowsParent), "lbDetailItems");
    nameHead->setAlignment(Qt::AlignCenter);
    ItemgridLayout->addWidget(nameHead, 0, 1);
    bnSelectAll = DetailNamed(new QPushButton(tr("Select All"), m_rowsParent), "bnSelectAll");
    bnSelectPass = DetailNamed(new QPushButton(tr("Select Pass"), m_rowsParent), "bnSelectPass");
    bnSelectFail = DetailNamed(new QPushButton(tr("Select Fail"), m_rowsParent), "bnSelectFail");
    // Columns 2, 3 and 4 hold the select buttons here and the all, pass and fail radio buttons in
    // setItems, so each button stands above the column it sets.
    int column = 2;
    for (QPushButton *b : {bnSelectAll, bnSelectPass, bnSelectFail}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ItemgridLayout->addWidget(b, 0, column++);
    }
    // The empty sixth column takes the surplus width and keeps the others together on the left.
    ItemgridLayout->setColumnStretch(5, 1);
    al->addLayout(ItemgridLayout);
    al->addStretch(1);
    area->setWidget(m_rowsParent);
    top->addWidget(area, 1);

    bnOKCancel = DetailNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "bnOKCancel");
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QPushButton *b = bnOKCancel->button(which);
        b->setMinimumWidth(80);
        b->setIcon(QIcon(which == QDialogButtonBox::Ok ? QStringLiteral(":/Pic/res/BtnOK.png")
                                                       : QStringLiteral(":/Pic/res/BtnCancel.png")));
    }
    top->addWidget(bnOKCancel);
    // Connected before connectSlotsByName, so accept() runs ahead of on_bnOKCancel_accepted. Read
    // the settings after exec() has returned; a handler of the dialog's own accepted signal would
    // still see the previous values.
    connect(bnOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bnOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needs all named widgets to exist already as descendants of the dialog. The logo widgets and
    // the item check boxes have names that match no slot, which is why they are connected by hand.
    QMetaObject::connectSlotsByName(this);
    // The logo row works as in the EV report: the check box enables the chooser.
    connect(checkBox, &QCheckBox::toggled, this, [this](bool on) {
        pushButton->setEnabled(on);
        lbLogoPath->setEnabled(on);
    });
    connect(pushButton, &QPushButton::clicked, this, &JxEVHtmlReport_Detail::on_bnUserLogoBrowse_clicked);
}

JxEVHtmlReport_Detail::~JxEVHtmlReport_Detail() = default;

// Replaces all rows and drops the earlier waveform selection, as it was checked against the old
// count. Every new row starts ticked with "all" chosen.
void JxEVHtmlReport_Detail::setItems(const QStringList &names, int waveformCount)
{
    m_waveformCount = waveformCount;
    m_selection.clear();
    // The rows' widgets belong to m_rowsParent, not to the row struct, so clearing the list alone
    // would leave the old ones in the grid beneath the new. Deleting a widget also takes it out of
    // the layout.
    for (const DetailItemRow &r : m_rows) {
        delete r.check;
        delete r.name;
        delete r.all;
        delete r.pass;
        delete r.fail;
        delete r.group;
    }
    m_rows.clear();
    for (int n = 0; n < names.size(); ++n) {
        DetailItemRow r;
        r.check = new QCheckBox(m_rowsParent);
        r.check->setChecked(true);
        r.check->setProperty("ItemIdx", n);
        r.name = new QLabel(names[n], m_rowsParent);
        r.all = new QRadioButton(m_rowsParent);
        r.pass = new QRadioButton(m_rowsParent);
        r.fail = new QRadioButton(m_rowsParent);
        // Radio buttons with the same parent exclude one another by default. Without a group per
        // row, choosing an entry in one row would clear the choice in all others.
        r.group = new QButtonGroup(m_rowsParent);
        r.group->setExclusive(true);
        r.group->addButton(r.all, 0);
        r.group->addButton(r.pass, 1);
        r.group->addButton(r.fail, 2);
        r.all->setChecked(true);
        // Grid row 0 holds the headings, so item n goes into row n + 1.
        ItemgridLayout->addWidget(r.check, n + 1, 0);
        ItemgridLayout->addWidget(r.name, n + 1, 1);
        ItemgridLayout->addWidget(r.all, n + 1, 2, Qt::AlignCenter);
        ItemgridLayout->addWidget(r.pass, n + 1, 3, Qt::AlignCenter);
        ItemgridLayout->addWidget(r.fail, n + 1, 4, Qt::AlignCenter);
        // A row follows its check box.
        connect(r.check, &QCheckBox::toggled, this, &JxEVHtmlReport_Detail::on_ckItem_checked);
        m_rows << r;
    }
}

// Finds its row through the sender's ItemIdx, which equals the index in m_rows; called directly,
// without a signal, it has no sender and does nothing.
void JxEVHtmlReport_Detail::on_ckItem_checked()
{
    const auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    const int idx = box->property("ItemIdx").toInt();
    if (idx < 0 || idx >= m_rows.size())
        return;
    const DetailItemRow &r = m_rows[idx];
    for (QWidget *w : {static_cast<QWidget *>(r.name), static_cast<QWidget *>(r.all),
                       static_cast<QWidget *>(r.pass), static_cast<QWidget *>(r.fail)})
        w->setEnabled(box->isChecked());
}

// Expects forward slashes. "D/N" and "D/N.html" both give the file name N.html and the folder
// D/N/, while a bare "N" gives N/. Only the strings are set here; no folder is created.
void JxEVHtmlReport_Detail::setReportPath(const QString &pagePath)
{
    QStringList parts = pagePath.split(QLatin1Char('/'));
    m_fileName = parts.takeLast();
    static const QRegularExpression suffix(QStringLiteral("\\.html"), QRegularExpression::CaseInsensitiveOption);
    if (!m_fileName.contains(suffix))
        m_fileName += QStringLiteral(".html");
    QString folderName = m_fileName;
    folderName.replace(suffix, QStringLiteral("/"));
    m_folder = (parts.isEmpty() ? QString() : parts.join(QLatin1Char('/')) + QLatin1Char('/')) + folderName;
}

// Accepts numbers and ranges separated by commas, counted from 1 up to the waveform count. On
// failure the previous selection stays in place. With a count of 10, "4, 2-5" collects 4, 2, 3, 5
// and stores 2, 3, 4, 5. Before setItems the count is 0, so nothing is accepted.
bool JxEVHtmlReport_Detail::parseWaveformSelection(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    QList<int32_t> list;
    for (const QString &part : t.split(QLatin1Char(','))) {
        const QStringList pieces = part.split(QLatin1Char('-'));
        qint64 a = 0, b = 0;
        if (pieces.size() == 1) {
            if (!Decimal(pieces[0], a))
                return false;
            b = a;
        } else if (pieces.size() == 2) {
            if (!Decimal(pieces[0], a) || !Decimal(pieces[1], b))
                return false;
        } else {
            return false;
        }
        // A reversed range is skipped, not refused: "1,5-2" selects 1, while "5-2" alone leaves
        // the list empty and fails below.
        if (b < a)
            continue;
        // Past the count the text is invalid anyway: no need to expand the range.
        if (a < 1 || b > m_waveformCount)
            return false;
        // The check above keeps k within the int waveform count, so the narrowing loses nothing.
        // Overlapping parts add each number once.
        for (qint64 k = a; k <= b; ++k)
            if (!list.contains(int32_t(k)))
                list << int32_t(k);
    }
    if (list.isEmpty())
        return false;
    std::sort(list.begin(), list.end());
    m_selection = list;
    return true;
}

// Overwrites only the fields the user chooses and leaves the names, rows, counts and pictures
// alone, so the caller may fill those before or after. It returns true in every case; a missing
// page shows as an empty strPagePath.
bool JxEVHtmlReport_Detail::getSettings(EVDetailHtmlSetting &setting) const
{
    setting.itemModes = m_modes;
    setting.iPageType = m_pageType;
    setting.strTitle = m_title;
    setting.strUserText = m_userText;
    setting.fUserInfo = m_userInfo;
    // The logo counts only when the box is ticked and a file was picked. The path is kept while
    // the box is unticked, so ticking it again brings the logo back.
    setting.fUserLogo = checkBox->isChecked() && !m_logoPath.isEmpty();
    setting.strLogoPath = m_logoPath;
    setting.strResourceFolder = m_folder;
    setting.strPagePath = m_folder.isEmpty() ? QString() : m_folder + m_fileName;
    return true;
}

// The id is both the group's button id and the choice: 0 all, 1 pass, 2 fail. Unticked rows change
// too, though they stay out of the report.
void JxEVHtmlReport_Detail::selectColumn(int id)
{
    for (const DetailItemRow &r : m_rows)
        r.group->button(id)->setChecked(true);
}

void JxEVHtmlReport_Detail::on_bnSelectAll_clicked()
{
    selectColumn(0);
}

void JxEVHtmlReport_Detail::on_bnSelectPass_clicked()
{
    selectColumn(1);
}

void JxEVHtmlReport_Detail::on_bnSelectFail_clicked()
{
    selectColumn(2);
}

// Runs on typing only, not on setText. Invalid text turns red and disables OK, so a selection kept
// from earlier text cannot be accepted with it.
void JxEVHtmlReport_Detail::on_edSelectWav_textEdited(const QString &text)
{
    const bool ok = parseWaveformSelection(text);
    edSelectWav->setStyleSheet(ok ? QStringLiteral("color: rgb(0, 0, 0);") : QStringLiteral("color: rgb(255, 0, 0);"));
    bnOKCancel->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

void JxEVHtmlReport_Detail::on_bnBrowse_clicked()
{
    QString file = modalDialogs().saveFileName(this, tr("Save as Html Report"), QStringLiteral("."),
                                               tr("Html Files(*.html)"));
    if (file.isEmpty())
        return;
    // setReportPath splits at forward slashes only, so backslashes must be converted first.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    setReportPath(file);
    lbPath->setText(m_folder);
}

void JxEVHtmlReport_Detail::on_bnUserLogoBrowse_clicked()
{
    QString file = modalDialogs().openFileName(this, tr("Load User Logo"), QStringLiteral("."),
                                               tr("Image(*.jpg *.png)"));
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Cancelling keeps the logo chosen before.
    if (file.isEmpty())
        return;
    m_logoPath = file;
    lbLogoPath->setText(file);
}

// Copies the widgets' state into the members that getSettings and itemModes read; later edits do
// not show there until the next OK.
void JxEVHtmlReport_Detail::on_bnOKCancel_accepted()
{
    m_title = edReportTitle->text();
    m_userText = UserText->toPlainText();
    m_userInfo = gbUserInfo->isChecked();
    m_pageType = cbHtmlType->currentIndex();
    m_modes.clear();
    // The group's ids are the columns (0 all, 1 pass, 2 fail); the modes count the other way.
    static const int kModeOf[3] = {2, 1, 0};
    // Unticked rows are left out, whatever their radio buttons say. With three rows, the second
    // unticked and the third on fail, the modes become {0, 2} and {2, 0}. A group with nothing
    // checked reports -1, which qBound lifts to 0, meaning all.
    for (const DetailItemRow &r : m_rows)
        if (r.check->isChecked())
            m_modes << DetailItemMode{r.check->property("ItemIdx").toInt(), kModeOf[qBound(0, r.group->checkedId(), 2)]};
}

// Nothing is copied on Cancel, so title, text, page type and modes keep the values of the last OK.
void JxEVHtmlReport_Detail::on_bnOKCancel_rejected()
{
}
