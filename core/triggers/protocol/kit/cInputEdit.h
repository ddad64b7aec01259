#pragma once
// Entry field of one trigger value of a given bit width: binary ("b"), hexadecimal ("h") or
// decimal, with X for don't-care bits. It completes the suffix where the input can only be
// binary or hexadecimal, checks the value against the width, records a validity colour and tells
// its owner when the value is complete.

#include <QColor>
#include <QLineEdit>

class cInputEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit cInputEdit(QWidget *parent = nullptr);

    void SetItem(void *item) { m_pItem = item; }
    void *GetItem() const { return m_pItem; }
    void SetBits(int position, int width);
    // The names the protocol trigger editors use for the same: the owner's opaque pointer and
    // the value's bit position and width.
    void SetFieldPtr(void *pointer) { SetItem(pointer); }
    void *GetFieldPtr() const { return GetItem(); }
    void SetBitField(int position, int width) { SetBits(position, width); }
    int GetBitWidth() const { return m_iBitWidth; }
    int GetBitPosition() const { return m_iBitPosition; }
    // Black for a valid value, red otherwise; the owner decides how to show it.
    QColor ValidityColor() const { return m_Color; }
    // While set (the owner filling the field), text changes are ignored.
    void SetUpdating(bool updating) { m_fUpdating = updating; }

signals:
    void sig_TextChanged();
    void sig_SetFocus();
    void sig_KillFocus();
    void sig_MaxText();

public slots:
    void on_TextChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool IsValid(const QString &text, int base) const;

    void *m_pItem = nullptr;
    int m_iBitWidth = 0;
    int m_iBitPosition = 0;
    bool m_fUpdating = false;
    QColor m_Color{0, 0, 0};
    bool m_fFocus = false;
};
