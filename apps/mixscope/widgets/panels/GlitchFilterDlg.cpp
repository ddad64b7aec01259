/*
 * Edits a copy of a glitch filter record through one check box per channel and a width slider. The
 * constructor builds the form, loads the copy into the controls and then connects the slots by
 * object name. Until OK the edits live only in the controls; OK packs them back into the copy,
 * which the owner fetches with FilterInfo(), while Cancel leaves the copy as it was. The free
 * functions format the same record for display outside the dialog.
 */
#include "apps/mixscope/widgets/panels/GlitchFilterDlg.h"

#include "apps/mixscope/widgets/panels/PanelPictures.h"
#include "common/pictures/Pictures.h"
#include "core/format/DataValueFormat.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBoxesPerRow = 8;
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 7;


// The width in nanoseconds, six significant digits; no text for an unknown rate.
QString WidthNs(int samples, uint64_t sampleRate)
{
    if (sampleRate == 0)
        return QString();
    // At 200 MHz a sample lasts 5 ns, so 3 samples read "15 ns"; at 300 MHz one sample reads
    // "3.33333 ns". The 'g' format drops trailing zeros.
    return QString::number(samples * (1e9 / double(sampleRate)), 'g', 6) + QStringLiteral(" ns");
}

} // namespace

QString GlitchFilterDisabledText()
{
    // A free function has no tr(), so the context is named here; it must stay the dialog's class
    // name to find the same translations.
    return QCoreApplication::translate("GlitchFilterDlg", "Disabled");
}

bool GlitchFilterOn(const GLITCH_FILTER_INFO &info)
{
    return info.IsEnabled();
}

QString GlitchFilterText(uint64_t sampleRate, const GLITCH_FILTER_INFO &info)
{
    // Off means a width of 0 or an empty channel mask; either one is enough.
    if (!GlitchFilterOn(info) || sampleRate == 0)
        return GlitchFilterDisabledText();
    return WidthNs(info.u8Width, sampleRate);
}

GlitchFilterDlg::GlitchFilterDlg(const GLITCH_FILTER_INFO &info, uint64_t sampleRate, int channelCount,
                                 QWidget *parent)
    : QDialog(parent), m_Info(info), m_u64SampleRate(sampleRate),
      // The mask has room for 128 channels; a larger count would write past it.
      m_iChCount(std::clamp(channelCount, 0, kGlitchFilterChannels))
{
    InitPictures();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Must come before the loop and the slider set-up below, which use the grid and the slider it
    // creates.
    BuildForm();
    for (int i = 0; i < m_iChCount; ++i) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("ckCh%1").arg(i));
        box->setFont(ArialFont(9));
        box->setText(QStringLiteral("Ch ") + ChannelNumberText(i));
        // Channel 10 is bit 2 of byte 1 and lands in grid row 1, column 2.
        box->setChecked(m_Info.u8ChMask[i / 8] & (1u << (i % 8)));
        glChSet->addWidget(box, i / kBoxesPerRow, i % kBoxesPerRow);
        m_ChBoxes << box;
    }
    // A width of 0 shows as the slider's least.
    hlFilterValue->setValue(std::clamp(int(m_Info.u8Width), kMinWidth, kMaxWidth));
    // Matches slots named on_<object>_<signal> to children that already exist, so renaming a
    // widget's object name cuts its slot off. The slider was set before this, so its change
    // reached no slot and the width text needs the explicit call that follows.
    QMetaObject::connectSlotsByName(this);
    ShowWidthText();
}

