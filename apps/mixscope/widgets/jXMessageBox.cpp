#include "apps/mixscope/widgets/jXMessageBox.h"

#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// One entry per parent widget for the whole run (entry 0 serves boxes without a parent).
struct Suppression
{
    const QWidget *address;
    QPointer<QWidget> alive; // an entry whose parent is gone never matches a newcomer at its address
    int flags;               // bit 0: boxes of this parent are answered without being shown
    int role;                // the role the user answered with when ticking the check box
};

std::vector<Suppression> &suppressionTable()
{
    static std::vector<Suppression> table;
    return table;
}

int suppressionSlotFor(QWidget *parent)
{
    std::vector<Suppression> &table = suppressionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Suppression &s = table[i];
        if (s.address == parent && (parent == nullptr || !s.alive.isNull()))
            return int(i);
    }
    table.push_back({parent, parent, 0, 1});
    return int(table.size() - 1);
}

} // namespace

jXMessageBox::jXMessageBox(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont("Arial", 9));
    m_iSuppressionSlot = suppressionSlotFor(parent);
}

QPushButton *jXMessageBox::addButton(const QString &text, int role)
{
    if (role < 0 || role >= kRoleCount)
        return nullptr;
    auto *button = new QPushButton(text, this);
    addButton(button, role);
    return button;
}

void jXMessageBox::addButton(QAbstractButton *button, int role)
{
    if (!button)
        return;
    button->setParent(this);
    m_Roles.append(role);
    m_Buttons.append(button);
    connect(button, &QAbstractButton::clicked, this, &jXMessageBox::onBtnClicked);
}

void jXMessageBox::LayOut()
{
    delete layout();
    delete m_pIconLabel;
    delete m_pTextLabel;
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_pIconLabel = new QLabel(this);
    static const QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                               QMessageBox::Critical, QMessageBox::Question};
    const QMessageBox::Icon icon = m_iIcon >= 0 && m_iIcon <= 4 ? kIcons[m_iIcon] : QMessageBox::NoIcon;
    const QPixmap pixmap = QMessageBox::standardIcon(icon);
    m_pIconLabel->setPixmap(pixmap);
    m_pIconLabel->setFixedSize(pixmap.isNull() ? QSize(0, 0) : pixmap.size() / pixmap.devicePixelRatio());
    m_pTextLabel = new QLabel(m_strText, this);
    m_pTextLabel->setFont(font());
    top->addWidget(m_pIconLabel);
    top->addWidget(m_pTextLabel);
    main->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAbstractButton *button : m_Buttons)
        buttons->addWidget(button);
    main->addLayout(buttons);
    if (!m_pCheck) {
        m_pCheck = new QCheckBox(tr("Don't show this message again for this session"), this);
        m_pCheck->setFont(font());
    }
    main->addWidget(m_pCheck);
}

int jXMessageBox::exec()
{
    // The real seam runs the dialog's exec, which lands here again: that is the dialog's own loop.
    if (m_fRunning)
        return QDialog::exec();

    const Suppression &s = suppressionTable()[std::size_t(m_iSuppressionSlot)];
    if (s.flags & 1) {
        m_pClicked = nullptr;
        m_iResult = 1;
        for (int i = 0; i < m_Buttons.size(); ++i) {
            if (m_Roles[i] == s.role) {
                m_pClicked = m_Buttons[i];
                m_iResult = s.role;
                break;
            }
        }
        return m_iResult;
    }
    if (isUnattended()) {
        // Nobody is there to ask (a remote command runs): the affirmative answer, unshown, as
        // for a box its user chose not to see again; else the first button.
        m_pClicked = m_Buttons.isEmpty() ? nullptr : m_Buttons.first();
        m_iResult = m_Buttons.isEmpty() ? 1 : m_Roles.first();
        for (const int role : {kRoleYes, kRoleAccept, kRoleApply}) {
            const int at = m_Roles.indexOf(role);
            if (at >= 0) {
                m_pClicked = m_Buttons[at];
                m_iResult = role;
                break;
            }
        }
        return m_iResult;
    }

    LayOut();
    m_pClicked = nullptr;
    m_iResult = 1;
    m_fRunning = true;
    modalDialogs().execDialog(*this);
    m_fRunning = false;
    return m_iResult;
}

void jXMessageBox::onBtnClicked()
{
    const int at = m_Buttons.indexOf(qobject_cast<QAbstractButton *>(sender()));
    if (at < 0)
        return;
    if (m_pCheck && m_pCheck->isChecked()) {
        Suppression &s = suppressionTable()[std::size_t(m_iSuppressionSlot)];
        if (!(s.flags & 1))
            s.role = m_Roles[at];
        s.flags |= 1;
    }
    m_pClicked = m_Buttons[at];
    m_iResult = m_Roles[at];
    close();
}
