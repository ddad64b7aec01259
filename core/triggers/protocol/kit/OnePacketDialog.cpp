/*
 * Carries one condition from stored bytes through an editor and back. The constructor copies the
 * caller's bytes and merges them into m_local; Attach, called later by the derived class, decodes
 * the object from there and shows its editor. OK encodes the object into a fresh record and copies
 * the two byte ranges back into m_condition and m_image, which the accessors expose. The caller's
 * own buffers are only read, so the page must fetch the result from the dialog.
 */
#include "core/triggers/protocol/kit/OnePacketDialog.h"

#include "core/triggers/clause/cTrigObj.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace jx::triggers::kit {

// The size is clamped first and the offset then limited so that offset plus size stays inside the
// record. The second initialiser uses m_condition.size(), so m_condition must stay declared before
// m_conditionOffset.
OnePacketDialog::OnePacketDialog(const uint8_t *condition, int conditionSize, int conditionOffset,
                                 const uint8_t *image, QWidget *parent, QSize formSize)
    : QDialog(parent)
    , m_formSize(formSize)
    , m_condition(size_t(std::clamp(conditionSize, 0, int(sizeof(ClauseTrigRecord)))), 0)
    , m_conditionOffset(std::clamp(conditionOffset, 0, int(sizeof(ClauseTrigRecord)) - int(m_condition.size())))
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (condition)
        std::memcpy(m_condition.data(), condition, m_condition.size());
    if (image)
        std::memcpy(m_image, image, kImageSize);
    std::memset(&m_local, 0, sizeof m_local);
    std::memcpy(RecordBytes(m_local) + m_conditionOffset, m_condition.data(), m_condition.size());
    // The image is copied last, so it wins wherever the condition's range overlaps the protocol
    // area.
    std::memcpy(RecordBytes(m_local) + kImageOffset, m_image, kImageSize);
    // The buttons must already exist and carry their names. During this constructor the object is
    // still an OnePacketDialog, so slots declared in a derived class are not connected by this
    // call.
    QMetaObject::connectSlotsByName(this);
}

OnePacketDialog::~OnePacketDialog()
{
    // The editor sits in the frame; the object deletes it first.
    m_object.reset();
}

// Gives the frame its own layout, which Attach relies on when it inserts the editor.
void OnePacketDialog::BuildForm()
{
    resize(m_formSize);
    setWindowTitle(QStringLiteral("Dialog"));
    const QFont font(QStringLiteral("Arial"), 9);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFont(font);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    auto *verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(frame);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto button = [&](const QString &text, const char *name, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(font);
        // Keeps Enter in an entry from pressing one of these buttons, as QDialog would do with
        // auto-default ones.
        b->setAutoDefault(false);
        return b;
    };
    bnDefault = button(tr("Default"), "bnDefault", ":/icon/res/WZK_BTN_DEFAULT.png");
    bnOK = button(tr("OK"), "bnOK", ":/icon/res/WZK_BTN_OK.png");
    bnCancel = button(tr("Cancel"), "bnCancel", ":/icon/res/WZK_BTN_CANCEL.png");
    horizontalLayout->addWidget(bnDefault);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
}

// Decoding comes before AfterDecode, and both before the editor is reset or refilled. With a null
// object the frame stays empty, and OK then accepts with the stored bytes unchanged.
void OnePacketDialog::Attach(std::unique_ptr<cTrigObj> object, QSize frameSize)
{
    m_object = std::move(object);
    if (!m_object)
        return;
    m_object->Encode(false, &m_local);
    AfterDecode(*m_object);
    if (QWidget *editor = m_object->Editor()) {
        // Adding the editor to the layout makes it a child of the frame.
        frame->layout()->addWidget(editor);
        editor->show();
    }
    frame->setFixedSize(frameSize);
    adjustSize();
    if (!ShowsStoredCondition(m_image))
        m_object->Reset();
    else
        m_object->UpdateEditor();
}

void OnePacketDialog::on_bnOK_clicked()
{
    if (m_object) {
        ClauseTrigRecord out;
        // Starting from zeros means that bytes Encode leaves alone come back as 0, not as their
        // earlier values.
        std::memset(&out, 0, sizeof out);
        m_object->Encode(true, &out);
        // The size of m_condition does not change, so pointers from Condition() stay valid and see
        // the new bytes.
        std::memcpy(m_condition.data(), RecordBytes(out) + m_conditionOffset, m_condition.size());
        std::memcpy(m_image, RecordBytes(out) + kImageOffset, kImageSize);
    }
    accept();
}

// Resets only the object; m_condition and m_image keep their bytes until OK.
void OnePacketDialog::on_bnDefault_clicked()
{
    if (m_object)
        m_object->Reset();
}

void OnePacketDialog::on_bnCancel_clicked()
{
    reject();
}

} // namespace jx::triggers::kit
