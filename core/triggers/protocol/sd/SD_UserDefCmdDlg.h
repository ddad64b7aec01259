#pragma once
// The dialog in which the user describes SD or eMMC command numbers ("User Defined Command
// Setting"). It reads the card type's file at construction and writes it on OK; Cancel leaves
// the file alone. The condition editor also builds it without showing it, only to ask
// GetUserCmdList. A file that cannot be saved keeps its old contents and is reported.

#include <QDialog>
#include <QStringList>

#include <memory>

class QPushButton;
class QTableView;
class SD_UserDefCmdModel;

class SD_UserDefCmdDlg : public QDialog
{
    Q_OBJECT

public:
    // cardType non-zero: SD, 0: eMMC.
    SD_UserDefCmdDlg(const QString &path, int cardType, QWidget *parent = nullptr);
    ~SD_UserDefCmdDlg() override;

    QStringList GetUserCmdList() const;
    QSize sizeHint() const override { return QSize(400, 300); }
    SD_UserDefCmdModel *Model() const { return m_model.get(); }
    const QStringList &Descriptions() const { return m_descriptions; }

    QTableView *tvCmdList = nullptr;
    QPushButton *bnResetAll = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnResetAll_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildForm();

    QString m_path;
    uint8_t m_cardType;
    QList<int32_t> m_numbers;
    QStringList m_descriptions;
    std::unique_ptr<SD_UserDefCmdModel> m_model;
};