void GlitchFilterDlg::BuildForm()
{
    setObjectName(QStringLiteral("GlitchFilterDlg"));
    resize(524, 146);
    setFont(ArialFont());
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/RQT/RQT_GlitchFilter.png")));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Left empty here; the constructor adds the channel boxes once the form exists.
    glChSet = new QGridLayout;
    glChSet->setObjectName(QStringLiteral("glChSet"));
    verticalLayout->addLayout(glChSet);

    hlWidth = new QHBoxLayout;
    hlWidth->setObjectName(QStringLiteral("hlWidth"));
    lbFilterText = new QLabel(this);
    lbFilterText->setObjectName(QStringLiteral("lbFilterText"));
    lbFilterText->setFont(ArialFont(9));
    hlWidth->addWidget(lbFilterText);
    lbFilterValue = new QLabel(this);
    lbFilterValue->setObjectName(QStringLiteral("lbFilterValue"));
    lbFilterValue->setFont(ArialFont(9));
    lbFilterValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hlWidth->addWidget(lbFilterValue);
    hlFilterValue = new QSlider(Qt::Horizontal, this);
    hlFilterValue->setObjectName(QStringLiteral("hlFilterValue"));
    hlFilterValue->setFont(ArialFont(9));
    hlFilterValue->setRange(kMinWidth, kMaxWidth);
    hlWidth->addWidget(hlFilterValue);
    hlWidth->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Minimum));
    verticalLayout->addLayout(hlWidth);

    hlButtons = new QHBoxLayout;
    hlButtons->setObjectName(QStringLiteral("hlButtons"));
    // Makes a button with the shared size and font; a null icon name gives a button without a
    // picture. The name given is what the slot connection relies on.
    auto button = [this](const char *name, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(80);
        b->setFont(ArialFont(9));
        if (icon)
            b->setIcon(QIcon(QLatin1String(icon)));
        return b;
    };
    bnClear = button("bnClear", nullptr);
    bnSetAll = button("bnSetAll", nullptr);
    bnOK = button("bnOK", ":/icon/res/WZK_BTN_OK.png");
    bnCancel = button("bnCancel", ":/icon/res/WZK_BTN_CANCEL.png");
    bnOK->setFont(ArialFont());
    bnCancel->setFont(ArialFont());
    hlButtons->addWidget(bnClear);
    hlButtons->addWidget(bnSetAll);
    hlButtons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hlButtons->addWidget(bnOK);
    hlButtons->addWidget(bnCancel);
    verticalLayout->addLayout(hlButtons);
    // Sets all captions at once, so that the first display and a later language change go through
    // the same code.
    RetranslateUi();
}

void GlitchFilterDlg::RetranslateUi()
{
    setWindowTitle(tr("Glitch Filter Settings"));
    lbFilterText->setText(tr("Filter signal width <"));
    bnClear->setText(tr("Reset"));
    bnSetAll->setText(tr("All On"));
    bnOK->setText(tr("OK"));
    bnCancel->setText(tr("Cancel"));
}

void GlitchFilterDlg::changeEvent(QEvent *event)
{
    // Change events of other kinds, such as the font change from setFont, can arrive while
    // BuildForm is still running and the labels are null, so widgets are touched for a language
    // change only. The width text is refreshed as well because it may be showing the translated
    // "Disabled".
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        ShowWidthText();
    }
    QDialog::changeEvent(event);
}

void GlitchFilterDlg::ShowWidthText()
{
    // An unknown rate has no width to show; it reads as the owner's display does.
    lbFilterValue->setText(m_u64SampleRate ? WidthNs(hlFilterValue->value(), m_u64SampleRate) : GlitchFilterDisabledText());
}

void GlitchFilterDlg::on_hlFilterValue_valueChanged(int)
{
    // The text is made from the slider itself, so the value passed in is not needed.
    ShowWidthText();
}

void GlitchFilterDlg::on_bnClear_clicked()
{
    // Unticks the channels only; the slider keeps its width and the record does not change before
    // OK.
    for (QCheckBox *box : qAsConst(m_ChBoxes))
        box->setChecked(false);
}

void GlitchFilterDlg::on_bnSetAll_clicked()
{
    for (QCheckBox *box : qAsConst(m_ChBoxes))
        box->setChecked(true);
}

void GlitchFilterDlg::on_bnOK_clicked()
{
    // The mask is rebuilt from zero, since the loop only sets bits and an unticked channel would
    // otherwise stay on. Ticking channels 0 and 9 gives byte 0 = 0x01 and byte 1 = 0x02.
    std::memset(m_Info.u8ChMask, 0, sizeof m_Info.u8ChMask);
    for (int i = 0; i < m_ChBoxes.size(); ++i)
        if (m_ChBoxes[i]->isChecked())
            m_Info.u8ChMask[i / 8] |= uint8_t(1u << (i % 8));
    // The slider's least is 1, so a record that came with width 0 leaves with at least 1; the
    // filter is turned off here by leaving every channel unticked. The reserved bytes stay as they
    // were copied in.
    m_Info.u8Width = uint8_t(hlFilterValue->value());
    accept();
}

void GlitchFilterDlg::on_bnCancel_clicked()
{
    reject();
}
