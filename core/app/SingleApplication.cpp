/*
 * Settles at construction whether this process is the primary instance or runs in demo mode. The
 * QApplication base is built first, then the ProcessLock for the key is tried; a refusal may show
 * the warning and sets the process-wide flag that the static accessors share.
 */
#include "core/app/SingleApplication.h"

#include "core/app/ProcessLock.h"
#include "core/seams/ModalDialogs.h"

#include <QMessageBox>

#include <atomic>

namespace {

std::atomic<bool> g_demoMode{false};

void warnDemoMode()
{
    const QString text = QCoreApplication::translate("SingleApplication", "Another") + QLatin1Char(' ')
                         + QStringLiteral("ZUV") + QLatin1Char(' ')
                         + QCoreApplication::translate(
                             "SingleApplication",
                             "process detected, this program will continue in DEMO mode to avoid device "
                             "ownership conflict!");
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("SingleApplication", "Warning"), text,
                    QMessageBox::Ok);
    modalDialogs().execMessageBox(box);
}

} // namespace

SingleApplication::SingleApplication(int &argc, char **argv)
    : SingleApplication(argc, argv, QString::fromLatin1(instanceKey()), true)
{
}

SingleApplication::SingleApplication(int &argc, char **argv, const QString &key, bool warnSecondary)
    : QApplication(argc, argv), m_instanceLock(std::make_unique<ProcessLock>(key))
{
    // A lock file that cannot be opened also gives false, so that case ends in demo mode too.
    if (m_instanceLock->tryLock())
        return;
    if (warnSecondary)
        warnDemoMode();
    // isPrimary() tests this pointer, so a refused lock object must not stay.
    m_instanceLock.reset();
    g_demoMode = true;
}

// Defined here because unique_ptr needs the complete ProcessLock to delete it.
SingleApplication::~SingleApplication() = default;

bool SingleApplication::isDemoMode()
{
    return g_demoMode;
}

void SingleApplication::setDemoMode(bool demo)
{
    g_demoMode = demo;
}

const char *SingleApplication::instanceKey()
{
    return "ZUV_SingleInstance";
}
