#include "apps/scopeapp/dialogs/JxClickLineEditor.h"

#include "apps/scopeapp/dialogs/UserFont.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

JxClickLineEditor::JxClickLineEditor(const QString &text, int custData, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(text, this)), iCustData(custData)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9-_. ]+")), m_edit));
    m_edit->setFont(UserFont(1));
    m_edit->setAlignment(Qt::AlignCenter);
    connect(m_edit, &QLineEdit::editingFinished, this, &JxClickLineEditor::onEditCanceled);
    connect(m_edit, &QLineEdit::returnPressed, this, &JxClickLineEditor::onEditFinished);
    grabMouse();

    // The leading number: digits and ".", a "-" only in front.
    int n = 0;
    while (n < text.size() && (text[n].isDigit() || text[n] == QLatin1Char('.') || (n == 0 && text[n] == QLatin1Char('-'))))
        ++n;
    if (n > 0)
        m_edit->setSelection(0, n);
    m_edit->setFocus();
}

void JxClickLineEditor::onEditFinished()
{
    if (m_done)
        return;
    m_done = true;
    emit sig_TextEditFinished(iCustData, m_edit->text());
    releaseMouse();
    close();
    // A loss of focus after the confirmation drops the editor for good.
}

void JxClickLineEditor::onEditCanceled()
{
    m_done = true;
    releaseMouse();
    close();
    deleteLater();
}

void JxClickLineEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        onEditCanceled();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onEditFinished();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void JxClickLineEditor::mousePressEvent(QMouseEvent *event)
{
    // With the mouse grabbed every press comes here: inside the editor it is ignored, elsewhere
    // it drops the editor. It is never passed on.
    const QRect own(mapToGlobal(QPoint(0, 0)), size());
    if (!own.contains(event->globalPos()))
        onEditCanceled();
    event->accept();
}
