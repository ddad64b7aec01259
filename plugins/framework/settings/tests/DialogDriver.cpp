/*
 * Drives a modal dialog from inside its own event loop: ConfigDialog holds the caller until the
 * dialog closes, so a timer looks for the active modal window and acts on it. The first dialog
 * seen is taken as the plug-in's own, and later ones are rejected.
 */
#include "plugins/framework/settings/tests/DialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

std::vector<std::string> OpenAndPressOk(DecodeHost &host, const std::function<void(QDialog *)> &before)
{
    std::vector<std::string> boxes;
    QPointer<QDialog> dialog;
    bool okPressed = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            boxes.push_back("box " + box->text().toStdString());
            if (!box->buttons().isEmpty())
                box->buttons().first()->click();
            else
                box->reject();
            return;
        }
        auto *d = qobject_cast<QDialog *>(w);
        if (!d)
            return;
        if (!dialog) {
            dialog = d;
            // The moves and OK run from the event loop, so that a box they open is answered here.
            QTimer::singleShot(0, d, [&, d] {
                if (before)
                    before(d);
                // OK is queued as a separate event, so the loop gets a turn between the changes
                // and the press.
                QTimer::singleShot(0, d, [&, d] {
                    okPressed = true;
                    d->accept();
                });
            });
        } else if (d == dialog) {
            // An open box would be the active modal widget instead, so a dialog still visible here
            // after OK has refused to close.
            if (okPressed && d->isVisible()) {
                boxes.push_back("stayed open");
                d->reject();
            }
        } else {
            d->reject();
        }
    });
    watch.start();
    host.Bind().ConfigDialog(&host.Cfg());
    watch.stop();
    return boxes;
}
