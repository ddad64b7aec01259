/*
 * Lets the user pick a DisplayPort or eDP version plus the channel coding, and turns the widgets'
 * state into the 248-byte choice block. The constructor builds the widgets, fills them from the
 * stored bytes through show() and connects the slots last. After that each user action runs a slot
 * that first lines up the other version box with its signals blocked, then calls update() to set
 * which boxes are enabled and to emit sig_SelectDpEdp. Choice() reads the widgets directly, so
 * m_choice holds just the bytes the picker was opened with.
 */
#include "apps/mixscope/protocol/modules/dpaux/DpVerDlg.h"

#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cstring>

namespace B = PAParamBlock;
namespace V = DpVersionChoice;

// The values are positions in cbDpVer, not version numbers: eDP 1.2 and 1.3 map to entry 2
// ("1.2"), 1.4 to 3 ("1.2a"), 1.4a and 1.4b to 4 ("1.3"), 1.5 to 7 ("2.0"). Inserting an entry in
// either list shifts these.
const int DpVerDlg::kEdpToDp[6] = {2, 2, 3, 4, 4, 7};

DpVerDlg::DpVerDlg(const uint8_t *storedChoice, bool hideCoding, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DpVerDlg"));
    setWindowTitle(tr("Form"));
    resize(421, 80);
    setMaximumHeight(90);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    rbDpVer = new QRadioButton(tr("DP version"), this);
    rbDpVer->setObjectName(QStringLiteral("rbDpVer"));
    cbDpVer = new QComboBox(this);
    cbDpVer->setObjectName(QStringLiteral("cbDpVer"));
    cbDpVer->addItems({"1.0", "1.1a", "1.2", "1.2a", "1.3", "1.4", "1.4a", "2.0", "2.1"});
    lbDpcd00108 = new QLabel(tr("DPCD 00108h"), this);
    lbDpcd00108->setObjectName(QStringLiteral("lbDpcd00108"));
    lbDpcd00108->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbDpcd00108 = new QComboBox(this);
    cbDpcd00108->setObjectName(QStringLiteral("cbDpcd00108"));
    cbDpcd00108->addItems({"8b/10b", "128b/132b"});
    rbEdpVer = new QRadioButton(tr("eDP version"), this);
    rbEdpVer->setObjectName(QStringLiteral("rbEdpVer"));
    cbEdpVer = new QComboBox(this);
    cbEdpVer->setObjectName(QStringLiteral("cbEdpVer"));
    cbEdpVer->addItems({"1.2", "1.3", "1.4", "1.4a", "1.4b", "1.5"});
    gridLayout->addWidget(rbDpVer, 0, 0);
    gridLayout->addWidget(cbDpVer, 0, 1);
    gridLayout->addWidget(lbDpcd00108, 0, 2);
    gridLayout->addWidget(cbDpcd00108, 0, 3);
    gridLayout->addWidget(rbEdpVer, 1, 0);
    gridLayout->addWidget(cbEdpVer, 1, 1);

    // Without stored bytes m_choice stays zero, so its valid word is 0 and show() takes the
    // default branch.
    if (storedChoice)
        std::memcpy(m_choice, storedChoice, kChoiceSize);
    show(m_choice);
    if (hideCoding) {
        cbDpcd00108->setCurrentIndex(0);
        cbDpcd00108->hide();
        lbDpcd00108->hide();
    }
    // Connects the on_<object name>_<signal> slots by the object names set above, so renaming a
    // widget silently cuts its slot off. It runs after show() so that filling the boxes triggers
    // no slot.
    QMetaObject::connectSlotsByName(this);
}

DpVerDlg::~DpVerDlg() = default;

