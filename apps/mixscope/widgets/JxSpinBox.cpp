/*
 * Turns typed channel names into numbers by one parser, Parse, which both validate and
 * valueFromText call, so whatever is accepted as input also converts. Blanks and letter case do
 * not matter, and -1 marks text that names no channel.
 */
#include "apps/mixscope/widgets/JxSpinBox.h"

#include "core/format/DataValueFormat.h"

JxSpinBox::JxSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setFont(QFont("Arial", 9));
}

namespace {

// 0-31 written in decimal digits only; -1 otherwise.
int channelInPort(const QString &digits)
{
    if (digits.isEmpty())
        return -1;
    int value = 0;
    for (QChar c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so a long run of digits is refused before value can overflow.
        if (value > 31)
            return -1;
    }
    return value;
}

} // namespace

int JxSpinBox::Parse(const QString &text) const
{
    QString t = text.toUpper();
    t.remove(' ');
    if (m_iDisplayMode < 2)
        return channelInPort(t);
    if (t.isEmpty())
        return -1;
    const QChar first = m_fSkipFirstPort ? 'B' : 'A';
    const QChar port = t.at(0);
    if (port < first || port > 'D')
        return -1;
    const int number = channelInPort(t.mid(1));
    if (number < 0)
        return -1;
    // Each port holds 32 channels: "C5" gives 2 * 32 + 5 = 69, or 37 when the first port is
    // skipped, as "B0" then counts as 0.
    return (port.unicode() - 'A') * 32 + number - (m_fSkipFirstPort ? 32 : 0);
}

QValidator::State JxSpinBox::validate(QString &input, int &) const
{
    return Parse(input) >= 0 ? QValidator::Acceptable : QValidator::Invalid;
}

int JxSpinBox::valueFromText(const QString &text) const
{
    const int value = Parse(text);
    return value < 0 ? 0 : value;
}

QString JxSpinBox::textFromValue(int value) const
{
    if (m_iDisplayMode < 2)
        return QString::number(value);
    return ChannelNumberText(value);
}
