#pragma once
// The shell dialogs' tests: a document folder of their own (the folder fixture of the settings
// store), every seam scripted, and grabs of the dialogs when JX_DIALOG_GRABS names a folder.

#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedFileOperations.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class DialogTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        m_documents = useDocumentFolder();
    }

    QString documents() const { return m_documents; }

    // The folder that holds "EnvSettings.kzr", with its final "/".
    QString settingsFolder() const { return m_documents + QStringLiteral("/Mirel/ZUV/"); }

    // Shows the widget on the offscreen screen and, when asked for, saves its picture.
    static void showAndGrab(QWidget &widget, const QString &name)
    {
        widget.show();
        QCoreApplication::processEvents();
        const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
        if (!folder.isEmpty())
            widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Delivers queued events until done holds, for at most five seconds.
    static bool processUntil(const std::function<bool()> &done)
    {
        QElapsedTimer bound;
        bound.start();
        while (!done() && bound.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    ScriptedModalDialogs dialogs;
    ScriptedDesktop desktopSeam;
    ScriptedFileOperations files;

private:
    QString m_documents;
};
