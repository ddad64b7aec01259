#pragma once
// The Options dialog: the environment table on "General", the four shortcuts on "Shortcut".
// OK stores both tabs (refused while two shortcuts are equal) and, when the working folder
// changed, empties the old one's "Temp" folder.

#include <QDialog>
#include <QKeySequence>

class JxKeySequenceEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ShortcutSettingModel;
class vkrEnvSettingModel;

class EnvSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit EnvSettingDlg(QWidget *parent = nullptr);

    // OK and Cancel end the dialog through here; a dialog that deletes itself when closed must
    // then go too, or the window that keeps it would raise a hidden one next time.
    void done(int result) override;

    vkrEnvSettingModel *envModel() const { return m_envModel; }
    ShortcutSettingModel *shortcutModel() const { return m_shortcutModel; }
    JxKeySequenceEdit *shortcutEditor(int row) const { return row >= 0 && row < 4 ? m_editors[row] : nullptr; }

    // True when two rows hold the same sequence; those rows' texts are marked red.
    bool checkDuplicateShortcuts();

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();
    void on_keySequenceChanged(int iProperty, const QString &keySequenceString);
    void on_keySequenceEditFinishedDuplicateCheck();

private:
    void buildForm();
    void createShortcutEditors();
    void updateOk();

    QTabWidget *tabWidget = nullptr;
    QTableView *tbSetting = nullptr;
    QTableView *tbShortcutSetting = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    vkrEnvSettingModel *m_envModel = nullptr;
    ShortcutSettingModel *m_shortcutModel = nullptr;
    JxKeySequenceEdit *m_editors[4] = {};
    QString m_workingFolder; // as it was when the dialog opened
};
