#pragma once
// The options dialog: the environment properties as a list of live editors. OK stores them and
// says which changed; a changed working directory also empties the old one's temporary folder of
// what no open window holds.

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class EnvSettingDlg;
}
class QWheelEvent;
class vkrEnvSettingModel;

class EnvSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit EnvSettingDlg(QWidget *parent = nullptr);
    ~EnvSettingDlg() override;

    // The ids whose editors differ from what they showed at opening, ascending.
    QList<int> ChangedSettingIds() const;

    vkrEnvSettingModel *model() const { return m_model; }

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();

private:
    // One row step per wheel notch, against the wheel. Outside the slots, so that the binding
    // by name does not look for an object called "WheelEvent".
    void on_WheelEvent(QWheelEvent *pEvent);

    std::unique_ptr<Ui::EnvSettingDlg> m_ui;
    vkrEnvSettingModel *m_model; // child of the table view
    QString m_folderAtOpening;   // the working folder when the dialog opened
};
