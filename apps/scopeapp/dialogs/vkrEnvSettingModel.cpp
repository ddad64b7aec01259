/*
 * Fills the second column of a settings table with live editor widgets and moves their values to
 * and from the settings file. The kind of each row in dso::EnvTableRows() decides the widget that
 * createEditors() makes, and loading, restoring and saving cast by the same kind, so these
 * switches have to agree. m_editors keeps the widgets in row order, and loading and saving do
 * nothing until it holds one for every row. Restoring defaults changes widgets alone; the file
 * changes in saveEditors(), which then reloads the cached values.
 */
#include "apps/scopeapp/dialogs/vkrEnvSettingModel.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/ScopePaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using dso::EnvEditorKind;

namespace {

// Accepts either kind of separator as an ending, so "/data" becomes "/data/" and "/data/" stays.
// An empty string would turn into "/", the root, so callers have to rule it out first.
QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

// Passing the owner to the constructor installs the layout on it. The zero margins above and below
// let the editor fit the height of a table row.
QHBoxLayout *editorLayout(QWidget *owner)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(2, 0, 2, 0);
    return layout;
}

QFont defaultFont()
{
    return QFont(QStringLiteral("Arial"), 10);
}

} // namespace

vkrEnvSlider::vkrEnvSlider(QWidget *parent) : QWidget(parent), m_slider(new QSlider(Qt::Horizontal, this)),
    m_label(new QLabel(QStringLiteral("  "), this))
{
    QHBoxLayout *layout = editorLayout(this);
    layout->addWidget(m_slider);
    layout->addWidget(m_label);
    // valueChanged is silent when the value stays the same, so code that needs the label filled
    // calls UpdateSliderValue() itself.
    connect(m_slider, &QSlider::valueChanged, this, &vkrEnvSlider::UpdateSliderValue);
}

QString vkrEnvSlider::labelText() const
{
    return m_label->text();
}

// Ignores its argument and reads the slider, which may have clamped the value it was given. A
// negative position shows as "Default", so -1 gives that word and 40 gives "40".
void vkrEnvSlider::UpdateSliderValue(int)
{
    const int value = m_slider->value();
    m_label->setText(value < 0 ? tr("Default") : QString::number(value));
}

vkrEnvDirSelector::vkrEnvDirSelector(QWidget *parent) : QWidget(parent), m_label(new QLabel(QStringLiteral("  "), this)),
    m_button(new QToolButton(this))
{
    m_button->setIcon(QIcon(QStringLiteral(":/Pic/res/FileBrowse32.png")));
    QHBoxLayout *layout = editorLayout(this);
    // The stretch gives the spare width to the folder's text and leaves the button at its own
    // size.
    layout->addWidget(m_label, 1);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &vkrEnvDirSelector::onBrowseDir);
}

QString vkrEnvDirSelector::folder() const
{
    return m_label->text();
}

void vkrEnvDirSelector::setFolder(const QString &folder)
{
    m_label->setText(folder);
}

// Changes the label only. The new folder reaches the settings file when the model saves its
// editors.
void vkrEnvDirSelector::onBrowseDir()
{
    const QString chosen = dso::BrowseWorkingFolder(folder(), this);
    // An empty answer means that nothing was chosen, and the old folder stays. It also keeps
    // withSeparator() from turning an empty string into "/".
    if (!chosen.isEmpty())
        m_label->setText(withSeparator(dso::PathWithSlash(chosen)));
}

vkrEnvSettingModel::vkrEnvSettingModel(QObject *parent) : QAbstractTableModel(parent), m_path(EnvSettingsPath())
{
    // Gives the folder editor a text from the start, before loadEditors() has read the file.
    m_folder = EnvValue(0).toString();
}

int vkrEnvSettingModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children below its cells, so a valid parent has to answer 0, here and in
    // columnCount().
    return parent.isValid() ? 0 : kEnvRowCount;
}

int vkrEnvSettingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant vkrEnvSettingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= kEnvRowCount || index.column() > 1)
        return QVariant();
    if (role == Qt::DisplayRole && index.column() == 0)
        return tr(dso::EnvTableRows()[index.row()].name);
    if (role == Qt::FontRole)
        return defaultFont();
    // The value column gives no text of its own, since an editor widget lies over each of its
    // cells.
    return QVariant();
}

