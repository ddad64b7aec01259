/*
 * Connects one table view with its FontSettingModel and leaves the fonts to the model.
 * Construction follows a fixed order: the model is set on the view, then editors are created in
 * its cells, then load() fills them. OK saves and closes, Default changes just the editors, and
 * Cancel closes without saving.
 */
#include "apps/mixscope/services/dialogs/FontSettingDlg.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "apps/mixscope/services/dialogs/FontSettingModel.h"

#include "ui_FontSettingDlg.h"

#include <QHeaderView>

FontSettingDlg::FontSettingDlg(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::FontSettingDlg)
{
    m_ui->setupUi(this);
    DropMissingButtonIcons(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_model = new FontSettingModel(m_ui->tbSetting);
    m_ui->tbSetting->setModel(m_model);
    QHeaderView *header = m_ui->tbSetting->horizontalHeader();
    // The header has sections only once the view has its model, so these calls must follow
    // setModel().
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, 100);
    m_model->createEditors(m_ui->tbSetting);
    m_model->load();
}

FontSettingDlg::~FontSettingDlg() = default;

void FontSettingDlg::on_bnOK_clicked()
{
    m_model->save();
    accept();
}

void FontSettingDlg::on_bnCancel_clicked()
{
    reject();
}

void FontSettingDlg::on_bnDefault_clicked()
{
    m_model->setDefaults();
}
