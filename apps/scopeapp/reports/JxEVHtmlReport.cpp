/*
 * Collects the choices for an HTML report in two dialogs and writes the report from them. The main
 * dialog turns the chosen file into a set of folder and page paths, adds title, logo and user text
 * when OK is pressed, and opens the advanced dialog for names and magnifications per item. That
 * one edits its own copy of the options, which the main dialog takes over only if it was accepted.
 * The writing function stands apart from both: it gets the finished settings and paths and feeds
 * them to a writer in page order.
 */
#include "apps/scopeapp/reports/JxEVHtmlReport.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "common/text/PathText.h"
#include "core/evreport/EVHtmlReportWriter.h"
#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// The object name is more than a label: connectSlotsByName ties a slot such as on_btnApply_clicked
// to the child called btnApply. If a name here is changed without its slot, the button silently
// stops working. The widget is returned so that creating and naming fit in one expression.
template <typename W>
W *EvNamed(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

template <typename L>
L *NamedLayout(L *l, const char *name)
{
    l->setObjectName(QLatin1String(name));
    return l;
}

QDialogButtonBox *OkCancel(QWidget *parent, const char *name)
{
    auto *box = EvNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent), name);
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        // button() gives null for a button the box was not made with, so this list has to match
        // the flags passed to the constructor above.
        QPushButton *b = box->button(which);
        b->setMinimumWidth(80);
        b->setIcon(QIcon(which == QDialogButtonBox::Ok ? QStringLiteral(":/Pic/res/BtnOK.png")
                                                       : QStringLiteral(":/Pic/res/BtnCancel.png")));
    }
    return box;
}

// The spin box clamps whatever it is given to 1 to 10, so setting 0 shows x1. The x is only a
// prefix on display; value() returns the bare number, which is what goes into the table.
QSpinBox *Magnification(QWidget *parent, const char *name)
{
    auto *s = EvNamed(new QSpinBox(parent), name);
    s->setRange(1, 10);
    s->setPrefix(QStringLiteral("x"));
    return s;
}

} // namespace

// Derives all paths from the chosen page, which is moved into a folder of its own name.
// C:/Temp/EV.html gives the folder C:/Temp/EV/, the page C:/Temp/EV/EV.html and the detail folder
// C:/Temp/EV/Detail/. Folder paths end with a slash, and the joins below rely on that.
void EVReportFileName(HtmlReportPaths &paths, const QString &pagePath)
{
    QString path = pagePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = path.split(QLatin1Char('/'));
    // split returns at least one part even for an empty text, so there is a last part to take.
    QString file = parts.takeLast();
    // A name without the page suffix still gets a folder and a page of its own.
    static const QRegularExpression suffix(QStringLiteral("\\.html"), QRegularExpression::CaseInsensitiveOption);
    if (!file.contains(suffix))
        file += QStringLiteral(".html");
    QString folderName = file;
    // The suffix itself becomes the closing slash, in any case: Run.HTML gives Run/. This works
    // because the lines above made sure that the name contains a suffix.
    folderName.replace(suffix, QStringLiteral("/"));
    // A bare file name leaves no parts, and the paths stay relative. For /EV.html one empty part
    // is left, and joining it with the slash gives the root again.
    const QString dir = parts.isEmpty() ? QString() : parts.join(QLatin1Char('/')) + QLatin1Char('/');
    paths.strReportFolder = dir + folderName;
    paths.strPagePath = paths.strReportFolder + file;
    paths.strPageFileName = file;
    paths.strFolderName = folderName;
    paths.strDetailFolder = paths.strReportFolder + QStringLiteral("Detail/");
}

bool MakeFolderPath(const QString &path)
{
    return CreateFolderPath(path);
}