QVariant vkrEnvSettingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return section == 0 ? tr("Property") : tr("Value");
    if (orientation == Qt::Horizontal && role == Qt::FontRole)
        return defaultFont();
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The view has to show this model already, because the widgets are attached to the model's own
// indexes. Rows are handled in order, so a widget's place in m_editors is its row number.
void vkrEnvSettingModel::createEditors(QTableView *view)
{
    // Drops the pointers without deleting the widgets. They belong to the view, which deletes an
    // old index widget when a new one takes its place.
    m_editors.clear();
    for (int row = 0; row < kEnvRowCount; ++row) {
        const dso::EnvTableRow &r = dso::EnvTableRows()[row];
        QWidget *editor = nullptr;
        switch (r.kind) {
        case EnvEditorKind::CheckBox:
            editor = new QCheckBox(view);
            break;
        case EnvEditorKind::SpinBox: {
            auto *spin = new QSpinBox(view);
            // The range is set before any value is loaded, so a number from the file that lies
            // outside it is clamped by the box.
            spin->setRange(r.minimum, r.maximum);
            editor = spin;
            break;
        }
        case EnvEditorKind::ComboBox:
            // Created without entries. Choosing an index later has an effect only once the box has
            // been filled.
            editor = new QComboBox(view);
            break;
        case EnvEditorKind::FontComboBox: {
            auto *fonts = new QFontComboBox(view);
            fonts->setFont(view->font());
            editor = fonts;
            break;
        }
        case EnvEditorKind::Slider: {
            auto *slider = new vkrEnvSlider(view);
            slider->slider()->setRange(r.minimum, r.maximum);
            // Setting the range need not change the value, and then no signal comes, so the label
            // is filled by hand. The 0 is not used.
            slider->UpdateSliderValue(0);
            editor = slider;
            break;
        }
        case EnvEditorKind::Folder: {
            auto *selector = new vkrEnvDirSelector(view);
            selector->setFolder(m_folder);
            editor = selector;
            break;
        }
        }
        // Each kind has to produce a widget in the switch, as the pointer is used here without a
        // check. A new kind needs its case there and in the other switches.
        editor->setFont(view->font());
        // Named by row, so that a test driving the running program finds each line's editor.
        editor->setObjectName(QStringLiteral("envEditor%1").arg(row));
        // Hands the widget to the view, which places it over the value cell and owns it from here
        // on.
        view->setIndexWidget(index(row, 1), editor);
        m_editors.push_back(editor);
    }
}

void vkrEnvSettingModel::loadEditors()
{
    EnvSettingsFile file;
    // The comparison of the sizes also protects the indexing below, which takes one editor for
    // each row.
    if (m_path.isEmpty() || file.preparePath(m_path, 0) != 0 || int(m_editors.size()) != kEnvRowCount)
        return;
    for (int row = 0; row < kEnvRowCount; ++row) {
        const dso::EnvTableRow &r = dso::EnvTableRows()[row];
        // The untranslated name is the key in the file, while data() shows the translated one.
        // Renaming a row therefore loses its stored value.
        const QString key = QLatin1String(r.name);
        QWidget *editor = m_editors[size_t(row)];
        // The two text settings are handled here and leave by continue; the rest are read as
        // integers below.
        if (r.kind == EnvEditorKind::Folder || r.kind == EnvEditorKind::FontComboBox) {
            QString text;
            const QString def = r.kind == EnvEditorKind::Folder ? dso::DefaultWorkingFolder() : QStringLiteral("Arial");
            file.readStringPastBreak(key, text, def);
            if (r.kind == EnvEditorKind::FontComboBox) {
                static_cast<QFontComboBox *>(editor)->setCurrentFont(QFont(text));
                continue;
            }
            // A stored folder that has been removed since, or is a plain file, gives way to the
            // default.
            if (!QFileInfo(text).isDir())
                text = dso::DefaultWorkingFolder();
            // Kept in the member too, so that editors created again later start with the loaded
            // folder.
            m_folder = dso::PathWithSlash(text);
            static_cast<vkrEnvDirSelector *>(editor)->setFolder(m_folder);
            continue;
        }
        int value = r.defaultValue;
        file.readInt(key, value, r.defaultValue);
        switch (r.kind) {
        case EnvEditorKind::CheckBox:
            static_cast<QCheckBox *>(editor)->setChecked(value != 0);
            break;
        case EnvEditorKind::SpinBox:
            static_cast<QSpinBox *>(editor)->setValue(value);
            break;
        case EnvEditorKind::ComboBox:
            static_cast<QComboBox *>(editor)->setCurrentIndex(value);
            break;
        case EnvEditorKind::Slider: {
            auto *slider = static_cast<vkrEnvSlider *>(editor);
            slider->slider()->setValue(value);
            // The label takes the position the slider really has. With a maximum of 100, a stored
            // 500 is clamped and shown as 100.
            slider->UpdateSliderValue(value);
            break;
        }
        // Folder and font rows never get here, as they have left the loop body above.
        default:
            break;
        }
    }
}

