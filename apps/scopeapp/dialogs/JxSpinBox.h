#pragma once
// The channel picker of the oscilloscope program's protocol trigger dialogs. Which numbers it
// shows is program-wide: plain channel numbers while the protocol runs on the digital channels,
// else 1-based numbers on the colour of the analogue channel the box names.

#include <QColor>
#include <QList>
#include <QSpinBox>

class JxSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    static constexpr int kMaxChannel = 31;

    explicit JxSpinBox(QWidget *parent = nullptr);

    // Program-wide; boxes made afterwards, and boxes whose value changes, follow them.
    static void SetChannelColors(const QList<QColor> &colors);
    static void SetPlainMode(bool plain);
    static bool PlainMode();
    static QList<QColor> ChannelColors();

    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private:
    // The channel the typed text names, or -1.
    int Parse(const QString &text) const;
    void PaintChannelColour();
};