// Title and user text are taken from the setting, whereas the folders, page type and logo come
// from the paths; the title and text fields of the paths are not read here. Nothing is returned
// until the last step, whose result tells whether the page was written.
bool WriteEVHtmlReport(EVHtmlSetting setting, HtmlReportPaths paths)
{
    EVHtmlReportWriter writer(setting.strTitle, paths.strReportFolder, paths.strPagePath, false,
                              paths.iPageType != 0, paths.fUserLogo, paths.strUserLogoPath);
    writer.addTestConfig(setting.strInstrumentLine);
    if (!setting.strUserText.isEmpty())
        writer.addUserInputInfo(setting.strUserText);
    writer.buildSummary(setting.strOverviewHeader, setting.strOverviewRows, true, 1);
    // The verdicts set the number of sections. Items and names may be shorter lists: value(i)
    // gives a default entry past their end, where an index operator would not be allowed.
    for (int i = 0; i < setting.verdicts.size(); ++i) {
        const EVReportItem item = setting.items.value(i);
        writer.addParameterSection(i, setting.verdicts[i], item.iMinRow, item.iMaxRow, item.iMinTestIndex,
                                   item.iMaxTestIndex, item.strValueRanges, item.strOccurrenceCounts,
                                   item.strDescription, item.values, item.headers, setting.names.value(i),
                                   item.minPicture, item.maxPicture, item.histogramPicture);
    }
    return writer.writeOverviewPage();
}

// ---- Advanced options ----------------------------------------------------------------------

JxEVHtmlReport_Adv::JxEVHtmlReport_Adv(QAbstractItemModel *overview, QList<EVReportItemOption> options,
                                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JxEVHtmlReport_Adv"));
    setWindowTitle(tr("Advance Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial")));
    resize(588, 324);
    // Without an overview there are zero rows, so the loops below never touch the null pointer.
    const int rows = overview ? overview->rowCount() : 0;
    // This model lasts only until the constructor returns. It just carries the rows into the
    // table, and all later code works on the table's own model.
    QStandardItemModel model(rows, 4);
    model.setHorizontalHeaderLabels({tr("Name"), tr("User-Defined Name"), tr("Mag. Min"), tr("Mag. Max")});
    // An empty list gets one default entry per row, because OK writes back only into entries that
    // exist. A list handed in keeps its own length, even if that is not the number of rows.
    if (options.isEmpty())
        for (int r = 0; r < rows; ++r)
            m_options << EVReportItemOption();
    else
        m_options = options;
    for (int r = 0; r < rows; ++r) {
        // A row the handed-in list does not reach shows the default entry.
        const EVReportItemOption o = m_options.value(r);
        model.setData(model.index(r, 0), overview->index(r, 0).data(Qt::DisplayRole).toString());
        model.setData(model.index(r, 1), o.strUserName);
        model.setData(model.index(r, 2), QString::number(o.iMinMagnification));
        model.setData(model.index(r, 3), QString::number(o.iMaxMagnification));
    }

    auto *top = NamedLayout(new QVBoxLayout(this), "verticalLayout_5");
    auto *main = NamedLayout(new QHBoxLayout, "horizontalLayout");
    auto *scroll = EvNamed(new QScrollArea(this), "scrollArea");
    scroll->setWidgetResizable(true);
    auto *contents = EvNamed(new QWidget, "scrollAreaWidgetContents");
    auto *contentLayout = NamedLayout(new QVBoxLayout(contents), "verticalLayout");
    auto *tableRow = NamedLayout(new QHBoxLayout, "h_TableViewer");
    tableRow->setSpacing(0);
    contentLayout->addLayout(tableRow);
    // contents was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(contents);
    table = EvNamed(new JxRichTextTable(UserFont(2), true, 9, contents), "table");
    table->loadModel(&model, -1, false);
    tableRow->insertWidget(0, table);
    main->addWidget(scroll, 3);

    auto *group = EvNamed(new QGroupBox(tr("Settings"), this), "groupBox");
    auto *g = NamedLayout(new QVBoxLayout(group), "verticalLayout_6");
    lbSelectName = EvNamed(new QLabel(tr("Select:"), group), "lbSelectName");
    edDefinedName = EvNamed(new QLineEdit(group), "edDefinedName");
    // A longer name handed in is cut to 20 characters when its row is shown, and Apply would then
    // store the short form.
    edDefinedName->setMaxLength(20);
    spMin = Magnification(group, "spMin");
    spMax = Magnification(group, "spMax");
    btnApply = EvNamed(new QPushButton(tr("Apply"), group), "btnApply");
    g->addWidget(lbSelectName);
    g->addWidget(EvNamed(new QLabel(tr("User Defined Name:"), group), "label_3"));
    g->addWidget(edDefinedName);
    g->addWidget(EvNamed(new QLabel(tr("Magnification Minimum Image:"), group), "label"));
    g->addWidget(spMin);
    g->addWidget(EvNamed(new QLabel(tr("Magnification Maximum Image:"), group), "label_2"));
    g->addWidget(spMax);
    g->addStretch(1);
    g->addWidget(btnApply);
    main->addWidget(group, 1);
    top->addLayout(main);
    btnOKCancel = OkCancel(this, "btnOKCancel");
    top->addWidget(btnOKCancel);

    // These connections are made before the slots by name, and slots run in the order they were
    // connected. On OK, accept() therefore runs first and on_btnOKCancel_accepted copies the table
    // afterwards. The modal loop returns only once both are done, so the caller sees the updated
    // options.
    connect(btnOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Slots are bound by looking up child names, so this has to come after all the widgets exist
    // and have their names.
    QMetaObject::connectSlotsByName(this);
    // This slot's name does not follow the pattern of object and signal, so it has to be connected
    // by hand.
    connect(table, &QAbstractItemView::clicked, this, &JxEVHtmlReport_Adv::on_ReportClicked);
    const QModelIndex first = table->tableModel()->index(0, 0);
    // Fills the panel before the first click. In an empty table the index is invalid, and the call
    // just clears the fields.
    on_ReportClicked(first);
    if (first.isValid())
        table->setCurrentIndex(first);
    table->setColumnWidth(1, 180);
}

