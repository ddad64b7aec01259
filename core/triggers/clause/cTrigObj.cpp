#include "core/triggers/clause/cTrigObj.h"

cTrigObj::cTrigObj(int32_t number, int32_t state, int32_t kind, QObject *parent)
    : QObject(parent)
    , m_iNumber(number)
    , m_iState(state)
    , m_iKind(kind)
{
}

cTrigObj::~cTrigObj()
{
    if (!m_pEditor)
        return;
    m_pEditor->hide();
    delete m_pEditor.data();
}

void cTrigObj::ShowEditor()
{
    if (m_pEditor)
        m_pEditor->show();
    m_fEditorShown = true;
}

void cTrigObj::HideEditor()
{
    if (m_pEditor)
        m_pEditor->hide();
    m_fEditorShown = false;
}

void cTrigObj::Reset()
{
    if (!m_pEditor)
        m_fValueSet = false;
}

void cTrigObj::UpdateEditor()
{
}

void cTrigObj::on_EditValueErr(QObject *pEdit, bool fErr)
{
    emit sig_EditValueErr(pEdit, fErr);
}
