#include "core/triggers/clause/cTimerObjDlg.h"

#include "common/text/WholePart.h"
#include "core/triggers/clause/cTimerObj.h"
#include "ui_cTimerObjDlg.h"

#include <QEvent>
#include <QRegularExpression>

namespace {

constexpr uint64_t kUnitFactor[4] = {1, 1000, 1000000, 1000000000};

int32_t ValidUnit(int32_t unit)
{
    return unit >= cTimerObjDlg::kNs && unit <= cTimerObjDlg::kS ? unit : cTimerObjDlg::kNs;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

uint64_t SaturatingMul(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

// Digits as an unsigned number, the largest one when they do not fit.
uint64_t DigitsValue(const QStringRef &digits)
{
    uint64_t value = 0;
    for (QChar c : digits)
        value = SaturatingAdd(SaturatingMul(value, 10), uint64_t(c.unicode() - '0'));
    return value;
}

// Texts in the shown form ("12", "1.500", "+.5") are read exactly; 1.234567 ms stays
// 1234567 ns instead of what a double would round it to.
bool ParsePlainDecimal(const QString &text, uint64_t factor, int fractionDigits, uint64_t *ns)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch() || match.capturedLength(2) + match.capturedLength(3) == 0)
        return false;
    if (match.capturedRef(1) == QLatin1String("-")) {
        *ns = 0;
        return true;
    }
    uint64_t value = SaturatingMul(DigitsValue(match.capturedRef(2)), factor);
    const QString fraction = match.captured(3).left(fractionDigits).leftJustified(fractionDigits, QLatin1Char('0'));
    value = SaturatingAdd(value, DigitsValue(QStringRef(&fraction)));
    *ns = value;
    return true;
}

} // namespace

cTimerObjDlg::cTimerObjDlg(cTimerObj *timer, QWidget *parent)
    : QWidget(parent)
    , m_pTimer(timer)
    , m_pForm(std::make_unique<Ui::cTimerObjDlg>())
{
    m_pForm->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_u64Value = m_pTimer->m_u64Value;
    m_iUnit = BestTimeUnit(m_u64Value);
    ShowValue();
    if (!m_pTimer->m_fValueSet) {
        m_u64Value = 5;
        m_iUnit = kNs;
        ShowValue();
    }
    connect(m_pForm->pbTimeUnit, &QPushButton::clicked, this, &cTimerObjDlg::onTimeUnitClicked);
}

cTimerObjDlg::~cTimerObjDlg() = default;

int32_t cTimerObjDlg::BestTimeUnit(uint64_t v)
{
    // At least one of the unit and at most one decimal in it: 1500 ns reads 1.500 us, while
    // 1501 ns stays in ns.
    for (int32_t unit = kS; unit > kNs; --unit)
        if (v >= kUnitFactor[unit] && v % (kUnitFactor[unit] / 10) == 0)
            return unit;
    return kNs;
}

QString cTimerObjDlg::UnitName(int32_t unit)
{
    switch (ValidUnit(unit)) {
    case kUs:
        return tr("us");
    case kMs:
        return tr("ms");
    case kS:
        return tr("S");
    default:
        return tr("ns");
    }
}

QString cTimerObjDlg::ValueText(uint64_t v, int32_t unit)
{
    unit = ValidUnit(unit);
    if (unit == kNs)
        return QString::number(v);
    const uint64_t factor = kUnitFactor[unit];
    return QStringLiteral("%1.%2").arg(v / factor).arg(v % factor, 3 * unit, 10, QLatin1Char('0'));
}

uint64_t cTimerObjDlg::ParseText(const QString &text, int32_t unit)
{
    unit = ValidUnit(unit);
    if (unit == kNs) {
        static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)(\\d+)\\s*$"));
        const QRegularExpressionMatch match = whole.match(text);
        if (!match.hasMatch() || match.capturedRef(1) == QLatin1String("-"))
            return 0;
        return DigitsValue(match.capturedRef(2));
    }
    uint64_t ns = 0;
    if (ParsePlainDecimal(text, kUnitFactor[unit], 3 * unit, &ns))
        return ns;
    // Exponent forms and the like: through a double, in the C locale.
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    return WholePart<uint64_t>(number * double(kUnitFactor[unit]));
}

void cTimerObjDlg::ShowValue()
{
    m_pForm->edTime->setText(ValueText(m_u64Value, m_iUnit));
    m_pForm->pbTimeUnit->setText(UnitName(m_iUnit));
}

uint64_t cTimerObjDlg::ParseValue() const
{
    return ParseText(m_pForm->edTime->text(), m_iUnit);
}

void cTimerObjDlg::OnBnClickedOk()
{
    m_u64Value = ParseValue();
}

void cTimerObjDlg::onTimeUnitClicked()
{
    m_iUnit = m_iUnit >= kS ? kNs : m_iUnit + 1;
    ShowValue();
    on_edTime_editingFinished();
}

void cTimerObjDlg::on_edTime_editingFinished()
{
    m_u64Value = ParseValue();
    m_pTimer->m_u64Value = m_u64Value;
    m_pTimer->m_fValueSet = true;
}

void cTimerObjDlg::ResetValue()
{
    m_u64Value = 5;
    m_iUnit = kNs;
    ShowValue();
}

void cTimerObjDlg::LoadValue()
{
    m_u64Value = m_pTimer->m_u64Value;
    m_dbTickPeriod = m_pTimer->m_dbTickPeriod;
    if (m_pTimer->m_fValueSet) {
        m_iUnit = BestTimeUnit(m_u64Value);
    } else {
        m_u64Value = 5;
        m_iUnit = kNs;
    }
    ShowValue();
    ShowLimits();
}

void cTimerObjDlg::ShowLimits()
{
    // 'g' with 51 digits: whole numbers without decimals, fractions without trailing zeros.
    m_pForm->lbMin->setText(tr("Minimum %1 ns").arg(QString::number(3.0 * m_dbTickPeriod, 'g', 51)));
    m_pForm->lbStep->setText(tr("Step %1 ns").arg(QString::number(m_dbTickPeriod, 'g', 51)));
}

void cTimerObjDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_pForm->retranslateUi(this);
        m_pForm->pbTimeUnit->setText(UnitName(m_iUnit));
        ShowLimits();
    }
    QWidget::changeEvent(event);
}
