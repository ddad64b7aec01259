#pragma once
// The push button of the multi-level trigger's rows: it carries the number it stands for (a
// pattern slot or a branch), so that one slot serves every row's buttons.

#include <QPushButton>

class JxPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit JxPushButton(QWidget *parent = nullptr) : QPushButton(parent) {}
    JxPushButton(const QString &text, QWidget *parent = nullptr) : QPushButton(text, parent) {}

    int Id() const { return m_iId; }
    void SetId(int id) { m_iId = id; }
    // 1 on pattern buttons.
    int Kind() const { return m_iKind; }
    void SetKind(int kind) { m_iKind = kind; }

private:
    int m_iId = -1;
    int m_iKind = 0;
};
