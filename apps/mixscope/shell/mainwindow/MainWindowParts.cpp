#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"

#include "apps/mixscope/shell/dialogs/JxAbout.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/stacking/cMultiDevDlg.h"
#include "core/seams/ModalDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

MainWindowParts::~MainWindowParts() = default;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("VKRMainWindow", text);
}

// The program's own parts. Until the protocol-analyser dialogs take their places the start-up
// text, busy and about dialogs are plain ones that say what is going on.
class ProgramParts final : public MainWindowParts
{
public:
    QDialog *createInitDialog(const QString &title) override
    {
        auto *dialog = new QDialog;
        dialog->setWindowTitle(title);
        dialog->setMinimumWidth(360);
        auto *layout = new QVBoxLayout(dialog);
        auto *text = new QLabel(dialog);
        text->setObjectName(QStringLiteral("startupText"));
        layout->addWidget(text);
        return dialog;
    }

    void showStartupText(QDialog *initDialog, const QString &text) override
    {
        if (auto *label = initDialog->findChild<QLabel *>(QStringLiteral("startupText")))
            label->setText(label->text().isEmpty() ? text : label->text() + QLatin1Char('\n') + text);
    }

    QDialog *createPrepareDialog(QWidget *parent, int step) override
    {
        auto *dialog = new QDialog(parent);
        dialog->setWindowTitle(tr("Processing"));
        auto *layout = new QVBoxLayout(dialog);
        layout->addWidget(new QLabel(step == 0 ? tr("Preparing the Logic Analyzer...")
                                               : tr("Preparing the Protocol Analyzer..."), dialog));
        auto *bar = new QProgressBar(dialog);
        bar->setRange(0, 10);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        return dialog;
    }

    void setPrepareProgress(QDialog *dialog, int value) override
    {
        if (auto *bar = dialog->findChild<QProgressBar *>())
            bar->setValue(value);
        QCoreApplication::processEvents();
    }

    void runBusyJob(VKRMainWindow *mainWindow, int kind, QMdiSubWindow *window, const QString &title) override
    {
        QDialog dialog(mainWindow);
        dialog.setWindowTitle(tr("Processing") + title);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(tr("Waiting..."), &dialog));
        QObject::connect(mainWindow, &VKRMainWindow::sig_ForceStop, &dialog, &QDialog::accept, Qt::QueuedConnection);
        QThread worker;
        QObject::connect(&worker, &QThread::started, mainWindow, [=] { mainWindow->runJob(kind, window); },
                         Qt::DirectConnection);
        worker.start();
        dialog.exec();
        worker.quit();
        worker.wait();
    }

    void runAbout(QWidget *parent) override
    {
        JxAbout about(parent);
        modalDialogs().execDialog(about);
    }

    cDeviceManager::DeviceChooser deviceChooser() override
    {
        return [](const PA_DEV_MODEL_INFO *records, int count, bool stackDetection, QList<int> *chosen) {
            cMultiDevDlg dialog(count, records, stackDetection);
            if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
                return false;
            *chosen = dialog.selectedDevices();
            return true;
        };
    }
};

MainWindowParts *g_parts = nullptr;

} // namespace

MainWindowParts &mainWindowParts()
{
    static ProgramParts own;
    return g_parts ? *g_parts : own;
}

void setMainWindowParts(MainWindowParts *parts)
{
    g_parts = parts;
}
