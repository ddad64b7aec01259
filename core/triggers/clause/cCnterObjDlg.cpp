#include "core/triggers/clause/cCnterObjDlg.h"

#include "core/triggers/clause/cCounterObj.h"
#include "ui_cCnterObjDlg.h"

#include <QEvent>

#include <algorithm>

namespace {

// The spin box clamps to its own range; the count as shown, without a wrap past 2^31.
int ShownLoops(uint32_t count)
{
    return int(std::min<uint64_t>(uint64_t(count) + 1, INT32_MAX));
}

} // namespace

cCnterObjDlg::cCnterObjDlg(cCounterObj *counter, QWidget *parent)
    : QWidget(parent)
    , m_pCounter(counter)
    , m_pForm(std::make_unique<Ui::cCnterObjDlg>())
{
    m_pForm->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_iValue = int32_t(std::min<uint32_t>(m_pCounter->m_u32Count, INT32_MAX));
    if (m_pCounter->m_fValueSet) {
        m_pForm->spinBox->setValue(ShownLoops(m_pCounter->m_u32Count));
    } else {
        m_iValue = 0;
        m_pForm->spinBox->setValue(1);
    }
}

cCnterObjDlg::~cCnterObjDlg() = default;

void cCnterObjDlg::StoreValue()
{
    m_iValue = m_pForm->spinBox->value() - 1;
    m_pCounter->m_u32Count = m_iValue < 0 ? 0 : uint32_t(m_iValue);
    m_pCounter->m_fValueSet = true;
}

void cCnterObjDlg::ResetValue()
{
    m_iValue = 0;
    m_pForm->spinBox->setValue(1);
}

void cCnterObjDlg::LoadValue()
{
    m_iValue = int32_t(std::min<uint32_t>(m_pCounter->m_u32Count, INT32_MAX));
    m_pForm->spinBox->setValue(ShownLoops(m_pCounter->m_u32Count));
}

void cCnterObjDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_pForm->retranslateUi(this);
    QWidget::changeEvent(event);
}
