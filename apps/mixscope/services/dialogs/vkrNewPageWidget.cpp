/*
 * Forwards the clicks of the form's two tool buttons as the widget's own signals, leaving it to
 * the receiver to create a page.
 */
#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "ui_vkrNewPageWidget.h"

vkrNewPageWidget::vkrNewPageWidget(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::vkrNewPageWidget)
{
    m_ui->setupUi(this);
    DropMissingButtonIcons(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(m_ui->bnAddLA, &QToolButton::clicked, this, &vkrNewPageWidget::sig_AddLAClicked);
    connect(m_ui->bnAddPA, &QToolButton::clicked, this, &vkrNewPageWidget::sig_AddPAClicked);
}

// Defaulted here, where the generated Ui class is complete; unique_ptr needs the full type to
// delete it.
vkrNewPageWidget::~vkrNewPageWidget() = default;

void vkrNewPageWidget::SetButtonsEnabled(bool enabled)
{
    m_ui->bnAddPA->setEnabled(enabled);
    m_ui->bnAddLA->setEnabled(enabled);
}
