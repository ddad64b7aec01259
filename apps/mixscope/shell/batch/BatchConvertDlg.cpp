/*
 * Lets the user collect capture files, choose how their decode reports are saved, and run the
 * conversion in a worker thread. The form is copied into a settings value when a run starts, so
 * the worker needs no widget; it shares only the stop flag, which the dialog must keep alive until
 * the worker ends. Progress is polled by a timer and comes back, like the errors, through queued
 * signals. While m_pWorker is set the dialog can't be closed or start another run; the end of the
 * thread clears it, frees the form and shows one summary box.
 */
#include "apps/mixscope/shell/batch/BatchConvertDlg.h"

#include "apps/mixscope/shell/batch/BatchConvertThread.h"
#include "apps/mixscope/services/project/RecentFileList.h"
#include "core/app/SingleApplication.h"
#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Progress is asked for five times a second.
constexpr int kProgressMs = 200;
constexpr int kIndent = 40;
constexpr int kButtonMinWidth = 80;
// Names under which the recent entries are stored; loading and saving have to use the same ones.
const char *const kRecentOutputDir = "BatchOutputDir";
const char *const kRecentTemplate = "BatchTemplateFile";

QIcon Icon(const char *name)
{
    return QIcon(QLatin1String(name));
}

// A row of widgets indented by indent pixels.
QHBoxLayout *IndentedRow(int indent)
{
    auto *row = new QHBoxLayout;
    if (indent)
        row->addSpacing(indent);
    return row;
}

} // namespace

// Builds the form first, since the connections and defaults below need its widgets, then puts the
// dialog into its idle state.
BatchConvertDlg::BatchConvertDlg(QWidget *parent) : QDialog(parent)
{
    buildForm();
    m_fStop = false;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_strFileFilter = QStringLiteral("%1 files (*%2 | *.LAW)").arg(QStringLiteral("ZUV"), QStringLiteral(".MSW"));
    // The bar counts hundredths of a percent, so 100 % is 10000; on_UpdateProgress scales by 100
    // to match.
    pbProgress->setRange(0, 10000);
    // The timer has no parent, so the destructor deletes it.
    m_pTimer = new QTimer;
    m_pSeparatorMenu = new QMenu(this);
    // The number stored with each action is what on_AddFileSepActionClicked switches on, so the
    // wording can change freely.
    m_pSeparatorMenu->addAction(QStringLiteral("Add New Line (\\n)"))->setData(0);
    m_pSeparatorMenu->addAction(QStringLiteral("Add File Name (%FileName%)"))->setData(1);
    bnAddSepSyntax->setMenu(m_pSeparatorMenu);
    bnAddSepSyntax->setPopupMode(QToolButton::InstantPopup);
    // Demo mode is on for as long as the dialog exists, so the run-time binding, which asks this
    // same flag, is told to do without hardware. The old value has to be read before it is
    // overwritten, because the destructor puts it back.
    m_fSavedDemoMode = SingleApplication::isDemoMode();
    SingleApplication::setDemoMode(true);

    connect(m_pTimer, &QTimer::timeout, this, &BatchConvertDlg::onProgressTimer);
    connect(raUseOwnSetting, &QRadioButton::clicked, this, &BatchConvertDlg::onUpdateUI);
    connect(raUseTemplate, &QRadioButton::clicked, this, &BatchConvertDlg::onUpdateUI);
    connect(ckOneFile, &QCheckBox::clicked, this, &BatchConvertDlg::onUpdateUI);
    connect(m_pSeparatorMenu, &QMenu::triggered, this, &BatchConvertDlg::on_AddFileSepActionClicked);
    // The slots have the names Qt's connection by name looks for, but they are connected by hand.
    // Adding connectSlotsByName would connect the button slots a second time, and one click would
    // then act twice.
    connect(bnSelDir, &QPushButton::clicked, this, &BatchConvertDlg::on_bnSelDir_clicked);
    connect(bnSelFile, &QPushButton::clicked, this, &BatchConvertDlg::on_bnSelFile_clicked);
    connect(bnRemoveSel, &QPushButton::clicked, this, &BatchConvertDlg::on_bnRemoveSel_clicked);
    connect(bnMoveUp, &QPushButton::clicked, this, &BatchConvertDlg::on_bnMoveUp_clicked);
    connect(bnMoveDown, &QPushButton::clicked, this, &BatchConvertDlg::on_bnMoveDown_clicked);
    connect(bnSelOutputDir, &QToolButton::clicked, this, &BatchConvertDlg::on_bnSelOutputDir_clicked);
    connect(bnSelTemplateFile, &QToolButton::clicked, this, &BatchConvertDlg::on_bnSelTemplateFile_clicked);
    connect(bnOK, &QPushButton::clicked, this, &BatchConvertDlg::on_bnOK_clicked);
    connect(bnStop, &QPushButton::clicked, this, &BatchConvertDlg::on_bnStop_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &BatchConvertDlg::on_bnCancel_clicked);
    connect(listFile, &QListWidget::currentRowChanged, this, &BatchConvertDlg::on_listFile_currentRowChanged);

    raFileExtCsv->setChecked(true);
    raUseOwnSetting->setChecked(true);
    ckOneFile->setChecked(false);
    edFileSeperator->setText(QStringLiteral("//========%FileName%"));
    ckSaveTimeCol->setChecked(true);
    ckSaveHeader->setChecked(true);
    bnStop->hide();
    // setChecked does not emit clicked, so the defaults above have not reached onUpdateUI and the
    // enabled states are set here.
    onUpdateUI();
    // The first entry added to an empty combo box becomes its current text, so the form opens with
    // a remembered folder and template if there are any.
    loadRecentLists();
}

