/*
 * Finds the controls below a root by class name, then either connects their edit signals to one
 * slot that raises both change flags or puts them back to a blank state. Nothing here lowers the
 * flags again, so that is up to their reader.
 */
#include "apps/mixscope/protocol/pages/cCommonWidgetChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cstring>

namespace {
// metaObject() gives the run-time class: a subclass with Q_OBJECT has its own name and is passed
// over, while one without it still reports its base's name.
bool isClass(const QWidget *w, const char *name) { return std::strcmp(w->metaObject()->className(), name) == 0; }
} // namespace

cCommonWidgetChange::cCommonWidgetChange() : QWidget(nullptr) {}

void cCommonWidgetChange::On_WidgetChange()
{
    m_u8Changed = 1;
    m_u8Changed2 = 1;
}

void cCommonWidgetChange::WatchChildWidgets(QWidget *root)
{
    m_pRoot = root;
    if (!root)
        return;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (isClass(w, "QLineEdit")) {
            connect(w, SIGNAL(textEdited(const QString &)), this, SLOT(On_WidgetChange()));
        } else if (isClass(w, "QRadioButton")) {
            connect(w, SIGNAL(clicked()), this, SLOT(On_WidgetChange()));
            w->setFont(font());
        } else if (isClass(w, "QComboBox")) {
            connect(w, SIGNAL(currentIndexChanged(int)), this, SLOT(On_WidgetChange()));
            connect(w, SIGNAL(editTextChanged(const QString &)), this, SLOT(On_WidgetChange()));
        } else if (isClass(w, "QCheckBox")) {
            connect(w, SIGNAL(stateChanged(int)), this, SLOT(On_WidgetChange()));
        } else if (isClass(w, "QSpinBox")) {
            connect(w, SIGNAL(valueChanged(int)), this, SLOT(On_WidgetChange()));
        } else if (isClass(w, "QGroupBox")) {
            connect(w, SIGNAL(clicked(bool)), this, SLOT(On_WidgetChange()));
        }
    }
}

void cCommonWidgetChange::ClearChildWidgets(QWidget *root)
{
    m_pRoot = root;
    if (!root)
        return;
    // Signals are not blocked: on a watched page a combo box or check box that changes here raises
    // the flags, whereas clear() emits no textEdited and setChecked() on a group box emits no
    // clicked.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (isClass(w, "QLineEdit"))
            static_cast<QLineEdit *>(w)->clear();
        else if (isClass(w, "QComboBox"))
            static_cast<QComboBox *>(w)->setCurrentIndex(0);
        else if (isClass(w, "QCheckBox"))
            static_cast<QCheckBox *>(w)->setChecked(false);
        else if (isClass(w, "QGroupBox"))
            static_cast<QGroupBox *>(w)->setChecked(false);
    }
}
