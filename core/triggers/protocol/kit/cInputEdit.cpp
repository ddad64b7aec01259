/*
 * Classifies the text of an entry field as binary, hexadecimal or decimal while the user edits it,
 * and completes a missing suffix. The owner sets the width with SetBits and connects textChanged
 * to on_TextChanged, as the constructor makes no connection. on_TextChanged settles the base,
 * IsValid tests the text by a round trip through BitPattern, and the outcome is a stored colour
 * and one signal. The focus handlers share a flag, so a loss is announced only after an announced
 * gain.
 */
#include "core/triggers/protocol/kit/cInputEdit.h"

#include "common/triggers/BitPattern.h"

#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QRegularExpression>

#include <algorithm>

cInputEdit::cInputEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void cInputEdit::SetBits(int position, int width)
{
    m_iBitPosition = position;
    // Width 0 turns the checks off in on_TextChanged, and 64 is the most that fits the quint64
    // arithmetic below.
    m_iBitWidth = std::clamp(width, 0, 64);
}

void cInputEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        m_fFocus = true;
        emit sig_SetFocus();
    }
    QLineEdit::focusInEvent(event);
}

void cInputEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_fFocus) {
        m_fFocus = false;
        emit sig_KillFocus();
    }
    QLineEdit::focusOutEvent(event);
}

namespace {

QString withoutLeadingZeros(QString text)
{
    static const QRegularExpression zeros("^[0]*");
    return text.remove(zeros);
}

// Decimal digits of the largest value of the width (3 for 8 bits: 255).
int decimalDigitsOfWidth(int width)
{
    // Shifting a 64-bit value by 64 is undefined, so the full width takes all ones directly.
    const quint64 largest = width >= 64 ? ~quint64(0) : (quint64(1) << width) - 1;
    return QString::number(largest).size();
}

} // namespace

bool cInputEdit::IsValid(const QString &text, int base) const
{
    // One bit is judged by its first character alone, so "1b" passes; empty text gives a null
    // QChar and fails.
    if (m_iBitWidth == 1) {
        const QChar c = text.isEmpty() ? QChar() : text.at(0);
        return c == '0' || c == '1' || c == 'X' || c == 'x';
    }
    // Zeros are stripped here and from the text written back, so padding makes no difference: "5h"
    // is as good as "05h". A value the width cannot hold comes back as other text and fails.
    const QString typed = withoutLeadingZeros(text);
    jx::triggers::BitPattern pattern;
    pattern.length = m_iBitWidth;
    pattern.fromText(typed.toLatin1().constData());
    char written[jx::triggers::BitPattern::kMaxLength + 8] = {};
    pattern.toText(written, base);
    return withoutLeadingZeros(QString::fromLatin1(written)).compare(typed, Qt::CaseInsensitive) == 0;
}

void cInputEdit::on_TextChanged()
{
    if (m_iBitWidth == 0) {
        emit sig_TextChanged();
        return;
    }
    if (window()->focusWidget() != this || m_fUpdating)
        return;

    QString t = text().toLower();
    const int n = t.size();
    int base = 10;
    bool complete = false;
    bool suffixed = false;
    if (t.endsWith('b') && n == m_iBitWidth + 1) {
        complete = true;
        base = 2;
        suffixed = true;
    } else if (t.endsWith('h')) {
        // Bits round up to whole hexadecimal digits, plus the suffix: 8 bits need 3 characters, 9
        // bits need 4.
        complete = n == (m_iBitWidth + 3) / 4 + 1;
        base = 16;
        suffixed = true;
    }
    if (!suffixed) {
        bool hasDecimal = false, hasHex = false, hasForeign = false;
        for (QChar c : t.toUpper()) {
            // These characters fit binary and hexadecimal alike, so they decide nothing; an "h"
            // before the end counts as foreign.
            if (c == '0' || c == '1' || c == 'X')
                continue;
            if (c >= '2' && c <= '9')
                hasDecimal = true;
            else if (c >= 'A' && c <= 'F')
                hasHex = true;
            else
                hasForeign = true;
        }
        if (m_iBitWidth == 1 && n >= 1) {
            complete = true;
        } else if (m_iBitWidth < 4 && n >= 1 && hasDecimal) {
            // One decimal digit is enough below 4 bits. A "9" in 3 bits is complete too, but fails
            // the check and so never reaches sig_MaxText.
            complete = true;
        } else {
            // The field shows the suffix it completed; its own change must not come back here.
            bool &updating = m_fUpdating;
            if (n > decimalDigitsOfWidth(m_iBitWidth) && !hasDecimal && !hasHex && !hasForeign) {
                // With 8 bits, "1010" exceeds the 3 digits of 255 and is checked as "1010b", yet
                // the field shows the suffix only at eight digits.
                t += 'b';
                base = 2;
                if (n == m_iBitWidth) {
                    const QScopedValueRollback<bool> quiet(updating, true);
                    setText(t);
                    complete = true;
                }
            } else if (n == m_iBitWidth / 4 && hasHex && !hasForeign) {
                // A letter is needed to tell the base: in 8 bits "a5" becomes "a5h", while "55"
                // stays decimal.
                t += 'h';
                const QScopedValueRollback<bool> quiet(updating, true);
                setText(t);
                base = 16;
                complete = true;
            }
        }
    }

    const bool valid = IsValid(t, base);
    const QColor color = valid ? QColor(0, 0, 0) : QColor(255, 0, 0);
    if (color != m_Color) {
        m_Color = color;
        update();
    }
    if (complete && valid)
        emit sig_MaxText();
    else
        emit sig_TextChanged();
}
