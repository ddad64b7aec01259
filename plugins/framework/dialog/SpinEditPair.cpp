/*
 * Keeps a number edit and its up-down control showing the same value, with the control as the
 * place the value is read back from.
 */
#include "plugins/framework/dialog/SpinEditPair.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

void SpinEditPair::Bind(QLineEdit *edit, QSpinBox *spin, int count)
{
    m_edit = edit;
    m_spin = spin;
    iMax = count > 0 ? count - 1 : 255;
    if (m_spin)
        m_spin->setRange(0, iMax);
}

void SpinEditPair::SetText(int value)
{
    if (m_edit)
        m_edit->setText(QString::number(value));
}

void SpinEditPair::SetValue(int value)
{
    // The cut to 16 bits comes before the limit: with iMax 255, 300 gives 255, -1 becomes 65535
    // and gives 255, and 65536 gives 0.
    value = std::min(int(uint16_t(value)), iMax);
    if (m_spin) {
        // Blocked so that setting the value in code does not run the slots connected to the
        // control.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(value);
    }
    SetText(value);
}

int SpinEditPair::GetValue() const
{
    if (!m_spin)
        return 0;
    return std::min(std::max(m_spin->value(), 0), iMax);
}

bool SpinEditPair::OnDeltaPos(const QSpinBox *source, int delta, int *result)
{
    if (!m_spin || !source || source != m_spin)
        return false;
    // Added in 64 bits, so a large delta cannot overflow before the clamp.
    const int64_t moved = int64_t(m_spin->value()) + delta;
    const int value = int(std::clamp<int64_t>(moved, m_spin->minimum(), m_spin->maximum()));
    {
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(value);
    }
    SetText(value);
    if (result)
        *result = 1;
    return true;
}
