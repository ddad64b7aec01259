#pragma once
// Channel-number spin box: channel 0-31 typed with or without blanks, or, in the port display
// modes, a port letter and a channel ("B5").

#include <QSpinBox>

class JxSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit JxSpinBox(QWidget *parent = nullptr);

    // Below 2: plain numbers; 2 or more: port letter and number.
    void SetDisplayMode(int mode) { m_iDisplayMode = mode; }
    int DisplayMode() const { return m_iDisplayMode; }
    // Port letters start at "B" (the first port is not offered).
    void SetSkipFirstPort(bool skip) { m_fSkipFirstPort = skip; }

    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private:
    // The channel the text names, or -1.
    int Parse(const QString &text) const;

    bool m_fSkipFirstPort = false;
    int m_iDisplayMode = 1;
};
