/*
 * Finds the decode labels that run one decoder and copies the settings of the chosen one. The
 * constructor lists the matching labels, and GetSelectedSettings maps the chosen row back to the
 * label table by its name, since the model stores no label index. The table is borrowed and must
 * outlive the dialog.
 */
#include "core/triggers/clause/dialog/GetDecoderSettingDlg.h"

#include "ui_GetDecoderSettingDlg.h"

#include "common/pictures/Pictures.h"

#include <QHeaderView>
#include <QStandardItemModel>

GetDecoderSettingDlg::GetDecoderSettingDlg(const QString &decoderName, WaveformLabelTable *labels, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GetDecoderSettingDlg>())
    , m_pLabels(labels)
    , m_strDecoderName(decoderName)
{
    InitPictures();
    m_ui->setupUi(this);
    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels({tr("Label Name"), tr("Decode")});
    const int count = m_pLabels ? m_pLabels->GetLabelCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (!RunsDecoder(i))
            continue;
        const WaveformLabelTable::LabelView label = m_pLabels->GetLabel(i);
        m_pModel->appendRow({new QStandardItem(label.name), new QStandardItem(label.decoderName)});
    }
    m_ui->tbLabelSel->setModel(m_pModel);
    m_ui->tbLabelSel->horizontalHeader()->setFont(font());
    m_ui->tbLabelSel->verticalHeader()->setFont(font());
    m_ui->tbLabelSel->resizeColumnsToContents();
}

GetDecoderSettingDlg::~GetDecoderSettingDlg() = default;

// Static, so that a caller can count before building a dialog: SyncFromDecoder gives up at zero
// and shows the list only from two labels on.
int GetDecoderSettingDlg::CountDecoderLabels(const QString &decoderName, const WaveformLabelTable *labels)
{
    if (!labels)
        return 0;
    int found = 0;
    for (int i = 0; i < labels->GetLabelCount(); ++i) {
        const WaveformLabelTable::LabelView label = labels->GetLabel(i);
        if (label.kind == WaveformLabelTable::kDecodeLabel && label.decoderName == decoderName)
            ++found;
    }
    return found;
}

bool GetDecoderSettingDlg::RunsDecoder(int index) const
{
    const WaveformLabelTable::LabelView label = m_pLabels->GetLabel(index);
    return label.kind == WaveformLabelTable::kDecodeLabel && label.decoderName == m_strDecoderName;
}

bool GetDecoderSettingDlg::GetSelectedSettings(_PLUGINCFG *out)
{
    if (!out || !m_pLabels)
        return false;
    const QModelIndex current = m_ui->tbLabelSel->currentIndex();
    const QString chosen = current.isValid() ? m_pModel->item(current.row(), 0)->text() : QString();
    for (int i = 0; i < m_pLabels->GetLabelCount(); ++i) {
        // With no row chosen the first matching label is taken. With a row chosen the name must
        // agree too, and the first match wins if two labels share it.
        if (!RunsDecoder(i) || (current.isValid() && m_pLabels->GetLabel(i).name != chosen))
            continue;
        // A label whose decoder has no instance has no settings to give.
        int32_t inputs = 0;
        // The search ends here with false instead of trying a later label, so the caller does not
        // get settings from a label the user did not pick.
        if (!m_pLabels->GetLabelChannels(i, inputs))
            return false;
        m_pLabels->GetDecodeSetting(out, i);
        return true;
    }
    return false;
}

void GetDecoderSettingDlg::on_bnOK_clicked()
{
    accept();
}

void GetDecoderSettingDlg::on_bnCancel_clicked()
{
    reject();
}