JxEVHtmlReport_Adv::~JxEVHtmlReport_Adv() = default;

// Loads the panel from the clicked row, whichever column was hit. Edits in the panel that were not
// applied are lost when another row is clicked, since the fields are overwritten.
void JxEVHtmlReport_Adv::on_ReportClicked(const QModelIndex &index)
{
    if (!index.isValid()) {
        lbSelectName->setText(QString());
        edDefinedName->clear();
        return;
    }
    QStandardItemModel *m = table->tableModel();
    const int r = index.row();
    lbSelectName->setText(m->index(r, 0).data().toString());
    edDefinedName->setText(m->index(r, 1).data().toString());
    // A cell that is no number reads as 0, which the spin box raises to 1.
    spMax->setValue(m->index(r, 3).data().toString().toInt());
    spMin->setValue(m->index(r, 2).data().toString().toInt());
}

// Writes only to the table. The options change later, when OK is pressed, so Cancel also drops
// what was applied. The current row decides here, which is why the constructor selects the first
// one.
void JxEVHtmlReport_Adv::on_btnApply_clicked()
{
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return;
    QStandardItemModel *m = table->tableModel();
    const int r = current.row();
    m->setData(m->index(r, 1), edDefinedName->text());
    m->setData(m->index(r, 2), QString::number(spMin->value()));
    m->setData(m->index(r, 3), QString::number(spMax->value()));
}

void JxEVHtmlReport_Adv::on_btnOKCancel_accepted()
{
    QStandardItemModel *m = table->tableModel();
    // Both lengths are checked because options and rows can differ in number; options beyond the
    // last row keep their values.
    for (int i = 0; i < m_options.size() && i < m->rowCount(); ++i) {
        m_options[i].strUserName = m->index(i, 1).data().toString();
        // The numbers handed to the dialog went into the cells as they were, so they are bounded
        // again here: 0 becomes 1 and 25 becomes 10.
        m_options[i].iMinMagnification = qBound(1, m->index(i, 2).data().toString().toInt(), 10);
        m_options[i].iMaxMagnification = qBound(1, m->index(i, 3).data().toString().toInt(), 10);
    }
    hide();
}

// The table is not copied, so the options stay as they were.
void JxEVHtmlReport_Adv::on_btnOKCancel_rejected()
{
    hide();
}

// ---- The report dialog ---------------------------------------------------------------------

