/*
 * Presents the environment properties as a table whose second column consists of live widgets, and
 * moves their values to and from the settings file. The property table drives everything: a row's
 * kind decides which widget is built, how its value is read or written, and which loaded value it
 * is compared with. CreateEditors() has to come first, then LoadValues(), after which the widgets
 * hold the current state until SaveValues() writes them. The model is also the event filter of its
 * editors and hands on wheel turns over an editor that was not the last one pressed.
 */
#include "apps/mixscope/services/dialogs/vkrEnvSettingModel.h"

#include "apps/mixscope/services/dialogs/EnvSettingEditors.h"
#include "common/text/PathText.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QWheelEvent>

namespace {

// The untranslated label doubles as the key in the file, so renaming a label cuts the row off from
// values stored under the old one.
QString keyOf(int id)
{
    return QString::fromLatin1(EnvPropertyRow(id).label);
}

QString trDlg(const char *text)
{
    return QCoreApplication::translate("EnvSettingDlg", text);
}

} // namespace

// The view is the model's parent and so deletes it. The editor slots stay null until
// CreateEditors().
vkrEnvSettingModel::vkrEnvSettingModel(QTableView *view)
    : QAbstractTableModel(view), m_view(view), m_settingsPath(EnvSettingsFilePath()),
      m_editors(kEnvPropertyCount, nullptr), m_loadedValues(kEnvPropertyCount, 0)
{
}

void vkrEnvSettingModel::CreateEditors()
{
    for (int id = 0; id < kEnvPropertyCount; ++id) {
        const EnvPropertyDef &row = EnvPropertyRow(id);
        QWidget *editor = nullptr;
        QWidget *filtered = nullptr; // what the wheel and the presses are watched on
        // A new kind needs a case here, since editor would stay null and is used right after the
        // switch. It also needs its branch in showValue() and in editorValue() or editorText().
        switch (row.kind) {
        case EnvPropertyKind::Check:
            editor = new QCheckBox(m_view);
            break;
        case EnvPropertyKind::Number: {
            auto *spin = new QSpinBox(m_view);
            spin->setRange(row.minimum, row.maximum);
            editor = spin;
            break;
        }
        case EnvPropertyKind::Choice: {
            auto *combo = new QComboBox(m_view);
            for (int i = 0; i < row.choiceCount; ++i)
                combo->addItem(trDlg(row.choices[i]));
            editor = combo;
            break;
        }
        case EnvPropertyKind::Font: {
            auto *fonts = new QFontComboBox(m_view);
            fonts->setCurrentFont(m_view->font());
            editor = fonts;
            break;
        }
        case EnvPropertyKind::Slider: {
            auto *slider = new vkrEnvSlider(m_view);
            slider->slider()->setRange(row.minimum, row.maximum);
            slider->UpdateSliderValue(0);
            // Wheel and presses go to the inner slider, so that is watched instead of the
            // surrounding widget; editorOf() later leads back to the row's editor.
            filtered = slider->slider();
            editor = slider;
            break;
        }
        case EnvPropertyKind::Folder:
            editor = new vkrEnvDirSelector(m_view);
            break;
        }
        if (!filtered)
            filtered = editor;
        // A press lands on the innermost widget (a spin box's line edit), so the children are
        // watched too.
        filtered->installEventFilter(this);
        for (QWidget *child : filtered->findChildren<QWidget *>())
            child->installEventFilter(this);
        editor->setFont(m_view->font());
        m_editors[id] = editor;
        // The view takes ownership of the widget, and ignores the call if the index belongs to a
        // model it does not show.
        m_view->setIndexWidget(index(id, 1), editor);
    }
}

void vkrEnvSettingModel::LoadValues()
{
    EnvSettingsFile file;
    // preparePath() reports success as 0. On any other result the loaded values stay as they were,
    // too.
    if (m_settingsPath.isEmpty() || file.preparePath(m_settingsPath, 0) != 0)
        return;
    for (int id = 0; id < kEnvPropertyCount; ++id) {
        const EnvPropertyDef &row = EnvPropertyRow(id);
        if (row.kind == EnvPropertyKind::Font) {
            const QString fallback = QString::fromLatin1(kEnvDefaultFontFamily);
            m_loadedFontFamily = fallback;
            file.readString(keyOf(id), m_loadedFontFamily, fallback);
            showValue(id, 0, m_loadedFontFamily);
        } else if (row.kind == EnvPropertyKind::Folder) {
            const QString fallback = EnvSettingDefaultFolder();
            QString folder = fallback;
            file.readString(keyOf(id), folder, fallback);
            folder = NativePath(folder);
            // A stored folder that no longer exists is replaced by the default. The replacement
            // also becomes the loaded value, so it does not by itself count as a change.
            if (folder.isEmpty() || !QFileInfo(folder).isDir())
                folder = fallback;
            m_loadedFolder = folder;
            showValue(id, 0, folder);
        } else {
            int value = row.defaultValue;
            file.readInt(keyOf(id), value, row.defaultValue);
            // The number is kept as stored, while spin boxes and sliders limit what they show:
            // with a maximum of 10, a stored 12 appears as 10 and IsChanged() is true.
            m_loadedValues[id] = value;
            showValue(id, value, QString());
        }
    }
}

// The loaded values are left alone, so IsChanged() afterwards reports the rows whose default
// differs from what was loaded.
void vkrEnvSettingModel::ResetToDefaults()
{
    for (int id = 0; id < kEnvPropertyCount; ++id) {
        const EnvPropertyDef &row = EnvPropertyRow(id);
        if (row.kind == EnvPropertyKind::Font)
            showValue(id, 0, QString::fromLatin1(kEnvDefaultFontFamily));
        else if (row.kind == EnvPropertyKind::Folder)
            showValue(id, 0, EnvSettingDefaultFolder());
        else
            showValue(id, row.defaultValue, QString());
    }
}