void DpVerDlg::show(const uint8_t *c)
{
    // With the slots connected, an unblocked change of cbEdpVer would replace the stored
    // DisplayPort entry by the mapped one.
    const QSignalBlocker b1(rbDpVer), b2(rbEdpVer), b3(cbDpVer), b4(cbEdpVer);
    const auto index = [c](int at, int count) {
        const int32_t v = B::Get<int32_t>(c, at);
        return v >= 0 && v < count ? v : 0;
    };
    if (B::Get<int32_t>(c, V::kValid) == 0) {
        rbDpVer->setChecked(true);
        cbDpVer->setCurrentIndex(V::kDefaultDpIndex);
        cbEdpVer->setCurrentIndex(0);
        cbDpcd00108->setCurrentIndex(0);
    } else {
        if (B::Get<int32_t>(c, V::kEdp) == 1)
            rbEdpVer->setChecked(true);
        else
            rbDpVer->setChecked(true);
        cbDpVer->setCurrentIndex(index(V::kDpIndex, V::kDpCount));
        cbEdpVer->setCurrentIndex(index(V::kEdpIndex, V::kEdpCount));
        // The coding is set after the versions because update() then checks it against them: a
        // stored 128b/132b with DisplayPort 1.4 falls back to 8b/10b.
        cbDpcd00108->setCurrentIndex(index(V::kCoding, V::kCodingCount));
    }
    update();
}

// Hides QWidget::update(), so inside this class the name means this synchronisation and not a
// repaint. It emits the signal on every call with a button checked, even if the side did not
// change.
void DpVerDlg::update()
{
    if (rbDpVer->isChecked()) {
        cbDpVer->setEnabled(true);
        cbEdpVer->setEnabled(false);
        // Entry 7 is "2.0", the first DisplayPort version that offers a coding; on the eDP side it
        // is entry 5, "1.5".
        const bool coding = cbDpVer->currentIndex() >= 7;
        cbDpcd00108->setEnabled(coding);
        if (!coding)
            cbDpcd00108->setCurrentIndex(0);
        emit sig_SelectDpEdp(true);
    } else if (rbEdpVer->isChecked()) {
        cbDpVer->setEnabled(false);
        cbEdpVer->setEnabled(true);
        const bool coding = cbEdpVer->currentIndex() == 5;
        cbDpcd00108->setEnabled(coding);
        if (!coding)
            cbDpcd00108->setCurrentIndex(0);
        emit sig_SelectDpEdp(false);
    }
}

void DpVerDlg::Choice(uint8_t (&out)[kChoiceSize]) const
{
    std::memset(out, 0, kChoiceSize);
    B::Put<int32_t>(out, V::kValid, 1);
    B::Put<int32_t>(out, V::kEdp, rbEdpVer->isChecked() ? 1 : 0);
    // With eDP selected this is normally the entry mapped from the eDP version, which
    // DpAuxMasksOfChoice() turns into the DisplayPort mask.
    B::Put<int32_t>(out, V::kDpIndex, cbDpVer->currentIndex());
    B::Put<int32_t>(out, V::kEdpIndex, cbEdpVer->currentIndex());
    B::Put<int32_t>(out, V::kCoding, cbDpcd00108->currentIndex() < 0 ? 0 : cbDpcd00108->currentIndex());
}

// Each radio button reports both its check and its uncheck; only the one that becomes checked
// moves the boxes, so that the switch does not undo the other's choice.
void DpVerDlg::on_rbDpVer_toggled(bool checked)
{
    if (!checked)
        return;
    // Blocked because the eDP slot would move cbDpVer. The DisplayPort box therefore keeps the
    // mapped entry: coming from eDP 1.5 it stays on "2.0".
    const QSignalBlocker block(cbEdpVer);
    cbEdpVer->setCurrentIndex(0);
    update();
}

void DpVerDlg::on_rbEdpVer_toggled(bool checked)
{
    if (!checked)
        return;
    cbDpcd00108->setCurrentIndex(0);
    {
        const QSignalBlocker block(cbDpVer);
        const int e = cbEdpVer->currentIndex();
        cbDpVer->setCurrentIndex(kEdpToDp[e >= 0 && e < 6 ? e : 0]);
    }
    update();
}

void DpVerDlg::on_cbDpVer_currentIndexChanged(int) { update(); }

void DpVerDlg::on_cbEdpVer_currentIndexChanged(int index)
{
    {
        const QSignalBlocker block(cbDpVer);
        // An index of -1, as an emptied box reports, uses entry 0.
        cbDpVer->setCurrentIndex(kEdpToDp[index >= 0 && index < 6 ? index : 0]);
    }
    update();
}
