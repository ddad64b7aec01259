/*
 * Answers the program's modal boxes without a user and logs each as a JSON line.
 * InstallEnvironmentModalScript() reads the environment and registers one script object as the
 * handler of modal dialogs; the exec functions then record what they were given before they answer
 * it. WatchEnvironmentModalWindows() adds the same object as an event filter on the application,
 * so it has to be called after the installation and has no effect without it. The log path and the
 * list of button texts are shared by all answers and don't change after construction.
 */
#include "apps/scopeapp/EnvironmentModalScript.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QElapsedTimer>

namespace {

// Longest wait for a disabled button, in milliseconds; polled every 100 ms, that is about 200
// looks.
constexpr qint64 kEnableWaitMs = 20000;

} // namespace

EnvironmentModalScript::EnvironmentModalScript(const QString &logPath, const QStringList &clicks)
    : m_logPath(logPath), m_clicks(clicks)
{
}

void EnvironmentModalScript::record(const QString &kind, const QString &title, const QString &text,
                                    const QStringList &buttons)
{
    // The compact form escapes line breaks inside a text, so a box with several lines of text
    // still takes one line of the file.
    QJsonObject line{{QStringLiteral("kind"), kind},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("text"), text},
                     {QStringLiteral("buttons"), QJsonArray::fromStringList(buttons)}};
    // One write per line, flushed at once: the test reads the file while the program runs.
    QFile file(m_logPath);
    // Append keeps the earlier lines. The file is closed on leaving the function, which writes the
    // line out. If it can't be opened the line is dropped and the box is still answered.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

// Clicks the button on the box without showing it, so slots connected to the button run as for a
// real click.
int EnvironmentModalScript::execMessageBox(QMessageBox &box)
{
    QStringList texts;
    QAbstractButton *chosen = nullptr;
    for (QAbstractButton *button : box.buttons()) {
        texts << button->text();
        // The box's button order decides, not the order of the list. The mnemonic mark is removed
        // from a copy for the comparison, so "&Yes" matches "Yes", while the log keeps "&Yes".
        if (!chosen && m_clicks.contains(button->text().remove(QLatin1Char('&'))))
            chosen = button;
    }
    // Written before the click, because a handler may open another box, whose line should come
    // after this one.
    record(QStringLiteral("box"), box.windowTitle(), box.text(), texts);
    if (!chosen)
        chosen = box.escapeButton();
    // No listed button and no escape button set: nothing is clicked and the caller gets Cancel.
    if (!chosen)
        return QMessageBox::Cancel;
    chosen->click();
    const QMessageBox::StandardButton standard = box.standardButton(chosen);
    // A button added with its own text has no standard value and is answered as Cancel; the caller
    // can still ask the box for clickedButton().
    return standard != QMessageBox::NoButton ? int(standard) : int(QMessageBox::Cancel);
}

int EnvironmentModalScript::execDialog(QDialog &dialog)
{
    // A dialog's text is what its labels show; its buttons are listed like a box's.
    QStringList texts, buttons;
    QAbstractButton *chosen = nullptr;
    // A QPointer, because the dialog runs its event loop while this is held and may delete the
    // button; the pointer then turns null and the wait ends.
    QPointer<QAbstractButton> waiting;   // a listed button the dialog has not enabled yet
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    // The search goes through all levels of children and takes in check boxes and radio buttons
    // too, which are also abstract buttons.
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        buttons << button->text();
        if (!m_clicks.contains(button->text().remove(QLatin1Char('&'))))
            continue;
        // An enabled match wins over a disabled one wherever it stands, so waiting matters only
        // when no listed button can be clicked yet.
        if (!chosen && button->isEnabled())
            chosen = button;
        else if (!waiting && !button->isEnabled())
            waiting = button;
    }
    record(QStringLiteral("dialog"), dialog.windowTitle(), texts.join(QLatin1Char('\n')), buttons);
    if (!chosen && waiting) {
        // A dialog that enables its button once it has checked something (the device choice
        // over stacked instruments, after its link check finds the chain) runs until it does,
        // and is rejected when that takes longer than a person would wait.
        QTimer poll;
        QElapsedTimer since;
        since.start();
        // Capturing locals by reference works because exec() below doesn't return before the
        // dialog is finished, and the timer ends with this function.
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (waiting && waiting->isEnabled()) {
                poll.stop();
                waiting->click();
                // A click handler that leaves the dialog open would keep exec() from returning, so
                // the dialog is closed with the result it has.
                if (dialog.isVisible())
                    dialog.done(dialog.result());
            } else if (!waiting || since.elapsed() > kEnableWaitMs) {
                poll.stop();
                dialog.reject();
            }
        });
        dialog.setResult(QDialog::Rejected);
        poll.start(100);
        // Here the dialog really appears, so the event filter, if installed, logs it a second time
        // with kind "window".
        return dialog.exec();
    }
    // The dialog's own handler of the button decides what the click means.
    dialog.setResult(QDialog::Rejected);
    if (chosen)
        chosen->click();
    // Reached with the result still Rejected unless the click set another. It closes a dialog left
    // open, and when nothing was clicked it ends the dialog as a rejection, with the usual
    // signals.
    if (dialog.isVisible() || !chosen)
        dialog.done(dialog.result());
    return dialog.result();
}

