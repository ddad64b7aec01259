/*
 * Runs a file job on a pool thread while a modal dialog shows how far it has come.
 * RunFileJobUnderWaitDialog keeps the progress record and the cancel flag on its own stack, lends
 * both to the dialog and the job, and returns only once the job has ended. The job writes the
 * progress atomics and the dialog's timer polls them; the Cancel button writes the flag and the
 * job reads it. The watcher's finished signal, delivered by the dialog's event loop, ends the
 * wait.
 */
#include "apps/scopeapp/files/jobs/JxSaveLoadWaitDlg.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

QFont waitDialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return font;
}

} // namespace

QString JxSaveLoadWaitDlg::sharedDialogStyleSheet()
{
    return QStringLiteral(
        "QDialog, QMainWindow, QTabWidget, QTabBar, QToolBar, QMenuBar, QWebView, QTreeWidget, QSplitter,"
        " QScrollArea, QScrollArea QWidget { background-color: rgb(217, 217, 217); }\n"
        "QTreeView, QListView, QTableView, QLineEdit, QTextBrowser, QPlainTextEdit, QDoubleSpinBox, QMenu"
        " { selection-color: black; selection-background-color: rgb(180, 180, 180);"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(201, 201, 201), stop:1 white);"
        " border: 1px solid grey; padding: 2px; border-radius: 3px; min-width: 14px; min-height: 14px; }\n"
        "QComboBox { selection-color: black; selection-background-color: rgb(180, 180, 180);"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(228, 228, 228), stop:1 white);"
        " border: 1px solid grey; padding: 2px; border-radius: 3px; min-width: 14px; min-height: 17px; }\n"
        "QPushButton, QToolButton { background-color: rgb(229, 229, 229); padding: 2px; border-radius: 3px; }\n"
        "QPushButton:hover, QToolButton:hover { background-color: rgb(193, 193, 193); }\n"
        "QPushButton:pressed, QPushButton:checked, QToolButton:pressed, QToolButton:checked"
        " { background-color: rgb(151, 151, 151); }\n"
        "QToolButton[flat=\"true\"] { border: none; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
        " stop:0 white, stop:1 rgb(228, 228, 228)); }\n");
}

// Both pointers are borrowed and must outlive the dialog. A null progress record is allowed and
// leaves the bar at 0.
JxSaveLoadWaitDlg::JxSaveLoadWaitDlg(const QString &fileName, bool saving, const _FILE_SAVE_PROGRESS *progress,
                                     FileJobCancel *cancel, QWidget *parent)
    : QDialog(parent), m_progress(progress), m_cancel(cancel)
{
    setupUi();
    // Title and system menu only: the dialog closes when the job ends, not before.
    setWindowFlags(Qt::WindowFlags(0x02003000));
    retranslateUi(fileName, saving);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &JxSaveLoadWaitDlg::onTimer);
    // Polling keeps the widgets on the GUI thread: the job only stores numbers, and five times a
    // second the dialog fetches them.
    m_timer->start(200);
    if (!m_cancel)
        bnCancel->hide();
    // Comes last because the size depends on the file name in the label and on whether the Cancel
    // button is hidden.
    adjustSize();
}

JxSaveLoadWaitDlg::~JxSaveLoadWaitDlg() = default;

void JxSaveLoadWaitDlg::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("JxSaveLoadWaitDlg"));
    resize(299, 98);
    QFont font(QStringLiteral("Arial"));
    setFont(font);
    setStyleSheet(sharedDialogStyleSheet());
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    lbFileProc = new QLabel(this);
    lbFileProc->setObjectName(QStringLiteral("lbFileProc"));
    lbFileProc->setFont(waitDialogFont());
    horizontalLayout_2->addWidget(lbFileProc);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setFont(waitDialogFont());
    pbProgress->setValue(0);
    verticalLayout->addWidget(pbProgress);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnCancel = new QPushButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    bnCancel->setMinimumWidth(80);
    bnCancel->setFont(waitDialogFont());
    bnCancel->setCursor(Qt::PointingHandCursor);
    bnCancel->setFocusPolicy(Qt::ClickFocus);
    bnCancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
    horizontalLayout->addWidget(bnCancel);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    // Connects on_bnCancel_clicked through the object name "bnCancel", so the button must exist
    // and be named by now; renaming either side silently breaks Cancel.
    QMetaObject::connectSlotsByName(this);
}

void JxSaveLoadWaitDlg::retranslateUi(const QString &fileName, bool saving)
{
    setWindowTitle(tr("Processing..."));
    bnCancel->setText(tr("Cancel"));
    lbFileProc->setText((saving ? tr("Saving") : tr("Loading")) + QLatin1Char(' ') + fileName +
                        QStringLiteral(" ..."));
}

void JxSaveLoadWaitDlg::onTimer()
{
    const int total = m_progress ? m_progress->iTotal.load() : 0;
    // The total is 0 until the job calls start(), and stays 0 for a job without items. Returning
    // here also keeps the division below from dividing by zero.
    if (total == 0) {
        pbProgress->setFormat(QStringLiteral("%p%"));
        pbProgress->setValue(0);
        return;
    }
    // The atomics are loaded one by one, not as a snapshot, so percent and count may stem from
    // slightly different moments; the next tick draws them afresh.
    const double percent = m_progress->dbPercent.load();
    const int done = m_progress->iDone.load();
    pbProgress->setFormat(QStringLiteral("%1% - %2 / %3").arg(percent).arg(done).arg(total));
    const double share = 100.0 / double(total);
    // The text gives the current item's percentage, the bar the whole job's. With 4 items, 1 done
    // and the second at 50, share is 25 and the bar gets int(12.5 + 25) = 37, under the text "50%
    // - 1 / 4".
    pbProgress->setValue(int(percent / 100.0 * share + double(done) * share));
}

void JxSaveLoadWaitDlg::on_bnCancel_clicked()
{
    // Only raises the flag. The dialog stays open until the job notices it and returns, or runs to
    // its normal end.
    if (m_cancel)
        *m_cancel = true;
}

bool RunFileJobUnderWaitDialog(const QString &fileName, bool saving, const FileJob &job, bool *cancelled)
{
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    auto *dlg = new JxSaveLoadWaitDlg(fileName, saving, &progress, &cancel);
    dlg->setModal(true);
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    // Gives the dialog a chance to paint before the job starts.
    QCoreApplication::processEvents();
    QFutureWatcher<bool> watcher;
    bool finished = false;
    // Connected before setFuture so that even a job that ends at once is noticed. With dlg as
    // context the lambda runs on the GUI thread, which is why a plain bool is enough for finished.
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, dlg, [&finished, dlg] {
        finished = true;
        dlg->close();
    });
    // The lambda captures job, progress and cancel by reference; this holds only because the
    // function does not return before the job has ended.
    watcher.setFuture(QtConcurrent::run([&job, &progress, &cancel] { return job(progress, cancel); }));
    // A close from the window system before the end is not the end: the loop runs again.
    while (!finished)
        dlg->exec();
    watcher.waitForFinished();
    delete dlg;
    // Reports the flag, not the outcome: a job that completed although Cancel was pressed gives a
    // true result and *cancelled true as well.
    if (cancelled)
        *cancelled = cancel.load();
    return watcher.result();
}
