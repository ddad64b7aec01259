#pragma once
// Edit controls of the settings dialogs: a channel number (optionally with a port letter) and a
// decimal number whose wrong keys are answered with a message box.

#include <QLineEdit>

class JxChCEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit JxChCEdit(QWidget *parent = nullptr);
    void SetLimit(int limit) { m_limit = limit; }
    void SetPortLetterMode(bool on) { m_portLetters = on; }
    // True when the typed character is accepted at selection start s.
    bool OnChar(QChar c, int s) const;
    // Normalises the text as focus leaves the control.
    void OnKillFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_portLetters = false;
    int m_limit = -1;
};

class cDoubleInputEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit cDoubleInputEdit(QWidget *parent = nullptr);
    static bool Accepts(QChar c);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