// The editors must exist by now, because a missing one reads as 0 or as empty text. The loaded
// values are not renewed, so IsChanged() goes on comparing with the last LoadValues().
bool vkrEnvSettingModel::SaveValues()
{
    EnvSettingsFile file;
    if (m_settingsPath.isEmpty() || file.preparePath(m_settingsPath, 0) != 0)
        return false;
    for (int id = 0; id < kEnvPropertyCount; ++id) {
        const EnvPropertyKind kind = EnvPropertyRow(id).kind;
        if (kind == EnvPropertyKind::Font || kind == EnvPropertyKind::Folder)
            file.writeString(keyOf(id), editorText(id));
        else
            file.writeInt(keyOf(id), editorValue(id));
    }
    // Comes after the loop so that the cache is refilled with all the new values.
    ReloadEnvSettingCache();
    return true;
}

bool vkrEnvSettingModel::IsChanged(int id) const
{
    if (id < 0 || id >= kEnvPropertyCount)
        return false;
    switch (EnvPropertyRow(id).kind) {
    case EnvPropertyKind::Font:
        return editorText(id) != m_loadedFontFamily;
    case EnvPropertyKind::Folder:
        return editorText(id) != m_loadedFolder;
    default:
        return editorValue(id) != m_loadedValues[id];
    }
}

QWidget *vkrEnvSettingModel::Editor(int id) const
{
    return id >= 0 && id < kEnvPropertyCount ? m_editors[id] : nullptr;
}

// The widget's type, not the row's kind, selects the branch; value or text is ignored where it
// does not apply. A slot that is still null matches no branch.
void vkrEnvSettingModel::showValue(int id, int value, const QString &text)
{
    QWidget *editor = m_editors[id];
    if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        check->setChecked(value != 0);
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // This test must precede the one for QComboBox, from which QFontComboBox derives;
        // otherwise a font row would be treated as a choice and set by index.
        spin->setValue(value);
    } else if (auto *fonts = qobject_cast<QFontComboBox *>(editor)) {
        fonts->setCurrentFont(QFont(text));
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // An index without a choice leaves the box without a current entry.
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    } else if (auto *slider = qobject_cast<vkrEnvSlider *>(editor)) {
        slider->slider()->setValue(value);
        // The value is read back because setValue() limits it to the range: with a maximum of 10,
        // a 12 is passed on as 10.
        slider->UpdateSliderValue(slider->slider()->value());
    } else if (auto *folder = qobject_cast<vkrEnvDirSelector *>(editor)) {
        folder->SetPath(text);
    }
}

// Font rows must go through editorText(): their box is a QComboBox too and would yield a list
// index here.
int vkrEnvSettingModel::editorValue(int id) const
{
    QWidget *editor = m_editors[id];
    if (auto *check = qobject_cast<QCheckBox *>(editor))
        return check->isChecked() ? 1 : 0;
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        return spin->value();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentIndex();
    if (auto *slider = qobject_cast<vkrEnvSlider *>(editor))
        return slider->slider()->value();
    return 0;
}

QString vkrEnvSettingModel::editorText(int id) const
{
    QWidget *editor = m_editors[id];
    if (auto *fonts = qobject_cast<QFontComboBox *>(editor))
        return fonts->currentFont().family();
    if (auto *folder = qobject_cast<vkrEnvDirSelector *>(editor))
        return folder->Path();
    return QString();
}

// Climbs the parent chain, for example from a spin box's line edit to the spin box, and stops at
// the view.
QWidget *vkrEnvSettingModel::editorOf(QObject *widget) const
{
    for (QObject *o = widget; o && o != m_view; o = o->parent()) {
        if (auto *w = qobject_cast<QWidget *>(o); w && m_editors.contains(w))
            return w;
    }
    return nullptr;
}

bool vkrEnvSettingModel::eventFilter(QObject *watched, QEvent *event)
{
    // CreateEditors() puts the filter on the editors alone, so a press elsewhere in the table
    // leaves the last pressed editor open to the wheel. The press itself is passed on.
    if (event->type() == QEvent::MouseButtonPress) {
        m_lastPressed = editorOf(watched);
    } else if (event->type() == QEvent::Wheel) {
        QWidget *editor = editorOf(watched);
        if (editor && editor != m_lastPressed) {
            // The event lives only during this call, so a receiver must handle it directly and not
            // through a queued connection.
            emit sig_MouseWheel(static_cast<QWheelEvent *>(event));
            // Swallows the event; otherwise the editor would still change its value.
            return true;
        }
    }
    return QAbstractTableModel::eventFilter(watched, event);
}

// A valid parent is a cell, and cells of a flat table have no children.
int vkrEnvSettingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kEnvPropertyCount;
}

int vkrEnvSettingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

// Column 1 returns nothing, as the editor widgets cover it.
QVariant vkrEnvSettingModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() == 0 && index.row() < kEnvPropertyCount)
        return trDlg(EnvPropertyRow(index.row()).label);
    return QVariant();
}

QVariant vkrEnvSettingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return trDlg(QT_TRANSLATE_NOOP("EnvSettingDlg", "Property"));
        if (section == 1)
            return trDlg(QT_TRANSLATE_NOOP("EnvSettingDlg", "Value"));
    }
    // Applies to both orientations and to any section.
    if (role == Qt::FontRole)
        return QFont(QStringLiteral("Arial"), 10);
    return QAbstractTableModel::headerData(section, orientation, role);
}
