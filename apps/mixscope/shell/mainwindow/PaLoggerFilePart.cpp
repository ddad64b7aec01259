/*
 * Registers two callbacks with PASubWindow, so that the protocol window can write and open its
 * logger files without knowing the project format. One builds the header bytes that go ahead of
 * the raw stream; the other opens a file in the main window and then closes the window that
 * captured it.
 */
#include "apps/mixscope/shell/mainwindow/PaLoggerFilePart.h"

#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/shell/project/ProjectWindowFile.h"
#include "common/stream/jXDataStream.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>

void RegisterPaLoggerFilePart()
{
    PASubWindow::SetLoggerPrefixWriter([](PASubWindow *window) {
        QByteArray head;
        jXDataStream stream(&head, QIODevice::WriteOnly);
        // Uncompressed: the raw device stream follows the window's settings in the same file.
        ProjectFile::writeHeader(stream, windowRecordOf(window, ProjectFile::kWindowProtocolAnalyser), false);
        stream.finish();
        return head;
    });
    PASubWindow::SetLoggerFileOpen([](PASubWindow *window, const QString &file) {
        auto *main = dynamic_cast<VKRMainWindow *>(window->MainWindow());
        if (!main)
            return false;
        // The file is opened at once, the old window closed later from the event loop. By then it
        // may be gone, in which case the QPointer is null and nothing is closed.
        main->onOpenFile(file);
        // The capture's own window goes once the caller has cleared its modified flag.
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QMetaObject::invokeMethod(
            main,
            [main, frame] {
                if (!frame)
                    return;
                main->activateSubWindow(frame);
                main->on_actionClose_triggered();
            },
            Qt::QueuedConnection);
        return true;
    });
}
