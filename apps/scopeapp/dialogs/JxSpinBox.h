#pragma once
// The channel picker of the oscilloscope program's protocol trigger dialogs. Which numbers it
// shows is program-wide: plain numbers while the switch is on (at start), else 1-based channel
// numbers on the colour of the channel the box names. The trigger dialog factory sets the colour
// list and the switch before it makes a dialog.

#include <QColor>
#include <QList>
#include <QSpinBox>

class JxSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    static constexpr int kMaxChannel = 31;

    // Takes the font of role 1; a box made while the switch is off colours itself for value 0
    // and follows its value from then on, one made with the switch on never colours itself.
    explicit JxSpinBox(QWidget *parent = nullptr);

    // Program-wide; read by boxes made afterwards.
    static void SetChannelColors(const QList<QColor> &colors);
    static void SetPlainNumbers(bool plain);
    static bool PlainNumbers();
    static QList<QColor> ChannelColors();

    // Typed text is read in the form shown: with the switch off one higher than the value, so
    // that typing the number shown keeps it. Blanks anywhere are left out; a text that gives no
    // channel 0..31 is invalid (never intermediate).
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

public slots:
    // The base and window colours become entry iVal of the colour list, white outside it.
    void on_valueChange(int iVal);

private:
    // The channel the typed text names, or -1.
    int Parse(const QString &text) const;
    bool m_fPlain; // the switch as it was when the box was made
};
