#pragma once
// The font settings dialog: family and size of each text position on the waveform displays.

#include <QDialog>

#include <memory>

namespace Ui {
class FontSettingDlg;
}
class FontSettingModel;

class FontSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FontSettingDlg(QWidget *parent = nullptr);
    ~FontSettingDlg() override;

    FontSettingModel *model() const { return m_model; }

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();

private:
    std::unique_ptr<Ui::FontSettingDlg> m_ui;
    FontSettingModel *m_model; // child of the table view
};
