/*
 * Runs the options dialog around a model that makes, fills and saves the editors in its table. The
 * constructor attaches the model to the view before asking it for editors, and fills them only
 * once they exist. It also notes the working folder, which OK compares after saving to decide
 * whether the old temporary files go. Cancel leaves without saving.
 */
#include "apps/mixscope/services/dialogs/EnvSettingDlg.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "apps/mixscope/services/dialogs/vkrEnvSettingModel.h"
#include "core/settings/Folders.h"
#include "core/settings/HeldFiles.h"

#include "ui_EnvSettingDlg.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

EnvSettingDlg::EnvSettingDlg(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::EnvSettingDlg)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_model = new vkrEnvSettingModel(m_ui->tbSetting);
    connect(m_model, &vkrEnvSettingModel::sig_MouseWheel, this, &EnvSettingDlg::on_WheelEvent);
    m_ui->tbSetting->setModel(m_model);
    m_model->CreateEditors();
    m_model->LoadValues();
    // Comes after CreateEditors() so that buttons among the editors are found too.
    DropMissingButtonIcons(this);

    QHeaderView *header = m_ui->tbSetting->horizontalHeader();
    header->setFont(font());
    header->setMinimumSectionSize(200);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    m_folderAtOpening = WorkingFolder();
    m_ui->tabWidget->setCurrentIndex(0);
}

EnvSettingDlg::~EnvSettingDlg() = default;

QList<int> EnvSettingDlg::ChangedSettingIds() const
{
    QList<int> ids;
    for (int id = 0; id < kEnvPropertyCount; ++id) {
        if (m_model->IsChanged(id))
            ids.append(id);
    }
    return ids;
}

void EnvSettingDlg::on_bnOK_clicked()
{
    // Saving comes first, so WorkingFolder() already gives the new folder here; if saving fails,
    // nothing is removed.
    if (m_model->SaveValues() && WorkingFolder() != m_folderAtOpening) {
        QString old = m_folderAtOpening;
        if (!old.endsWith(QLatin1Char('/')))
            old += QLatin1Char('/');
        // Open windows still map and swap files there; only what nobody holds goes.
        RemoveUnheldFolderContents(old + QStringLiteral("Temp/"));
    }
    accept();
}

void EnvSettingDlg::on_bnCancel_clicked()
{
    reject();
}

void EnvSettingDlg::on_bnDefault_clicked()
{
    m_model->ResetToDefaults();
}

void EnvSettingDlg::on_WheelEvent(QWheelEvent *pEvent)
{
    QScrollBar *bar = m_ui->tbSetting->verticalScrollBar();
    // A notch is 120 units, so a turn of 240 away from the user moves the list up two rows.
    bar->setValue(bar->value() - pEvent->angleDelta().y() / 120);
}
