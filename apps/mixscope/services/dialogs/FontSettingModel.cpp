/*
 * Serves a three-column table whose first column is text from data() and whose other two are live
 * editor widgets laid over the cells. The choices live in those widgets, not in the model: load()
 * and setDefaults() write to them and save() reads them back. createEditors() must run before any
 * of the three, as the editor arrays hold null until then.
 */
#include "apps/mixscope/services/dialogs/FontSettingModel.h"

#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QTableView>

namespace {

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 72;

} // namespace

FontSettingModel::FontSettingModel(QTableView *view)
    : QAbstractTableModel(view), m_settingsPath(EnvSettingsFilePath())
{
}

// The view must already use this model, since setIndexWidget() takes indexes of the view's own
// model. The view owns the widgets; the arrays only point to them.
void FontSettingModel::createEditors(QTableView *view)
{
    for (int i = 0; i < kTextPositionCount; ++i) {
        auto *fonts = new QFontComboBox(view);
        fonts->setFont(DefaultTextPositionFont());
        view->setIndexWidget(index(i, 1), fonts);
        m_fontEditors[i] = fonts;

        auto *sizes = new QComboBox(view);
        sizes->setFont(DefaultTextPositionFont());
        // Sizes run without gaps, so an item's index is its size less 6: "9" sits at index 3. The
        // number is also stored as item data, which save() reads.
        for (int size = kSmallestSize; size <= kLargestSize; ++size)
            sizes->addItem(QString::number(size), size);
        view->setIndexWidget(index(i, 2), sizes);
        m_sizeEditors[i] = sizes;
    }
}

void FontSettingModel::load()
{
    ReloadTextPositionFonts();
    EnvSettingsFile file;
    // Without a usable settings file the editors stay as they are.
    if (m_settingsPath.isEmpty() || file.preparePath(m_settingsPath, 0) != 0)
        return;
    for (int i = 0; i < kTextPositionCount; ++i) {
        const QFont font = TextPositionFont(i);
        m_fontEditors[i]->setCurrentFont(font);
        // A size without an item leaves the first one, "6".
        m_sizeEditors[i]->setCurrentIndex(qMax(0, m_sizeEditors[i]->findText(QString::number(font.pointSize()))));
    }
}

void FontSettingModel::setDefaults()
{
    for (int i = 0; i < kTextPositionCount; ++i) {
        m_fontEditors[i]->setCurrentFont(QFont(QStringLiteral("Arial")));
        m_sizeEditors[i]->setCurrentIndex(m_sizeEditors[i]->findText(QStringLiteral("9")));
    }
}

bool FontSettingModel::save()
{
    EnvSettingsFile file;
    if (m_settingsPath.isEmpty() || file.preparePath(m_settingsPath, 0) != 0)
        return false;
    for (int i = 0; i < kTextPositionCount; ++i) {
        QFont font = m_fontEditors[i]->currentFont();
        // The family editor's font carries no chosen size, so the size is set before the whole
        // font is turned into text.
        font.setPointSize(m_sizeEditors[i]->currentData().toInt());
        file.writeString(QString::fromLatin1(TextPositionKey(i)), font.toString());
    }
    // Refilled from what was just written, so the next TextPositionFont() call gives the new
    // fonts.
    ReloadTextPositionFonts();
    return true;
}

int FontSettingModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a cell has no children, so any valid parent gives 0.
    return parent.isValid() ? 0 : kTextPositionCount;
}

int FontSettingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FontSettingModel::data(const QModelIndex &index, int role) const
{
    // The settings key doubles as the row label and is translated only here; the stored key stays
    // the same in every language.
    if (role == Qt::DisplayRole && index.isValid() && index.column() == 0)
        return tr(TextPositionKey(index.row()));
    return QVariant();
}

QVariant FontSettingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Answered before the orientation is looked at, so row and column headers share the font.
    if (role == Qt::FontRole)
        return DefaultTextPositionFont();
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case 0:
            return tr("Text Position");
        case 1:
            return tr("Font");
        case 2:
            return tr("Size");
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