// Works on whatever editors exist and needs no file. The defaults are stored only if saveEditors()
// follows.
void vkrEnvSettingModel::restoreDefaults()
{
    for (int row = 0; row < int(m_editors.size()); ++row) {
        const dso::EnvTableRow &r = dso::EnvTableRows()[row];
        QWidget *editor = m_editors[size_t(row)];
        switch (r.kind) {
        case EnvEditorKind::CheckBox:
            static_cast<QCheckBox *>(editor)->setChecked(r.defaultValue != 0);
            break;
        case EnvEditorKind::SpinBox:
            static_cast<QSpinBox *>(editor)->setValue(r.defaultValue);
            break;
        case EnvEditorKind::ComboBox:
            static_cast<QComboBox *>(editor)->setCurrentIndex(r.defaultValue);
            break;
        case EnvEditorKind::FontComboBox:
            static_cast<QFontComboBox *>(editor)->setCurrentFont(QFont(QStringLiteral("Arial")));
            break;
        case EnvEditorKind::Slider: {
            auto *slider = static_cast<vkrEnvSlider *>(editor);
            slider->slider()->setValue(r.defaultValue);
            slider->UpdateSliderValue(r.defaultValue);
            break;
        }
        case EnvEditorKind::Folder:
            // m_folder keeps its old value; only the label moves to the default.
            static_cast<vkrEnvDirSelector *>(editor)->setFolder(dso::DefaultWorkingFolder());
            break;
        }
    }
}

void vkrEnvSettingModel::saveEditors()
{
    EnvSettingsFile file;
    // The same guard as for loading, so an incomplete set of editors never overwrites the stored
    // values.
    if (m_path.isEmpty() || file.preparePath(m_path, 0) != 0 || int(m_editors.size()) != kEnvRowCount)
        return;
    for (int row = 0; row < kEnvRowCount; ++row) {
        const dso::EnvTableRow &r = dso::EnvTableRows()[row];
        const QString key = QLatin1String(r.name);
        QWidget *editor = m_editors[size_t(row)];
        switch (r.kind) {
        case EnvEditorKind::CheckBox:
            file.writeInt(key, static_cast<QCheckBox *>(editor)->isChecked() ? 1 : 0);
            break;
        case EnvEditorKind::SpinBox:
            file.writeInt(key, static_cast<QSpinBox *>(editor)->value());
            break;
        case EnvEditorKind::ComboBox:
            // Stores the position and not the text, so the order of the entries is part of the
            // file's meaning. A box with no entry chosen writes -1.
            file.writeInt(key, static_cast<QComboBox *>(editor)->currentIndex());
            break;
        case EnvEditorKind::Slider:
            // Written as the raw number, so a slider that shows "Default" stores its negative
            // value.
            file.writeInt(key, static_cast<vkrEnvSlider *>(editor)->slider()->value());
            break;
        case EnvEditorKind::FontComboBox:
            file.writeString(key, static_cast<QFontComboBox *>(editor)->currentText());
            break;
        case EnvEditorKind::Folder:
            // A folder the file cannot hold ("[") is refused there; the old one stays in force.
            file.writeString(key, static_cast<vkrEnvDirSelector *>(editor)->folder());
            break;
        }
    }
    // The environment values' own cache follows the file (its stamp changed); the GUI list is
    // refilled here.
    LoadEnvValues();
}
