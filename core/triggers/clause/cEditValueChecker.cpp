#include "core/triggers/clause/cEditValueChecker.h"

#include "common/triggers/BitPattern.h"

#include <QPalette>

#include <algorithm>

using jx::triggers::BitPattern;

const QColor cEditValueChecker::kValidColour(0, 0, 0);
const QColor cEditValueChecker::kInvalidColour(255, 0, 0);
const QColor cEditValueChecker::kDisabledColour(128, 128, 128);

namespace {

QString WithoutLeadingZeros(QString text)
{
    while (text.size() > 1 && text.front() == QLatin1Char('0'))
        text.remove(0, 1);
    return text;
}

void SetTextColour(QLineEdit *edit, const QColor &colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

bool ValueEditEntry::IsValid(const QString &text) const
{
    if (text.isEmpty())
        return true;
    if (width == 0)
        return false;
    if (width == 1) {
        QString bit = text;
        if (bit.size() >= 2 && QStringLiteral("bhBH").contains(bit.back()))
            bit.chop(1);
        const QChar first = bit.front();
        const bool firstFits = first == QLatin1Char('0') || first == QLatin1Char('1') || first == QLatin1Char('X')
                               || first == QLatin1Char('x');
        return firstFits
               && (bit.size() == 1 || (!bit.contains(QLatin1Char('0')) && !bit.contains(QLatin1Char('1'))));
    }

    const QString typed = WithoutLeadingZeros(text);
    BitPattern pattern;
    pattern.length = std::min<int32_t>(width, BitPattern::kMaxLength);
    std::fill(pattern.characters, pattern.characters + BitPattern::kMaxLength, 'X');
    pattern.fromText(typed.toLatin1().constData());

    const QChar last = typed.back().toLower();
    const int base = last == QLatin1Char('b') ? 2 : last == QLatin1Char('h') ? 16 : 10;
    char printed[BitPattern::kMaxLength + 2] = {};
    pattern.toText(printed, base);
    return WithoutLeadingZeros(QString::fromLatin1(printed)).compare(typed, Qt::CaseInsensitive) == 0;
}

cEditValueChecker::cEditValueChecker(QObject *parent)
    : QObject(parent)
{
}

std::vector<ValueEditEntry>::iterator cEditValueChecker::Find(const QObject *edit)
{
    return std::find_if(m_Entries.begin(), m_Entries.end(),
                        [edit](const ValueEditEntry &entry) { return entry.edit && entry.edit == edit; });
}

void cEditValueChecker::AddEdit(QLineEdit *edit, uint8_t width)
{
    if (!edit || Find(edit) != m_Entries.end())
        return;
    m_Entries.push_back({edit, width});
    connect(edit, &QLineEdit::textChanged, this, &cEditValueChecker::onTextChanged);
    if (edit->isEnabled())
        Judge(m_Entries.back(), edit->text());
}

void cEditValueChecker::RemoveEdit(QLineEdit *edit)
{
    const auto entry = Find(edit);
    if (entry == m_Entries.end())
        return;
    disconnect(edit, &QLineEdit::textChanged, this, &cEditValueChecker::onTextChanged);
    m_Entries.erase(entry);
}

void cEditValueChecker::RemoveAll()
{
    while (!m_Entries.empty()) {
        if (QLineEdit *edit = m_Entries.front().edit)
            disconnect(edit, &QLineEdit::textChanged, this, &cEditValueChecker::onTextChanged);
        m_Entries.erase(m_Entries.begin());
    }
}

void cEditValueChecker::CheckAll()
{
    // An edit destroyed without being removed has no entry to judge any more.
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [](const ValueEditEntry &entry) { return !entry.edit; }),
                    m_Entries.end());
    // A copy: a receiver of a verdict may remove edits, which are then no longer judged.
    const std::vector<ValueEditEntry> entries = m_Entries;
    for (const ValueEditEntry &entry : entries) {
        if (!entry.edit || Find(entry.edit) == m_Entries.end())
            continue;
        if (entry.edit->isEnabled())
            Judge(entry, entry.edit->text());
        else
            SetTextColour(entry.edit, kDisabledColour);
    }
}

void cEditValueChecker::onTextChanged(QString strText)
{
    const auto entry = Find(sender());
    if (entry == m_Entries.end() || !entry->edit->isEnabled())
        return;
    Judge(*entry, strText);
}

void cEditValueChecker::Judge(const ValueEditEntry &entry, const QString &text)
{
    const bool fErr = !entry.IsValid(text);
    SetTextColour(entry.edit, fErr ? kInvalidColour : kValidColour);
    emit sig_EditValueErr(entry.edit, fErr);
}
