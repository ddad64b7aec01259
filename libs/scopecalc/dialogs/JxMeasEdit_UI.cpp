/*
 * Edits one entry inside a private copy of the measurement settings. The constructor copies the
 * record, builds the page for the entry's type and fills it, but leaves it outside the form;
 * AddSettingsPage has to place it before the user can see it. OK writes the page and the name back
 * into the copy and passes the whole copy to the result callback, while Cancel drops it. Until
 * AddSettingsPage hands the page to the group box, the dialog's destructor has to free it.
 */
#include "libs/scopecalc/dialogs/JxMeasEdit_UI.h"

#include "libs/scopecalc/dialogs/DialogStyle.h"
#include "libs/scopecalc/dialogs/MeasPages.h"

#include "libs/scopecalc/AnalysisNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

JxMeasEdit_UI::JxMeasEdit_UI(QFont font, CtrlPanelParam *param, int position, void (*result)(const MEAS_SETTINGS &),
                             QWidget *parent)
    : QDialog(parent), m_position(position), m_type(-1), m_font(font), m_result(result)
{
    // The form comes first, since the title, name and font steps below write to its widgets.
    SetupForm();
    setWindowFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    m_settings = param->MeasSettings();

    // This local entry only feeds the name field and the page; OK writes to the entry inside
    // m_settings instead. A position outside the list leaves it default-constructed.
    _OneMeasureSettings entry;
    if (position >= 0 && position < m_settings.listMeasItem.size())
        entry = m_settings.listMeasItem.at(position);
    entry.flag0 = false;
    m_type = entry.type;
    // The type is checked before it indexes the name table. An unknown type keeps the group's
    // general title and supplies no fallback name.
    const bool known = m_type >= 0 && m_type < kMeasTypeCount;
    const QString typeName = known ? AnalysisNames::MeasurePickerNames[m_type] : QString();
    if (known)
        gbMeasSettings->setTitle(typeName);
    if (entry.name.isEmpty())
        entry.name = typeName;
    // The limit is set before the text, so a longer stored name is cut to 30 characters when it is
    // shown.
    edName->setMaxLength(30);
    edName->setText(entry.name);

    m_pPage = CreateMeasPage(m_type, m_font, &entry, param);
    if (m_pPage) {
        m_pPage->LoadSettings(&entry);
        m_pPage->SetTimeRangeVisible(false);
    }
    UpdateFont();
}

JxMeasEdit_UI::~JxMeasEdit_UI()
{
    // A page never added to the layout has no parent.
    if (m_pPage && !m_pPage->parent())
        delete m_pPage;
}

void JxMeasEdit_UI::SetupForm()
{
    setObjectName(QStringLiteral("JxMeasEdit_UI"));
    resize(495, 391);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(300, 0);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Edit_Btn.png")));
    setStyleSheet(DialogStyleSheet(DialogSheet::MeasEdit));
    setWindowTitle(tr("Edit Measurement"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    gbName = new QGroupBox(tr("Name"), this);
    gbName->setObjectName(QStringLiteral("gbName"));
    auto *verticalLayout_2 = new QVBoxLayout(gbName);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(4);
    verticalLayout_2->setContentsMargins(4, 4, 4, 4);
    edName = new QLineEdit(gbName);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edName->setFocusPolicy(Qt::StrongFocus);
    verticalLayout_2->addWidget(edName);
    verticalLayout->addWidget(gbName);

    gbMeasSettings = new QGroupBox(tr("Edit Measurement"), this);
    gbMeasSettings->setObjectName(QStringLiteral("gbMeasSettings"));
    gbMeasSettings->setFont(QFont(QStringLiteral("Arial")));
    // The grid stays empty until AddSettingsPage fills it; the spacer below the group takes up the
    // spare height.
    auto *gridLayout = new QGridLayout(gbMeasSettings);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout->addWidget(gbMeasSettings);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins m = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(m.left(), m.top(), m.right(), 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon(QString::fromLatin1(icon)), text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(80);
        // With click focus only, the Tab key does not stop at these buttons.
        b->setFocusPolicy(Qt::ClickFocus);
        horizontalLayout->addWidget(b);
        return b;
    };
    btnOK = button("btnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    btnCancel = button("btnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    verticalLayout->addLayout(horizontalLayout);
    // This must follow the creation of all named widgets, because it finds the children by object
    // name to connect the button slots.
    QMetaObject::connectSlotsByName(this);
}

// Replaces the Arial set in SetupForm with the host's font; the page received that font when it
// was created.
void JxMeasEdit_UI::UpdateFont()
{
    for (QWidget *w : {static_cast<QWidget *>(gbName), static_cast<QWidget *>(edName),
                       static_cast<QWidget *>(gbMeasSettings), static_cast<QWidget *>(btnOK),
                       static_cast<QWidget *>(btnCancel)})
        w->setFont(m_font);
}

void JxMeasEdit_UI::AddSettingsPage()
{
    // A parent means the page is already placed, so a second call does nothing. Adding it to the
    // layout makes the group box its parent, and Qt then deletes it with the form.
    if (!m_pPage || m_pPage->parent())
        return;
    gbMeasSettings->layout()->addWidget(m_pPage);
    // The two-source pages are wider than the form's first size: grow to show them whole.
    resize(size().expandedTo(sizeHint()));
}

void JxMeasEdit_UI::on_btnOK_clicked()
{
    // With a position outside the list, nothing is saved and no callback runs, but the dialog
    // still closes as accepted.
    if (m_position >= 0 && m_position < m_settings.listMeasItem.size()) {
        _OneMeasureSettings &entry = m_settings.listMeasItem[m_position];
        if (m_pPage)
            m_pPage->SaveSettings(&entry);
        // The state list is checked on its own, as it may be shorter than the item list. The mark
        // is set before the callback so that the host receives it with the edited entry.
        if (m_position < m_settings.listMeasState.size())
            m_settings.listMeasState[m_position] = 3;
        // The name is written after SaveSettings, so the typed name wins over anything the page
        // stores there.
        entry.name = edName->text();
        if (m_result)
            m_result(m_settings);
    }
    accept();
}

void JxMeasEdit_UI::on_btnCancel_clicked()
{
    reject();
}
