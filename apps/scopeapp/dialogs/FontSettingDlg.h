#pragma once
// The Font Settings dialog: family and size of the three font roles (waveform windows, menu bar
// and control panel, report windows), loaded from the settings file when it opens and stored
// on OK; the fonts in force (UserFontCache) then hold what was stored.

#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontComboBox;
class QPushButton;
class QTableView;

class FontSettingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class FontSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FontSettingDlg(QWidget *parent = nullptr);

    // OK and Cancel end the dialog through here; a dialog that deletes itself when closed must
    // then go too, or the window that keeps it would raise a hidden one next time.
    void done(int result) override;
    QFontComboBox *fontBox(int row) const { return row >= 0 && row < 3 ? m_fonts[row] : nullptr; }
    QComboBox *sizeBox(int row) const { return row >= 0 && row < 3 ? m_sizes[row] : nullptr; }

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();
    void onCurrentFontChanged(const QFont &font);

private:
    void setRow(int row, const QFont &font);

    QTableView *tbSetting = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    FontSettingModel *m_model = nullptr;
    QFontComboBox *m_fonts[3] = {};
    QComboBox *m_sizes[3] = {};
};
