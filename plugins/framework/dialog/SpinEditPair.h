#pragma once
// A number edit with an up-down control beside it, limited to 0..iMax: the position the
// up-down control holds is the value, and the edit shows it in decimal. Either control may be
// absent.

class QLineEdit;
class QSpinBox;

class SpinEditPair
{
public:
    // iMax = count - 1 (255 for a count of 0 or less); the up-down control ranges over 0..iMax.
    void Bind(QLineEdit *edit, QSpinBox *spin, int count);
    void SetText(int value);
    // The value's low 16 bits, limited to iMax, into the up-down control and the edit.
    void SetValue(int value);
    // 0 without an up-down control; else its position, a negative one read as 0, limited to iMax.
    int GetValue() const;
    // An up-down step of `delta` from `source`: ignored (false) without an up-down control or
    // when it comes from another control; else the position moves within the control's range,
    // the edit follows, *result = 1 and true.
    bool OnDeltaPos(const QSpinBox *source, int delta, int *result);
    int Max() const { return iMax; }

private:
    QLineEdit *m_edit = nullptr;
    QSpinBox *m_spin = nullptr;
    int iMax = 255;
};
