#pragma once
// "Synchronize Settings From Decoder": lists the decode labels of a waveform view that run one
// decoder, lets the user pick one and hands back that decoder instance's settings block.

#include "core/triggers/clause/dialog/WaveformLabelTable.h"

#include <QDialog>

#include <memory>

class QStandardItemModel;

namespace Ui {
class GetDecoderSettingDlg;
}

class GetDecoderSettingDlg : public QDialog
{
    Q_OBJECT

public:
    GetDecoderSettingDlg(const QString &decoderName, WaveformLabelTable *labels, QWidget *parent = nullptr);
    ~GetDecoderSettingDlg() override;

    // Decode labels (kind 2) running the decoder; names compare case-sensitively.
    static int CountDecoderLabels(const QString &decoderName, const WaveformLabelTable *labels);

    // The settings of the chosen row's label (the first listed label when no row is chosen)
    // into out. Only decode labels running this decoder are taken, and only one that has a
    // decoder instance; false, out untouched, otherwise.
    bool GetSelectedSettings(_PLUGINCFG *out);

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();

private:
    bool RunsDecoder(int index) const;

    std::unique_ptr<Ui::GetDecoderSettingDlg> m_ui;
    WaveformLabelTable *m_pLabels; // not owned
    QString m_strDecoderName;
    QStandardItemModel *m_pModel;
};
