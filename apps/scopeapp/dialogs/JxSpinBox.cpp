#include "apps/scopeapp/dialogs/JxSpinBox.h"

#include <QLineEdit>

namespace {

struct SpinBoxLook
{
    QList<QColor> colors;
    bool plain = false;
};

SpinBoxLook &Look()
{
    static SpinBoxLook look;
    return look;
}

} // namespace

JxSpinBox::JxSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(0, kMaxChannel);
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { PaintChannelColour(); });
    PaintChannelColour();
}

void JxSpinBox::SetChannelColors(const QList<QColor> &colors)
{
    Look().colors = colors;
}

void JxSpinBox::SetPlainMode(bool plain)
{
    Look().plain = plain;
}

bool JxSpinBox::PlainMode()
{
    return Look().plain;
}

QList<QColor> JxSpinBox::ChannelColors()
{
    return Look().colors;
}

int JxSpinBox::Parse(const QString &text) const
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const int shown = digits.toInt(&ok, 10);
    if (!ok)
        return -1;
    const int channel = Look().plain ? shown : shown - 1;
    return channel >= 0 && channel <= kMaxChannel ? channel : -1;
}

QValidator::State JxSpinBox::validate(QString &input, int &) const
{
    if (input.trimmed().isEmpty())
        return QValidator::Intermediate;
    return Parse(input) >= 0 ? QValidator::Acceptable : QValidator::Invalid;
}

int JxSpinBox::valueFromText(const QString &text) const
{
    const int channel = Parse(text);
    return channel >= 0 ? channel : value();
}

QString JxSpinBox::textFromValue(int channel) const
{
    return QString::number(Look().plain ? channel : channel + 1);
}

void JxSpinBox::PaintChannelColour()
{
    const SpinBoxLook &look = Look();
    const int channel = value();
    if (look.plain || channel < 0 || channel >= look.colors.size() || !look.colors.at(channel).isValid()) {
        setStyleSheet(QString());
        return;
    }
    const QColor colour = look.colors.at(channel);
    // Dark channel colours keep a readable number.
    const QColor text = colour.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    setStyleSheet(QStringLiteral("QSpinBox { background-color: %1; color: %2; }").arg(colour.name(), text.name()));
}
