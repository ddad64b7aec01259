/*
 * Lets the user edit the descriptions in a two-column table and saves them on OK. The texts exist
 * twice: m_descriptions holds the loaded or confirmed state, while the model holds the copy being
 * edited. Only OK carries the model's texts back to m_descriptions and to the file, so Reset All
 * and typing can still be dropped with Cancel.
 */
#include "core/triggers/protocol/sd/SD_UserDefCmdDlg.h"

#include "core/seams/UserWarnings.h"
#include "core/triggers/protocol/sd/SD_UserCommands.h"
#include "core/triggers/protocol/sd/SD_UserDefCmdModel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

using namespace jx::triggers::sd;

SD_UserDefCmdDlg::SD_UserDefCmdDlg(const QString &path, int cardType, QWidget *parent)
    : QDialog(parent)
    , m_path(path)
    , m_cardType(cardType != 0 ? 1 : 0)
    , m_numbers(UserCommandNumbers(cardType != 0))
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_descriptions = ReadUserCommandFile(m_path, m_numbers);
    m_model = std::make_unique<SD_UserDefCmdModel>(m_descriptions, m_numbers);
    tvCmdList->setModel(m_model.get());
    QMetaObject::connectSlotsByName(this);
    adjustSize();
}

// Members are destroyed before the QWidget base deletes its children, so the table outlives
// m_model and must be detached from it here.
SD_UserDefCmdDlg::~SD_UserDefCmdDlg()
{
    // The view lets go of the model before it goes.
    tvCmdList->setModel(nullptr);
}

void SD_UserDefCmdDlg::BuildForm()
{
    setObjectName(QStringLiteral("SD_UserDefCmdDlg"));
    setWindowTitle(tr("User Defined Command Setting"));
    resize(405, 377);
    QFont family = font();
    family.setFamily(QStringLiteral("Arial"));
    setFont(family);
    const QFont nine(QStringLiteral("Arial"), 9);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tvCmdList = new QTableView(this);
    tvCmdList->setObjectName(QStringLiteral("tvCmdList"));
    tvCmdList->setFont(nine);
    // Any trigger, a single click included, opens the editor; the model's flags keep column 0 out
    // of it.
    tvCmdList->setEditTriggers(QAbstractItemView::AllEditTriggers);
    tvCmdList->verticalHeader()->hide();
    verticalLayout->addWidget(tvCmdList);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto button = [&](const QString &text, const char *name, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(nine);
        // Keeps Enter in the table from pressing one of the buttons, as dialogs do with
        // auto-default buttons.
        b->setAutoDefault(false);
        return b;
    };
    bnResetAll = button(tr("Reset All"), "bnResetAll", ":/icon/res/WZK_BTN_DEFAULT.png");
    bnOK = button(tr("OK"), "bnOK", ":/icon/res/WZK_BTN_OK.png");
    bnCancel = button(tr("Cancel"), "bnCancel", ":/icon/res/WZK_BTN_CANCEL.png");
    horizontalLayout->addWidget(bnResetAll);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
}

// Lists the loaded or confirmed descriptions; texts still being edited in the table are not in it.
QStringList SD_UserDefCmdDlg::GetUserCmdList() const
{
    return UserCommandEntries(m_numbers, m_descriptions);
}

void SD_UserDefCmdDlg::on_bnResetAll_clicked()
{
    m_model->ResetAll();
}

// The dialog closes as accepted even when the save fails. The user is warned, and the new texts
// remain in m_descriptions, so GetUserCmdList returns them although the file does not have them.
void SD_UserDefCmdDlg::on_bnOK_clicked()
{
    m_descriptions = m_model->Descriptions();
    m_numbers = m_model->Numbers();
    if (!WriteUserCommandFile(m_path, m_numbers, m_descriptions))
        WarnUser(windowTitle(), tr("The user-defined commands could not be saved to \"%1\".").arg(m_path));
    accept();
}

void SD_UserDefCmdDlg::on_bnCancel_clicked()
{
    reject();
}

// Both columns share the table's width less 40 pixels: a table 380 wide gives (380 - 40) / 2 = 170
// each.
void SD_UserDefCmdDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int width = (tvCmdList->width() - 40) / 2;
    tvCmdList->setColumnWidth(0, width);
    tvCmdList->setColumnWidth(1, width);
}
