/*
 * Filters keys in two line edits before QLineEdit sees them. In the channel edit, OnChar judges
 * each printable key and Backspace by its position, and OnKillFocus rewrites the whole text when
 * focus leaves, which also covers pasted text. The decimal edit checks the character alone and
 * answers a refused one with a message.
 */
#include "plugins/framework/dialog/ChannelEdit.h"

#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QKeyEvent>
#include <QMessageBox>

#include <cstdlib>

JxChCEdit::JxChCEdit(QWidget *parent) : QLineEdit(parent) {}

bool JxChCEdit::OnChar(QChar c, int s) const
{
    const bool backspace = c == QChar('\b');
    const bool digit = c >= QChar('0') && c <= QChar('9');
    const bool letter = c == QChar('A') || c == QChar('B') || c == QChar('a') || c == QChar('b');
    if (m_portLetters) {
        // Backspace at position 1 would delete the port letter, so it works from position 2 on.
        if (backspace && s < 2)
            return false;
        if (s == 0)
            return letter;
        return backspace || digit || letter;
    }
    return backspace || digit;
}

// With port letters the first character is taken as the letter, A if it is neither A nor B, and
// the rest as the number. With a limit of 16, "b20" becomes "B15".
void JxChCEdit::OnKillFocus()
{
    QString t = text().left(260).toUpper();
    QString letter;
    if (m_portLetters) {
        letter = !t.isEmpty() && (t[0] == QChar('A') || t[0] == QChar('B')) ? QString(t[0]) : QStringLiteral("A");
        t = t.mid(1);
    }
    const QByteArray digits = t.toLatin1();
    long n = std::strtol(digits.constData(), nullptr, 10); // digits only: no locale involved
    if (m_limit >= 0 && n >= m_limit)
        n = m_limit - 1;
    // Must follow the limit check: a limit of 0 gives -1 there, which becomes 0 here. A negative
    // limit means no upper bound.
    if (n < 0)
        n = 0;
    setText(letter + QString::number(n));
}

void JxChCEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (event->key() == Qt::Key_Backspace) {
        if (!OnChar(QChar('\b'), selectionStart() >= 0 ? selectionStart() : cursorPosition()))
            return;
    } else if (!typed.isEmpty() && typed[0].isPrint()) {
        if (!OnChar(typed[0], selectionStart() >= 0 ? selectionStart() : cursorPosition()))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void JxChCEdit::focusOutEvent(QFocusEvent *event)
{
    // Runs before the base class, which emits editingFinished, so that listeners read the
    // normalised text.
    OnKillFocus();
    QLineEdit::focusOutEvent(event);
}

cDoubleInputEdit::cDoubleInputEdit(QWidget *parent) : QLineEdit(parent) {}

bool cDoubleInputEdit::Accepts(QChar c)
{
    return (c >= QChar('0') && c <= QChar('9')) || c == QChar('.') || c == QChar('-') || c == QChar('\b');
}

void cDoubleInputEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (event->key() != Qt::Key_Backspace && !typed.isEmpty() && typed[0].isPrint() && !Accepts(typed[0])) {
        ShowPluginMessage(this, QMessageBox::NoIcon, tr("Tips"), tr("Numbers only!"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}
