/*
 * Turns a key press into its native text, keeps the part after the last comma, then shows that
 * text as the placeholder and stores it as the sequence, without passing the event to the base
 * class.
 */
#include "apps/scopeapp/dialogs/JxKeySequenceEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

JxKeySequenceEdit::JxKeySequenceEdit(QWidget *parent) : QKeySequenceEdit(parent) {}

QLineEdit *JxKeySequenceEdit::lineEdit() const
{
    return findChild<QLineEdit *>(QStringLiteral("qt_keysequenceedit_lineedit"));
}

void JxKeySequenceEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace || key == 0 || key == Qt::Key_unknown)
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit editingFinished();
        return;
    }
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = QKeySequence(key | int(mods)).toString(QKeySequence::NativeText);
    if (text.isEmpty())
        return;
    // Without a comma lastIndexOf gives -1, so mid(0) keeps the whole text, as with "Ctrl+A".
    const QString last = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1);
    if (QLineEdit *edit = lineEdit())
        edit->setPlaceholderText(last);
    setKeySequence(QKeySequence(last, QKeySequence::NativeText));
    emit editingFinished();
}
