/*
 * Carries the address and function values between the form's two edits and the filter's parameter
 * block. Each edit is trimmed to two hexadecimal digits as the user types. FilterApply then parses
 * both texts into bytes, stores them with their counts and derives the enable byte from the
 * counts. FilterUpdate2UI goes the other way, but takes the texts kept beside the block rather
 * than rebuilding them from the bytes. The widget borrows the filter, and a null one turns apply
 * into a no-op.
 */
#include "apps/mixscope/protocol/modules/modbus/MODBUSFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_MODBUSFilterWidget.h"

#include <QRegularExpression>
#include <QSignalBlocker>

namespace F = MODBUSFilterBlock;
using PAParamBlock::Put;

namespace {

// Keeps the first two hexadecimal digits of an edit's text.
void keepTwoHexDigits(QLineEdit *edit, const QString &text)
{
    static const QRegularExpression other(QStringLiteral("[^abcdefABCDEF0123456789]"));
    QString t = text;
    t.remove(other);
    t = t.left(2);
    if (t != edit->text()) {
        // Without the blocker, setText would emit textChanged and re-enter the slot that called
        // this.
        const QSignalBlocker block(edit);
        edit->setText(t);
    }
}

// Each byte takes a 32-bit entry. Entries past n keep their old contents, so the caller must store
// the returned count beside them.
int storeBytes(uint8_t *block, int at, const QList<int> &bytes)
{
    const int n = std::min<int>(bytes.size(), F::kMaxBytes);
    for (int i = 0; i < n; ++i)
        Put<int32_t>(block, at + 4 * i, bytes[i]);
    return n;
}

} // namespace

MODBUSFilterWidget::MODBUSFilterWidget(cMODBUSFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::MODBUSFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    WatchChildWidgets(this);
    m_u8Changed = 0;
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
MODBUSFilterWidget::~MODBUSFilterWidget() = default;

QList<int> MODBUSFilterWidget::ParseHexBytes(const QString &text)
{
    QList<int> nibbles;
    for (const QChar ch : text.left(8)) {
        // A character outside Latin-1 becomes 0, matches no branch and is skipped.
        const char c = ch.toLatin1();
        if (c == 'x' || c == 'X') {
            // "0x1F" collects 0, drops it at the x, then pairs 1 and F into 1Fh. A leading x has
            // nothing to drop.
            if (!nibbles.isEmpty())
                nibbles.removeLast();
            continue;
        }
        if (c >= '0' && c <= '9')
            nibbles << (c - '0');
        else if (c >= 'a' && c <= 'f')
            nibbles << (c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            nibbles << (c - 'A' + 10);
    }
    QList<int> bytes;
    for (int i = 0; i + 1 < nibbles.size(); i += 2)
        bytes << (nibbles[i] << 4 | nibbles[i + 1]);
    return bytes;
}

void MODBUSFilterWidget::on_m_edAddrValue_textChanged(const QString &text) { keepTwoHexDigits(ui->m_edAddrValue, text); }
void MODBUSFilterWidget::on_m_edFuncValue_textChanged(const QString &text) { keepTwoHexDigits(ui->m_edFuncValue, text); }

void MODBUSFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    m_pFilter->m_addressText = ui->m_edAddrValue->text();
    const int a = storeBytes(b, F::kAddressBytes, ParseHexBytes(m_pFilter->m_addressText));
    Put<int32_t>(b, F::kAddressCount, a);
    m_pFilter->m_functionText = ui->m_edFuncValue->text();
    const int f = storeBytes(b, F::kFunctionBytes, ParseHexBytes(m_pFilter->m_functionText));
    Put<int32_t>(b, F::kFunctionCount, f);
    // One complete byte in either edit turns the filter on; a lone digit such as "5" yields no
    // byte and counts as nothing entered.
    b[F::kEnabled] = a + f > 0 ? 1 : 0;
    m_u8Changed = 0;
}

void MODBUSFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter ? m_pFilter->Block() : nullptr); }

void MODBUSFilterWidget::FilterUpdate2UI()
{
    // With the filter off the edits are left untouched.
    if (m_pFilter && m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        if (m_pFilter->AddressCount() > 0)
            ui->m_edAddrValue->setText(m_pFilter->m_addressText);
        if (m_pFilter->FunctionCount() > 0)
            ui->m_edFuncValue->setText(m_pFilter->m_functionText);
    }
    m_u8Changed = 0;
}

void MODBUSFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
