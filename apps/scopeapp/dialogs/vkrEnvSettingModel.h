#pragma once
// The environment table of the Options dialog's "General" tab: one row per environment value
// (EnvTableRows), the name in column 0 and an editor widget over column 1. The editors are
// loaded from the settings file when the dialog opens and written back on its OK only.

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QSlider;
class QTableView;
class QToolButton;

// A slider with its value beside it ("Default" for a value below 0).
class vkrEnvSlider : public QWidget
{
    Q_OBJECT
public:
    explicit vkrEnvSlider(QWidget *parent = nullptr);
    QSlider *slider() const { return m_slider; }
    QString labelText() const;
public slots:
    void UpdateSliderValue(int value);

private:
    QSlider *m_slider;
    QLabel *m_label;
};

// The folder text and a browse button; the choice is shown, not stored.
class vkrEnvDirSelector : public QWidget
{
    Q_OBJECT
public:
    explicit vkrEnvDirSelector(QWidget *parent = nullptr);
    QString folder() const;
    void setFolder(const QString &folder);
    QToolButton *browseButton() const { return m_button; }
public slots:
    void onBrowseDir();

private:
    QLabel *m_label;
    QToolButton *m_button;
};

class vkrEnvSettingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit vkrEnvSettingModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // One editor per row into column 1 of view.
    void createEditors(QTableView *view);
    // The editors from the file (integers as stored, the editors' ranges limit them).
    void loadEditors();
    // The editors at their rows' defaults; the file stays as it is.
    void restoreDefaults();
    // The editors into the file, then the environment values refilled from it.
    void saveEditors();

    QWidget *editor(int row) const { return row >= 0 && row < int(m_editors.size()) ? m_editors[size_t(row)] : nullptr; }

private:
    QString m_path;
    std::vector<QWidget *> m_editors;
    QString m_folder;
};