JxEVHtmlReport::JxEVHtmlReport(QAbstractItemModel *overview, const QString &folder, QWidget *parent)
    : QDialog(parent)
    , m_overview(overview)
{
    setObjectName(QStringLiteral("JxEVHtmlReport"));
    setWindowTitle(tr("Save as Html"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial")));
    resize(572, 445);
    auto *top = NamedLayout(new QVBoxLayout(this), "verticalLayout");

    auto *pathBlock = NamedLayout(new QVBoxLayout, "verticalLayout_2");
    auto *pathRow = NamedLayout(new QHBoxLayout, "horizontalLayout");
    // This text only stands in until the default page path replaces it further down.
    lbPath = EvNamed(new QLabel(QStringLiteral("C:/Temp"), this), "lbPath");
    lbPath->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lbPath->setFrameShape(QFrame::StyledPanel);
    bnBrowse = EvNamed(new QPushButton(tr("Browse"), this), "bnBrowse");
    pathRow->addWidget(lbPath, 5);
    pathRow->addWidget(bnBrowse, 1);
    pathBlock->addLayout(pathRow);
    top->addLayout(pathBlock);

    auto *titleBlock = NamedLayout(new QVBoxLayout, "verticalLayout_4");
    auto *titleRow = NamedLayout(new QHBoxLayout, "horizontalLayout_4");
    lbReportTitle = EvNamed(new QLabel(tr("Report Title"), this), "lbReportTitle");
    edReportTitle = EvNamed(new QLineEdit(this), "edReportTitle");
    titleRow->addWidget(lbReportTitle);
    titleRow->addWidget(edReportTitle, 1);
    titleBlock->addLayout(titleRow);
    top->addLayout(titleBlock);

    auto *groupRow = NamedLayout(new QHBoxLayout, "horizontalLayout_9");
    gbSaveSettings = EvNamed(new QGroupBox(tr("Save Settings"), this), "gbSaveSettings");
    auto *settings = NamedLayout(new QVBoxLayout(gbSaveSettings), "verticalLayout_8");
    auto *typeRow = NamedLayout(new QHBoxLayout, "horizontalLayout_7");
    lbHtmlType = EvNamed(new QLabel(tr("Save Html as:"), gbSaveSettings), "lbHtmlType");
    cbHtmlType = EvNamed(new QComboBox(gbSaveSettings), "cbHtmlType");
    // The order of the entries matters: the index is stored as the page type, and
    // WriteEVHtmlReport treats every value but 0 as combined.
    cbHtmlType->addItems({tr("Uncombined"), tr("Combined")});
    typeRow->addWidget(lbHtmlType);
    typeRow->addWidget(cbHtmlType, 1);
    settings->addLayout(typeRow);
    auto *logoRow = NamedLayout(new QHBoxLayout, "horizontalLayout_3");
    ckUserLogo = EvNamed(new QCheckBox(tr("Set User Logo"), gbSaveSettings), "ckUserLogo");
    lbLogoPath = EvNamed(new QLabel(gbSaveSettings), "lbLogoPath");
    lbLogoPath->setFrameShape(QFrame::StyledPanel);
    btnLogoBrowse = EvNamed(new QPushButton(tr("Browse"), gbSaveSettings), "btnLogoBrowse");
    logoRow->addWidget(ckUserLogo);
    logoRow->addWidget(lbLogoPath, 1);
    logoRow->addWidget(btnLogoBrowse);
    settings->addLayout(logoRow);
    groupRow->addWidget(gbSaveSettings);
    top->addLayout(groupRow);

    auto *infoRow = NamedLayout(new QHBoxLayout, "horizontalLayout_2");
    gbUserInfo = EvNamed(new QGroupBox(tr("Additional User Info"), this), "gbUserInfo");
    gbUserInfo->setCheckable(true);
    auto *infoLayout = NamedLayout(new QVBoxLayout(gbUserInfo), "verticalLayout_3");
    UserText = EvNamed(new QTextEdit(gbUserInfo), "UserText");
    UserText->setFont(QFont(QStringLiteral("Courier New")));
    UserText->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    infoLayout->addWidget(UserText);
    infoRow->addWidget(gbUserInfo);
    top->addLayout(infoRow, 1);

    auto *bottom = NamedLayout(new QHBoxLayout, "horizontalLayout_5");
    btnAdvance = EvNamed(new QPushButton(tr("Advance"), this), "btnAdvance");
    bnOKCancel = OkCancel(this, "bnOKCancel");
    bottom->addWidget(btnAdvance);
    bottom->addStretch(1);
    bottom->addWidget(bnOKCancel);
    top->addLayout(bottom);

    edReportTitle->setText(tr("Electrical Validation Report"));
    QString page = PathInFolder(folder, QStringLiteral("EV_Report.html"));
    EVReportFileName(m_paths, page);
    // remove() changes page itself, so the paths have to be derived before this line, while the
    // suffix is still there. The label then shows the path without it.
    lbPath->setText(page.remove(QStringLiteral(".html")));
    gbUserInfo->setChecked(false);
    ckUserLogo->setChecked(false);
    // setChecked does not send the clicked signal, so the slot that follows the check box does not
    // run and both logo widgets have to be disabled here.
    btnLogoBrowse->setEnabled(false);
    lbLogoPath->setEnabled(false);
    ckModified = new QCheckBox(tr("Export Modified report (after Re-Analysis)"), this);
    ckModified->setFont(edReportTitle->font());
    // Stays disabled until setModifiedReportEnabled says that there is a modified report to
    // export.
    ckModified->setEnabled(false);
    top->insertWidget(0, ckModified);

    QMetaObject::connectSlotsByName(this);
    // Only rejected is connected directly. OK is bound by name to on_bnOKCancel_accepted, which
    // collects the fields and then closes the dialog itself; a direct connection to accept() would
    // close it before that.
    connect(bnOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

JxEVHtmlReport::~JxEVHtmlReport() = default;

// The tick is taken away along with the box, because OK reads only the tick: a disabled but ticked
// box would still ask for the modified report.
void JxEVHtmlReport::setModifiedReportEnabled(bool enabled)
{
    ckModified->setEnabled(enabled);
    if (!enabled)
        ckModified->setChecked(false);
}

void JxEVHtmlReport::on_bnBrowse_clicked()
{
    QString file = modalDialogs().saveFileName(this, tr("Save as Html Report"), lbPath->text(),
                                               tr("Html Files(*.html)"));
    // An empty name means that the choice was cancelled; the earlier paths and label stay.
    if (file.isEmpty())
        return;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    EVReportFileName(m_paths, file);
    // After browsing, the label shows the report folder, not the file that was picked, because the
    // page will lie inside that folder.
    lbPath->setText(m_paths.strReportFolder);
}

void JxEVHtmlReport::on_btnLogoBrowse_clicked()
{
    QString file = modalDialogs().openFileName(this, tr("Load User Image"), lbPath->text(),
                                               tr("JPEG File(*.jpg);;PNG File(*.png)"));
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // On cancel the earlier logo stays, both in the paths and in the label.
    if (file.isEmpty())
        return;
    m_paths.strUserLogoPath = file;
    lbLogoPath->setText(file);
}

// Unticking only disables the widgets. The chosen path is kept, so ticking the box again brings it
// back, and the flag stored on OK decides whether the logo is used.
void JxEVHtmlReport::on_ckUserLogo_clicked(bool checked)
{
    btnLogoBrowse->setEnabled(checked);
    lbLogoPath->setEnabled(checked);
}

// The dialog gets the options stored so far, an empty list the first time, which it fills with
// defaults. They are replaced only on acceptance, and a later opening starts from them.
void JxEVHtmlReport::on_btnAdvance_clicked()
{
    JxEVHtmlReport_Adv adv(m_overview, m_advanced, this);
    if (modalDialogs().execDialog(adv) == QDialog::Accepted)
        m_advanced = adv.settings();
}

void JxEVHtmlReport::on_bnOKCancel_accepted()
{
    // The text is stored even when its group is unticked; this flag is what tells whether it was
    // wanted.
    m_paths.fUserInfo = gbUserInfo->isChecked();
    m_paths.strUserText = UserText->toPlainText();
    m_paths.strTitle = edReportTitle->text();
    m_paths.iPageType = cbHtmlType->currentIndex();
    m_paths.strUserLogoPath = lbLogoPath->text();
    m_paths.fUserLogo = ckUserLogo->isChecked();
    m_paths.fExportModified = ckModified->isChecked();
    // Comes last, so the paths are complete by the time the modal call returns to whoever opened
    // the dialog.
    accept();
}