BatchConvertDlg::~BatchConvertDlg()
{
    // Closing is refused while a worker runs; should the dialog still go first, the worker is
    // stopped and awaited, since it reads the stop flag to its end. Its window loads are served
    // by this thread meanwhile.
    if (m_pWorker) {
        m_fStop = true;
        // The pointer is tested again in each round, because the events handled here may include
        // the finished signal, whose slot clears it.
        while (m_pWorker && m_pWorker->isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // The mode goes back only after the wait, so it does not change under a running worker.
    SingleApplication::setDemoMode(m_fSavedDemoMode);
    delete m_pTimer;
}

// Creates the widgets and their layout only; no slot is connected yet, so nothing reacts while the
// form is half built.
void BatchConvertDlg::buildForm()
{
    // QT_TRANSLATE_NOOP only marks a text for the translation tools; the lookup happens here at
    // run time. Both have to name the same context, or the text stays untranslated.
    auto translated = [](const char *text) { return QCoreApplication::translate("BatchConvertDlg", text); };
    setObjectName(QStringLiteral("BatchConvertDlg"));
    setWindowTitle(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Batch Report Save Dialog")));
    setWindowIcon(Icon(":/icon/res/RQT/BatchRptSave.png"));
    resize(570, 657);
    auto *top = new QVBoxLayout(this);

    // The pointer is taken by reference, so the helper fills the member itself. The new button
    // belongs to the dialog.
    auto button = [this](QPushButton *&b, const char *name, const QString &text, const char *icon) {
        b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(Icon(icon));
    };
    auto toolButton = [this](QToolButton *&b, const char *name, const QIcon &icon) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(icon);
    };

    auto *files = new QHBoxLayout;
    listFile = new QListWidget(this);
    listFile->setObjectName(QStringLiteral("listFile"));
    listFile->setSelectionMode(QAbstractItemView::SingleSelection);
    listFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listFile->setDropIndicatorShown(false);
    files->addWidget(listFile);
    auto *fileButtons = new QVBoxLayout;
    button(bnSelDir, "bnSelDir", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Select Directory")), ":/icon/res/FileBrowse32.png");
    button(bnSelFile, "bnSelFile", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Select File(s)")), ":/icon/res/WZK_Open.png");
    button(bnRemoveSel, "bnRemoveSel", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Remove Selected")), ":/icon/res/WZK_BTN_CANCEL.png");
    button(bnMoveUp, "bnMoveUp", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Move Up")), ":/icon/res/WZK_TOOLBAR_MIN.png");
    button(bnMoveDown, "bnMoveDown", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Move Down")), ":/icon/res/WZK_TOOLBAR_MAX.png");
    fileButtons->addWidget(bnSelDir);
    fileButtons->addWidget(bnSelFile);
    fileButtons->addWidget(bnRemoveSel);
    fileButtons->addStretch();
    fileButtons->addWidget(bnMoveUp);
    fileButtons->addWidget(bnMoveDown);
    files->addLayout(fileButtons);
    // Only this row has a stretch factor, so the file list takes the additional height when the
    // dialog grows.
    top->addLayout(files, 1);

    label = new QLabel(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Report Output Directory")), this);
    label->setObjectName(QStringLiteral("label"));
    top->addWidget(label);
    auto *output = new QHBoxLayout;
    cbOutputDir = new QComboBox(this);
    cbOutputDir->setObjectName(QStringLiteral("cbOutputDir"));
    cbOutputDir->setEditable(true);
    cbOutputDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The icon is borrowed from bnSelDir, which therefore has to be created earlier.
    toolButton(bnSelOutputDir, "bnSelOutputDir", bnSelDir->icon());
    output->addWidget(cbOutputDir);
    output->addWidget(bnSelOutputDir);
    top->addLayout(output);

    gbOption = new QGroupBox(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Report Save Options")), this);
    gbOption->setObjectName(QStringLiteral("gbOption"));
    auto *options = new QVBoxLayout(gbOption);
    // Radio buttons exclude each other among those with the same parent. The extension pair and
    // the settings pair each get a widget of their own; directly in the group box, choosing .TXT
    // would clear the choice of settings.
    auto *extRow = new QWidget(gbOption);
    auto *ext = new QHBoxLayout(extRow);
    ext->setContentsMargins(0, 0, 0, 0);
    label_3 = new QLabel(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "File Ext.:")), extRow);
    label_3->setObjectName(QStringLiteral("label_3"));
    raFileExtCsv = new QRadioButton(QStringLiteral(".CSV"), extRow);
    raFileExtCsv->setObjectName(QStringLiteral("raFileExtCsv"));
    raFileExtTxt = new QRadioButton(QStringLiteral(".TXT"), extRow);
    raFileExtTxt->setObjectName(QStringLiteral("raFileExtTxt"));
    ext->addWidget(label_3);
    ext->addWidget(raFileExtCsv);
    ext->addWidget(raFileExtTxt);
    ext->addStretch();
    options->addWidget(extRow);

    auto *settingRows = new QWidget(gbOption);
    auto *setting = new QVBoxLayout(settingRows);
    setting->setContentsMargins(0, 0, 0, 0);
    raUseOwnSetting = new QRadioButton(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Save decode report using file native decode settings")), settingRows);
    raUseOwnSetting->setObjectName(QStringLiteral("raUseOwnSetting"));
    raUseTemplate = new QRadioButton(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Save decode report using template file decode settings")), settingRows);
    raUseTemplate->setObjectName(QStringLiteral("raUseTemplate"));
    setting->addWidget(raUseOwnSetting);
    setting->addWidget(raUseTemplate);
    QHBoxLayout *templateRow = IndentedRow(kIndent);
    cbTemplateFile = new QComboBox(settingRows);
    cbTemplateFile->setObjectName(QStringLiteral("cbTemplateFile"));
    cbTemplateFile->setEditable(true);
    cbTemplateFile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolButton(bnSelTemplateFile, "bnSelTemplateFile", bnSelFile->icon());
    // The helper makes the button a child of the dialog. Under settingRows it is disabled along
    // with the group box and is not among the direct children that setRunning walks through.
    bnSelTemplateFile->setParent(settingRows);
    templateRow->addWidget(cbTemplateFile);
    templateRow->addWidget(bnSelTemplateFile);
    setting->addLayout(templateRow);
    options->addWidget(settingRows);

    ckOneFile = new QCheckBox(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Save all reports in 1 file")), gbOption);
    ckOneFile->setObjectName(QStringLiteral("ckOneFile"));
    options->addWidget(ckOneFile);
    QHBoxLayout *separatorRow = IndentedRow(kIndent);
    lbFileSeparate = new QLabel(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "File Separate by")), gbOption);
    lbFileSeparate->setObjectName(QStringLiteral("lbFileSeparate"));
    edFileSeperator = new QLineEdit(gbOption);
    edFileSeperator->setObjectName(QStringLiteral("edFileSeperator"));
    toolButton(bnAddSepSyntax, "bnAddSepSyntax", Icon(":/icon/res/AddCross.png"));
    bnAddSepSyntax->setParent(gbOption);
    separatorRow->addWidget(lbFileSeparate);
    separatorRow->addWidget(edFileSeperator);
    separatorRow->addWidget(bnAddSepSyntax);
    options->addLayout(separatorRow);
    ckSaveTimeCol = new QCheckBox(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Save Timestamp Information")), gbOption);
    ckSaveTimeCol->setObjectName(QStringLiteral("ckSaveTimeCol"));
    ckSaveHeader = new QCheckBox(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Save Header Information")), gbOption);
    ckSaveHeader->setObjectName(QStringLiteral("ckSaveHeader"));
    options->addWidget(ckSaveTimeCol);
    options->addWidget(ckSaveHeader);
    top->addWidget(gbOption);

    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(true);
    pbProgress->setValue(0);
    top->addWidget(pbProgress);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    button(bnOK, "bnOK", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Start Convert")), ":/icon/res/WZK_BTN_OK.png");
    button(bnStop, "bnStop", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Stop")), nullptr);
    // No icon name was given to the helper; Stop shows the icon of Remove Selected, which exists
    // by now.
    bnStop->setIcon(bnRemoveSel->icon());
    button(bnCancel, "bnCancel", translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Close")), ":/icon/res/WZK_BTN_DEFAULT.png");
    for (QPushButton *b : {bnOK, bnStop, bnCancel}) {
        b->setMinimumWidth(kButtonMinWidth);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text
        // field could then press one of these.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
}

// Works out the enabled states afresh from the check boxes and the list, so it can be called at
// any time and as often as needed. Changes made by code have to call it themselves, since the
// clicked signals come only from the user.
void BatchConvertDlg::onUpdateUI()
{
    const bool oneFile = ckOneFile->isChecked();
    edFileSeperator->setEnabled(oneFile);
    bnAddSepSyntax->setEnabled(oneFile);
    lbFileSeparate->setEnabled(oneFile);
    const bool useTemplate = raUseTemplate->isChecked();
    cbTemplateFile->setEnabled(useTemplate);
    bnSelTemplateFile->setEnabled(useTemplate);
    const int rows = listFile->count();
    const int current = listFile->currentRow();
    // With three rows and the last one current (2), Move Up is enabled and Move Down is not, as 2
    // < 2 fails. A single current row can move neither way.
    bnMoveUp->setEnabled(rows > 0 && current > 0);
    bnMoveDown->setEnabled(rows > 0 && current < rows - 1);
}

void BatchConvertDlg::appendFile(const QString &path)
{
    // Constructing the item with the list as parent also appends it, and the list owns it from
    // then on. The same path may be added twice; nothing filters duplicates.
    auto *item = new QListWidgetItem(path, listFile);
    item->setToolTip(path);
}

void BatchConvertDlg::on_bnSelDir_clicked()
{
    QString folder = modalDialogs().existingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly);
    // A cancelled choice adds nothing (an empty path would name the current folder).
    if (folder.isEmpty())
        return;
    // Only files directly in the folder are taken. QDir matches the patterns without regard to
    // case unless asked otherwise, so .msw and .LAW are found too, and the names come sorted the
    // same way.
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.MSW"), QStringLiteral("*.law")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    // entryList gives bare names, so the folder needs its slash before they are joined: /data/run
    // and x.MSW give /data/run/x.MSW. A root folder already ends in one.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    for (const QString &name : names)
        appendFile(folder + name);
    // The folder is offered for the output only while that field is empty; a typed or remembered
    // folder is kept.
    if (cbOutputDir->currentText().isEmpty())
        cbOutputDir->setEditText(folder);
    onUpdateUI();
}

void BatchConvertDlg::on_bnSelFile_clicked()
{
    const QStringList chosen = modalDialogs().openFileNames(
        this, QCoreApplication::translate("BatchConvertDlg", "Open File"), QStringLiteral("."), m_strFileFilter);
    // An empty choice runs the loop zero times and leaves the list as it was.
    for (const QString &path : chosen)
        appendFile(path);
    onUpdateUI();
}

void BatchConvertDlg::on_bnRemoveSel_clicked()
{
    const int row = listFile->currentRow();
    if (row < 0)
        return;
    // takeItem removes the item from the list and hands its ownership to the caller, so it has to
    // be deleted here.
    delete listFile->takeItem(row);
    onUpdateUI();
}

void BatchConvertDlg::on_bnMoveUp_clicked()
{
    const int row = listFile->currentRow();
    // This covers both the top row (0) and no current row (-1).
    if (row < 1)
        return;
    // The item itself is moved, so its tool tip goes along. For A B C with row 2 current, taking C
    // leaves A B, and inserting at 1 gives A C B.
    QListWidgetItem *item = listFile->takeItem(row);
    listFile->insertItem(row - 1, item);
    // Taking the item out moved the current row to a neighbour. Setting it again keeps the moved
    // file current, so repeated clicks carry the same file on.
    listFile->setCurrentRow(row - 1);
    listFile->setFocus();
    onUpdateUI();
}

void BatchConvertDlg::on_bnMoveDown_clicked()
{
    const int row = listFile->currentRow();
    // Stops when there is no current row and when it is already the last, as there is nothing
    // below to change places with.
    if (row < 0 || row >= listFile->count() - 1)
        return;
    QListWidgetItem *item = listFile->takeItem(row);
    // The index counts in the list without the item: for A B C with row 0 current, B C remains and
    // inserting at 1 gives B A C. For the last but one row the index equals the count, which
    // appends.
    listFile->insertItem(row + 1, item);
    listFile->setCurrentRow(row + 1);
    listFile->setFocus();
    onUpdateUI();
}

void BatchConvertDlg::on_bnSelOutputDir_clicked()
{
    cbOutputDir->setEditText(modalDialogs().existingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly));
}

void BatchConvertDlg::on_bnSelTemplateFile_clicked()
{
    cbTemplateFile->setEditText(modalDialogs().openFileName(
        this, QCoreApplication::translate("BatchConvertDlg", "Open Template File"), QStringLiteral("."),
        m_strFileFilter));
    onUpdateUI();
}

void BatchConvertDlg::on_AddFileSepActionClicked(QAction *pAction)
{
    if (!pAction)
        return;
    // The chosen piece is added at the end of the text, not at the cursor. Case 0 adds the two
    // characters backslash and n, not a line break; case 1 adds the same placeholder the default
    // text uses.
    switch (pAction->data().toInt()) {
    case 0: edFileSeperator->setText(edFileSeperator->text() + QStringLiteral("\\n")); break;
    case 1: edFileSeperator->setText(edFileSeperator->text() + QStringLiteral("%FileName%")); break;
    default: break;
    }
}

// Copies the form into a value in the dialog's thread, so later changes to widgets do not reach a
// running conversion. The files keep the order of the list, which is what the move buttons are
// for.
BatchConvertSettings BatchConvertDlg::Request() const
{
    BatchConvertSettings r;
    for (int i = 0; i < listFile->count(); ++i)
        r.fileList << listFile->item(i)->text();
    r.csv = raFileExtCsv->isChecked();
    r.oneFile = ckOneFile->isChecked();
    r.timeColumn = ckSaveTimeCol->isChecked();
    r.useTemplate = raUseTemplate->isChecked();
    r.outputFolder = cbOutputDir->currentText();
    // A file name can be appended directly to the folder: /out becomes /out/, and /out/ stays as
    // it is.
    if (!r.outputFolder.endsWith(QLatin1Char('/')))
        r.outputFolder += QLatin1Char('/');
    r.separator = edFileSeperator->text();
    r.templateFile = cbTemplateFile->currentText();
    r.header = ckSaveHeader->isChecked();
    return r;
}

void BatchConvertDlg::on_bnOK_clicked()
{
    // One worker at a time; the stop flag, the error log and the progress bar are shared by all
    // runs.
    if (m_pWorker)
        return;
    // The flag may still be set from a stopped run, and has to be lowered before the new worker
    // gets its address.
    m_fStop = false;
    saveRecentLists();
    // The log gathers one run only; on_BatchFinished takes a text in it as a sign of failure.
    m_strErrorLog.clear();
    setRunning(true);
    auto *worker = new BatchConvertThread(Request(), &m_fStop);
    m_pWorker = worker;
    // finished is emitted from the worker's own thread while its receivers live in this one, so
    // the three slots run later from this thread's event loop, in the order connected. The worker
    // deletes itself; the dialog only drops its pointer.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, &BatchConvertDlg::on_BatchFinished);
    connect(worker, &QThread::finished, m_pTimer, &QTimer::stop);
    // Queued connections make each slot run from its receiver's event loop and not inside the
    // emit, so neither side waits for the other.
    connect(worker, &BatchConvertThread::sig_UpdateProgress, this, &BatchConvertDlg::on_UpdateProgress,
            Qt::QueuedConnection);
    connect(worker, &BatchConvertThread::sig_Error, this, &BatchConvertDlg::on_Error, Qt::QueuedConnection);
    connect(this, &BatchConvertDlg::sig_RequestProgressUpdate, worker, &BatchConvertThread::onRequestProgressUpdate,
            Qt::QueuedConnection);
    worker->start(QThread::InheritPriority);
    m_pTimer->start(kProgressMs);
}

void BatchConvertDlg::on_bnStop_clicked()
{
    // Only raises the flag. The form stays busy until the worker has noticed it and finished, and
    // on_BatchFinished then reports the stop.
    m_fStop = true;
}

void BatchConvertDlg::on_bnCancel_clicked()
{
    reject();
}

// Escape and the Close button both end here. The call is dropped while a worker runs, as the
// thread still uses the dialog's stop flag.
void BatchConvertDlg::reject()
{
    if (m_pWorker)
        return;
    QDialog::reject();
}

void BatchConvertDlg::closeEvent(QCloseEvent *event)
{
    // The window's own close button arrives as this event; ignoring it keeps the window open
    // during a run.
    if (m_pWorker) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void BatchConvertDlg::setRunning(bool busy)
{
    // Only direct children are switched, because nested widgets follow their parent: disabling the
    // group box covers all the options, and their own states survive it. Start and Stop change
    // places by visibility instead, the progress bar stays live, and child windows such as the
    // separator menu are left alone.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == bnOK || child == pbProgress || child == bnStop || child->isWindow())
            continue;
        child->setEnabled(!busy);
    }
    bnOK->setVisible(!busy);
    bnStop->setVisible(busy);
    // The loop has just enabled both move buttons whatever the list holds, so their states have to
    // be worked out again.
    if (!busy)
        onUpdateUI();
}

void BatchConvertDlg::onProgressTimer()
{
    // Passes the tick on to the worker through a queued connection; the answer comes back in
    // on_UpdateProgress.
    emit sig_RequestProgressUpdate();
}

void BatchConvertDlg::on_UpdateProgress(int iFileIdx, int iStep, int iDecodeIdx, int iChCount, double dbProgress)
{
    auto translated = [](const char *text) { return QCoreApplication::translate("BatchConvertDlg", text); };
    QString text = translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "File"))
                   + QStringLiteral(" %1/%2 -").arg(iFileIdx).arg(listFile->count());
    const QString percent = QString::number(dbProgress, 'f', 2);
    const QString labels = QStringLiteral(" (%1/%2)...%3%").arg(iDecodeIdx).arg(iChCount).arg(percent);
    switch (iStep) {
    // Loading shows no decoder count, only the percentage.
    case 0:
        text += translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Loading File")) + QStringLiteral("...%1%").arg(percent);
        break;
    case 1: text += translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Processing Decode")) + labels; break;
    case 2: text += translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Saving Decode Report")) + labels; break;
    case 3: text += translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Finished")) + QLatin1Char('!'); break;
    default: break;
    }
    pbProgress->setFormat(text);
    // The conversion cuts off where the text rounds: 12.349 shows as 12.35% with the bar at 1234.
    pbProgress->setValue(int(dbProgress * 100));
}

void BatchConvertDlg::on_Error(int iErrorCode, QString strFile)
{
    // Errors are gathered as lines and shown together at the end, so one bad file does not put up
    // a box in the middle of a run. A code not listed here adds nothing.
    switch (iErrorCode) {
    case BatchConvertThread::kErrorNoDecoders: m_strErrorLog += QStringLiteral("Internal Error\n"); break;
    case BatchConvertThread::kErrorTemplate: m_strErrorLog += QStringLiteral("Template File Open Error, ") + strFile + '\n'; break;
    case BatchConvertThread::kErrorFileOpen: m_strErrorLog += QStringLiteral("File Open Error, ") + strFile + '\n'; break;
    case BatchConvertThread::kErrorDecode: m_strErrorLog += QStringLiteral("Decode Error, ") + strFile + '\n'; break;
    default: break;
    }
}

void BatchConvertDlg::on_BatchFinished()
{
    // The pointer is cleared before the box opens, so the dialog counts as idle from here on and
    // can be closed or started again afterwards.
    m_pWorker.clear();
    setRunning(false);
    auto translated = [](const char *text) { return QCoreApplication::translate("BatchConvertDlg", text); };
    QMessageBox box(this);
    QPushButton *ok = box.addButton(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "OK")), QMessageBox::AcceptRole);
    ok->setIcon(Icon(":/icon/res/WZK_BTN_OK.png"));
    box.setFont(QFont(QStringLiteral("Arial"), 9));
    // Errors take precedence: a run that was stopped after an error shows the log and not the stop
    // message.
    if (!m_strErrorLog.isEmpty()) {
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Error While Saving Reports...")));
        box.setText(m_strErrorLog);
    } else {
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Finish")));
        box.setText(m_fStop ? translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Conversion Stopped!!")) : translated(QT_TRANSLATE_NOOP("BatchConvertDlg", "Conversion Finished!!")));
    }
    modalDialogs().execMessageBox(box);
}

void BatchConvertDlg::loadRecentLists()
{
    QStringList list;
    LoadRecentFileList(QLatin1String(kRecentOutputDir), list);
    cbOutputDir->addItems(list);
    // The list is used twice; emptying it keeps output folders out of the template box.
    list.clear();
    LoadRecentFileList(QLatin1String(kRecentTemplate), list);
    cbTemplateFile->addItems(list);
}

// Called when a run starts, so a folder or template is remembered only once it has been used. The
// template is stored even if the files' own settings are chosen. The drop-down lists are filled in
// the constructor, so new entries appear in them the next time the dialog is created.
void BatchConvertDlg::saveRecentLists()
{
    if (!cbOutputDir->currentText().isEmpty())
        SaveRecentFileList(QLatin1String(kRecentOutputDir), cbOutputDir->currentText());
    if (!cbTemplateFile->currentText().isEmpty())
        SaveRecentFileList(QLatin1String(kRecentTemplate), cbTemplateFile->currentText());
}

// Also fires while a handler is taking an item out, when the list is one short; the move and
// remove handlers therefore call onUpdateUI again once they are done.
void BatchConvertDlg::on_listFile_currentRowChanged(int)
{
    onUpdateUI();
}