QAction *EnvironmentModalScript::execMenu(QMenu &, const QPoint &)
{
    record(QStringLiteral("menu"), QString(), QString(), {});
    // A null action is what QMenu::exec() gives when the menu is closed without a choice.
    return nullptr;
}

QString EnvironmentModalScript::existingDirectory(QWidget *, const QString &caption, const QString &dir,
                                                  QFileDialog::Options)
{
    record(QStringLiteral("chooser"), caption, dir, {});
    // An empty path is how Qt's choosers report a cancel, so callers take their normal cancel
    // path. The start folder is logged in the "text" field.
    return {};
}

QString EnvironmentModalScript::openFileName(QWidget *, const QString &caption, const QString &dir, const QString &,
                                             QString *, QFileDialog::Options)
{
    record(QStringLiteral("chooser"), caption, dir, {});
    return {};
}

QStringList EnvironmentModalScript::openFileNames(QWidget *, const QString &caption, const QString &dir,
                                                  const QString &, QString *, QFileDialog::Options)
{
    record(QStringLiteral("chooser"), caption, dir, {});
    return {};
}

QString EnvironmentModalScript::saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &,
                                             QString *, QFileDialog::Options)
{
    record(QStringLiteral("chooser"), caption, dir, {});
    return {};
}

bool EnvironmentModalScript::eventFilter(QObject *watched, QEvent *event)
{
    // The filter on the application sees events of every kind of object. The widget check makes
    // the cast below valid and leaves out the QWindow behind a widget, which gets a show event
    // too.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        // Child widgets, tool tips and pop-ups such as menus and combo lists are left out, as they
        // would flood the log. A window hidden and shown again is listed again.
        if (widget->isWindow() && !(widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup))
            record(QStringLiteral("window"), widget->windowTitle(), QString::fromLatin1(widget->metaObject()->className()),
                   {});
    }
    // Never consumes the event: the program must behave as it does without the filter.
    return false;
}

namespace {
// Set only after a successful installation and never owning; null tells
// WatchEnvironmentModalWindows() that there is nothing to watch with.
EnvironmentModalScript *g_script = nullptr;
}

bool InstallEnvironmentModalScript()
{
    const QString logPath = qEnvironmentVariable("JX_MODAL_SCRIPT");
    if (logPath.isEmpty())
        return false;
    // A function-local static, built on the first call that gets past the check above and reused
    // later, so the environment's values are fixed from then on. "Yes,OK" gives two entries;
    // spaces are kept, so "Yes, OK" would not match a button "OK".
    static EnvironmentModalScript script(
        logPath, qEnvironmentVariable("JX_MODAL_CLICK").split(QLatin1Char(','), Qt::SkipEmptyParts));
    setModalDialogs(&script);
    g_script = &script;
    return true;
}

void WatchEnvironmentModalWindows(QCoreApplication &app)
{
    if (g_script)
        app.installEventFilter(g_script);
}
