/*
 * Carries a settings dialog from first show to result: it applies font and language, wires the
 * buttons, paints the group lines and records in the settings block how the dialog ended. The
 * block is held by pointer and written on closing, so it must outlive the dialog.
 */
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include "plugins/framework/dialog/DialogButtonRow.h"
#include "plugins/framework/dialog/DialogFont.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/export/DialogResult.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

PluginSettingsDialog::PluginSettingsDialog(_PLUGINCFG *cfg, QWidget *parent, const char *fontFamily, int pointSize)
    : QDialog(parent), m_cfg(cfg)
{
    ApplyDialogFont(this, fontFamily, pointSize);
}

void PluginSettingsDialog::AddButtonRow(QBoxLayout *layout, const QString &defaults, const QString &ok,
                                        const QString &cancel)
{
    const DialogButtonRow row = MakeDialogButtonRow(defaults, ok, cancel);
    m_default = row.defaults;
    m_ok = row.ok;
    m_cancel = row.cancel;
    // Leaves room for the etched rule, painted 10 pixels above the buttons.
    layout->addSpacing(12);
    layout->addLayout(row.layout);
    connect(m_default, &QPushButton::clicked, this, &PluginSettingsDialog::OnDefault);
    connect(m_ok, &QPushButton::clicked, this, &PluginSettingsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &PluginSettingsDialog::reject);
}

void PluginSettingsDialog::accept()
{
    // When StoreSettings returns false the dialog stays open and iDlgResult keeps its value.
    if (!StoreSettings(m_cfg))
        return;
    m_cfg->iDlgResult = kDlgResultOk;
    QDialog::accept();
}

void PluginSettingsDialog::reject()
{
    // With m_leaveResultWord set, cancelling leaves the earlier result in place.
    if (!m_leaveResultWord)
        m_cfg->iDlgResult = kDlgResultCancel;
    QDialog::reject();
}

void PluginSettingsDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The button is null until AddButtonRow has run; without it no group lines are painted.
    if (!m_cancel)
        return;
    QPainter painter(this);
    PaintGroupDecorations(painter, *this, m_groupTitles, m_cancel);
}

void PluginSettingsDialog::setVisible(bool visible)
{
    // Done once, at the first show rather than in the constructor, because derived constructors
    // add their controls later. It precedes QDialog::setVisible, so the dialog appears with its
    // texts already applied.
    if (visible && !m_languageApplied) {
        m_languageApplied = true;
        ApplyDialogLanguage(this, m_texts);
    }
    QDialog::setVisible(visible);
}
