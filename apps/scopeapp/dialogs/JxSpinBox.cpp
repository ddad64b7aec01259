/*
 * Keeps one colour list and one numbering switch for all boxes in a function-local static. A box
 * copies the switch when it is made, but looks its colour up in the list at each value change.
 * Parse is the one reading of typed text, shared by validate and valueFromText, and textFromValue
 * is its inverse.
 */
#include "apps/scopeapp/dialogs/JxSpinBox.h"

#include "apps/scopeapp/dialogs/UserFont.h"

#include <QLineEdit>
#include <QPalette>

namespace {

struct SpinBoxLook
{
    QList<QColor> colors;
    bool plain = true;
};

SpinBoxLook &Look()
{
    static SpinBoxLook look;
    return look;
}

void Paint(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    // All three groups are set, so the colour stays when the window loses focus or the box is
    // disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, colour);
        p.setColor(g, QPalette::Window, colour);
    }
    w->setPalette(p);
}

} // namespace

JxSpinBox::JxSpinBox(QWidget *parent) : QSpinBox(parent), m_fPlain(Look().plain)
{
    setRange(0, kMaxChannel);
    setFont(UserFont(1));
    if (!m_fPlain) {
        // The value is 0 already, so no valueChanged comes to give the first colour.
        on_valueChange(0);
        connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &JxSpinBox::on_valueChange);
    }
}

void JxSpinBox::SetChannelColors(const QList<QColor> &colors)
{
    Look().colors = colors;
}

void JxSpinBox::SetPlainNumbers(bool plain)
{
    Look().plain = plain;
}

bool JxSpinBox::PlainNumbers()
{
    return Look().plain;
}

QList<QColor> JxSpinBox::ChannelColors()
{
    return Look().colors;
}

void JxSpinBox::on_valueChange(int iVal)
{
    const QList<QColor> &colors = Look().colors;
    const QColor colour = iVal >= 0 && iVal < colors.size() ? colors.at(iVal) : QColor(Qt::white);
    Paint(this, colour);
    if (QLineEdit *edit = lineEdit())
        Paint(edit, colour);
    update();
}

int JxSpinBox::Parse(const QString &text) const
{
    QString digits = text.toUpper();
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const int shown = digits.toInt(&ok, 10);
    if (!ok)
        return -1;
    // With the switch off "5" gives channel 4, "32" gives 31, and "0" gives -1 and is refused.
    const int channel = m_fPlain ? shown : shown - 1;
    return channel >= 0 && channel <= kMaxChannel ? channel : -1;
}

QValidator::State JxSpinBox::validate(QString &input, int &) const
{
    return Parse(input) >= 0 ? QValidator::Acceptable : QValidator::Invalid;
}

int JxSpinBox::valueFromText(const QString &text) const
{
    const int channel = Parse(text);
    return channel >= 0 ? channel : 0;
}

QString JxSpinBox::textFromValue(int channel) const
{
    return QString::number(m_fPlain ? channel : channel + 1);
}
