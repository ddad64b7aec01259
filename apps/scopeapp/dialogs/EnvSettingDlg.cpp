/*
 * Runs the options dialog, which lays editor widgets over two table models and stores them on OK.
 * The constructor builds the form, attaches each model to its table, then creates the editors and
 * fills them, an order that matters because the editors are placed by model index. Each finished
 * or model-driven shortcut change goes through updateOk, which keeps OK disabled while two rows
 * are equal. OK saves both models and compares the working folder with the one noted at opening.
 * Both ways out end in done, which also schedules the deletion.
 */
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/JxKeySequenceEdit.h"
#include "apps/scopeapp/dialogs/ShortcutSettingModel.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/dialogs/vkrEnvSettingModel.h"
#include "core/settings/Folders.h"
#include "core/settings/ScopePaths.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The look shared by both tables. It needs no model, unlike setUpHeader.
void setUpTable(QTableView *table)
{
    table->setFont(QFont(QStringLiteral("Arial"), 10));
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->setCornerButtonEnabled(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setVisible(false);
}

// Call this after setModel: the resize modes are set for columns 0 and 1, which exist only once
// the header has a model.
void setUpHeader(QTableView *table, const QFont &font)
{
    QHeaderView *header = table->horizontalHeader();
    header->setFont(font);
    header->setMinimumSectionSize(120);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
}

// The name becomes the object name, by which connectSlotsByName later finds the button's slot.
QPushButton *button(QWidget *parent, const char *name, const QString &text, const char *icon)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setMinimumWidth(80);
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    b->setFont(QFont(QStringLiteral("Arial"), 10));
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

// Accepts either kind of slash at the end: "D:/work" becomes "D:/work/", while a folder that ends
// in a backslash stays as it is.
QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

EnvSettingDlg::EnvSettingDlg(QWidget *parent) : QDialog(parent)
{
    buildForm();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QFont font = UserFont(-1); // the program's default font
    // Replaces the fonts that buildForm gave these widgets. It has to come before
    // createShortcutEditors, which copies the font of the shortcut table.
    for (QWidget *w : {static_cast<QWidget *>(bnDefault), static_cast<QWidget *>(bnOK), static_cast<QWidget *>(bnCancel),
                       static_cast<QWidget *>(tbSetting), static_cast<QWidget *>(tbShortcutSetting),
                       static_cast<QWidget *>(tabWidget)})
        w->setFont(font);

    m_envModel = new vkrEnvSettingModel(tbSetting);
    tbSetting->setModel(m_envModel);
    m_envModel->createEditors(tbSetting);
    m_envModel->loadEditors();
    setUpHeader(tbSetting, this->font());

    m_shortcutModel = new ShortcutSettingModel(tbShortcutSetting);
    tbShortcutSetting->setModel(m_shortcutModel);
    setUpHeader(tbShortcutSetting, this->font());
    connect(m_shortcutModel, &ShortcutSettingModel::keyChanged, this, &EnvSettingDlg::on_keySequenceChanged);

    createShortcutEditors();
    m_shortcutModel->loadShortcuts();
    const QList<QKeySequence> current = m_shortcutModel->currentSequences();
    // value(row) gives an empty sequence when the list is shorter than four, so a missing entry
    // leaves its editor empty.
    for (int row = 0; row < 4; ++row)
        m_editors[row]->setKeySequence(current.value(row));

    // Noted before any edit is saved, so that on_bnOK_clicked can tell whether the folder has
    // changed.
    m_workingFolder = dso::WorkingFolder();
    tabWidget->setCurrentIndex(0);
}

void EnvSettingDlg::buildForm()
{
    setObjectName(QStringLiteral("EnvSettingDlg"));
    resize(550, 400);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/EnvSetting.png")));
    setWindowTitle(tr("Options"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    tabWidget->setFont(QFont(QStringLiteral("Arial"), 10));

    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("General"));
    auto *verticalLayout_2 = new QVBoxLayout(general);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    tbSetting = new QTableView(general);
    tbSetting->setObjectName(QStringLiteral("tbSetting"));
    setUpTable(tbSetting);
    tbSetting->setEditTriggers(QAbstractItemView::AllEditTriggers);
    verticalLayout_2->addWidget(tbSetting);
    tabWidget->addTab(general, tr("General"));

    auto *shortcut = new QWidget;
    shortcut->setObjectName(QStringLiteral("Shortcut"));
    auto *verticalLayout_3 = new QVBoxLayout(shortcut);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    tbShortcutSetting = new QTableView(shortcut);
    tbShortcutSetting->setObjectName(QStringLiteral("tbShortcutSetting"));
    setUpTable(tbShortcutSetting);
    verticalLayout_3->addWidget(tbShortcutSetting);
    tabWidget->addTab(shortcut, tr("Shortcut"));
    verticalLayout->addWidget(tabWidget);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bnDefault = button(this, "bnDefault", tr("Default"), ":/Pic/res/BtnDefault.png");
    bnOK = button(this, "bnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    bnCancel = button(this, "bnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    horizontalLayout->addWidget(bnDefault);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
    // Connects on_bnOK_clicked and its like by object name, so it must follow the creation of the
    // buttons. Renaming a button or a slot alone breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Puts one editor into column 1 of each of the four rows. The model must already be set on the
// table, as setIndexWidget works with an index of the view's own model.
void EnvSettingDlg::createShortcutEditors()
{
    for (int row = 0; row < 4; ++row) {
        auto *edit = new JxKeySequenceEdit(tbShortcutSetting);
        connect(edit, &QKeySequenceEdit::editingFinished, this, &EnvSettingDlg::on_keySequenceEditFinishedDuplicateCheck);
        edit->setFont(tbShortcutSetting->font());
        // The inner line edit takes the font itself: its mark's style sheet would otherwise
        // give it the style's own.
        if (QLineEdit *line = edit->lineEdit())
            line->setFont(tbShortcutSetting->font());
        tbShortcutSetting->setIndexWidget(m_shortcutModel->index(row, 1), edit);
        m_editors[row] = edit;
    }
}

// Compares the rows in one pass, with the first row of each sequence kept in a map. If rows 0, 2
// and 3 are equal, row 2 marks 0 and 2, then row 3 marks 0 and 3, so all three end up red. Empty
// sequences are equal to each other and count as well.
bool EnvSettingDlg::checkDuplicateShortcuts()
{
    QMap<QKeySequence, int> seen;
    bool duplicate = false;
    for (int row = 0; row < 4; ++row) {
        QLineEdit *edit = m_editors[row]->lineEdit();
        if (edit)
            edit->setStyleSheet(QString());
        const QKeySequence sequence = m_editors[row]->keySequence();
        const auto found = seen.constFind(sequence);
        if (found != seen.constEnd()) {
            for (int marked : {found.value(), row}) {
                if (QLineEdit *e = m_editors[marked]->lineEdit())
                    e->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
            }
            duplicate = true;
        } else {
            seen.insert(sequence, row);
        }
    }
    return duplicate;
}

void EnvSettingDlg::updateOk()
{
    bnOK->setEnabled(!checkDuplicateShortcuts());
}

// Brings a change made in the model into the matching editor. Setting a sequence by code does not
// emit editingFinished, so the duplicate check is called here directly.
void EnvSettingDlg::on_keySequenceChanged(int iProperty, const QString &keySequenceString)
{
    // The null test matters because the model is connected before the editors exist.
    if (iProperty < 0 || iProperty >= 4 || !m_editors[iProperty])
        return;
    // The text is read in the platform's native form, so the model has to send it in that form.
    m_editors[iProperty]->setKeySequence(QKeySequence(keySequenceString, QKeySequence::NativeText));
    updateOk();
}

void EnvSettingDlg::on_keySequenceEditFinishedDuplicateCheck()
{
    updateOk();
}

// Restores only the tab in view; the other one keeps its edits.
void EnvSettingDlg::on_bnDefault_clicked()
{
    if (tabWidget->currentIndex() == 0)
        m_envModel->restoreDefaults();
    else
        m_shortcutModel->restoreDefaultShortcuts();
}

void EnvSettingDlg::on_bnCancel_clicked()
{
    reject();
}

void EnvSettingDlg::on_bnOK_clicked()
{
    // Saved first, since the working folder read further down is meant to be the new one.
    m_envModel->saveEditors();
    QList<QKeySequence> sequences;
    // The list is in row order, the same order in which the constructor filled the editors.
    for (JxKeySequenceEdit *edit : m_editors)
        sequences.append(edit->keySequence());
    m_shortcutModel->saveShortcuts(sequences);
    const QString now = dso::WorkingFolder();
    if (now != m_workingFolder) {
        // The old folder's temporary files are of no further use; failures are of no concern.
        ClearFolder(dso::PathWithSlash(withSeparator(m_workingFolder) + QStringLiteral("Temp/")));
    }
    accept();
}

// Both accept() and reject() arrive here. The deletion is only scheduled, because the call usually
// comes from the click of a child button, which must not be destroyed while its signal is still
// being delivered.
void EnvSettingDlg::done(int result)
{
    QDialog::done(result);
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}
