#pragma once
// The font list of the font settings dialog: per text position a family and a size editor.

#include "apps/mixscope/services/dialogs/TextPositionFonts.h"

#include <QAbstractTableModel>

class QComboBox;
class QFontComboBox;
class QTableView;

class FontSettingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FontSettingModel(QTableView *view);

    // The editors as index widgets of columns 1 and 2.
    void createEditors(QTableView *view);
    // The editors show the stored fonts (the cache is refilled on the way).
    void load();
    // "Arial" 9 everywhere; nothing written.
    void setDefaults();
    // Stores the chosen fonts and refills the cache; false when the file cannot be opened.
    bool save();

    QFontComboBox *fontEditor(int position) const { return m_fontEditors[position]; }
    QComboBox *sizeEditor(int position) const { return m_sizeEditors[position]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QFontComboBox *m_fontEditors[kTextPositionCount] = {};
    QComboBox *m_sizeEditors[kTextPositionCount] = {};
    QString m_settingsPath; // empty without a document folder
};
