#pragma once
// The options list: one row per environment property, its label in column 0 and a live editor
// over column 1. The editors are loaded from and saved to "EnvSettings.kzr"; the model also keeps
// the wheel from changing an editor the user has not clicked.

#include "core/settings/EnvPropertyTable.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

class QTableView;
class QWheelEvent;

class vkrEnvSettingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit vkrEnvSettingModel(QTableView *view);

    // One editor per row as the index widget of (id, 1); the view must show this model.
    void CreateEditors();
    // The editors show the stored values (unclamped); with no settings file they keep their
    // first state.
    void LoadValues();
    // Every editor shows its row default; nothing is written.
    void ResetToDefaults();
    // Writes every editor's value and refills the property cache; false when the settings file
    // cannot be opened (nothing written).
    bool SaveValues();
    // The editor of id shows something else than it was loaded with.
    bool IsChanged(int id) const;

    QWidget *Editor(int id) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void sig_MouseWheel(QWheelEvent *event);

private:
    // The editor of row id shows value (int rows), family (Font) or folder (Folder).
    void showValue(int id, int value, const QString &text);
    // The editor's value: check box 0/1, spin box, combo box index, slider.
    int editorValue(int id) const;
    QString editorText(int id) const;
    // The row editor that widget is, or lies inside; null for anything else.
    QWidget *editorOf(QObject *widget) const;

    QTableView *m_view;
    QString m_settingsPath;             // empty without a document folder
    QVector<QWidget *> m_editors;       // in id order; owned by the view
    QVector<int> m_loadedValues;        // as shown at opening (int rows)
    QString m_loadedFontFamily;
    QString m_loadedFolder;
    QPointer<QWidget> m_lastPressed;    // the editor of the last mouse press
};
