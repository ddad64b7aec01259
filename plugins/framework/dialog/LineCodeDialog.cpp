/*
 * Assembles the line-code dialog in two steps, with room between them for the derived dialog's own
 * rows. BeginLayout makes the channel and code groups and keeps the texts; FinishLayout adds the
 * rate row, the range group and the buttons. The rate and range controls are null until
 * FinishLayout has run, so LoadShared, DefaultShared and EnteredRate may be called only after it.
 */
#include "plugins/framework/dialog/LineCodeDialog.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/LineCodePicture.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string_view>

QVBoxLayout *LineCodeDialog::BeginLayout(const Texts &texts, const char *const *codeNames, size_t codeCount)
{
    // Copied because FinishLayout still needs the rate, range and button texts.
    m_texts = texts;
    m_titles[0] = new QLabel(texts.channel);
    m_titles[1] = new QLabel(texts.code);
    m_titles[2] = new QLabel(texts.range);
    m_grid = new QGridLayout;

    // The groups take grid rows 0, 2 and 4 for their titles, with the content in the row below.
    QVBoxLayout *channel = AddTitledGroup(m_grid, 0, 0, m_titles[0], SectionPicture::Channel);
    m_channel = new ChannelRows(Cfg(), {QStringLiteral("Data Channel")});
    channel->addWidget(m_channel);

    m_code = AddTitledGroup(m_grid, 2, 0, m_titles[1], SectionPicture::Parameter);
    m_code->addWidget(new QLabel(texts.codeHint));
    auto *codeRow = new QHBoxLayout;
    m_codes = new QComboBox;
    // Items are added in array order, so the item index is the code number that CodeIndex returns.
    for (size_t i = 0; i < codeCount; ++i)
        m_codes->addItem(QString::fromLatin1(codeNames[i]));
    // The list and the picture are not connected here; a dialog whose picture follows the list
    // passes the code to SetCode itself.
    m_picture = new LineCodePicture;
    codeRow->addWidget(m_codes);
    codeRow->addWidget(m_picture);
    m_code->addLayout(codeRow);
    return m_code;
}

void LineCodeDialog::FinishLayout()
{
    auto *rateRow = new QHBoxLayout;
    m_auto = new QCheckBox(QStringLiteral("Auto-Detect Data Rate"));
    m_rate = new QLineEdit;
    m_rate->setMaxLength(31);
    rateRow->addWidget(m_auto);
    rateRow->addWidget(new QLabel(m_texts.dataRate));
    rateRow->addWidget(m_rate);
    // m_code already holds the derived dialog's rows, which puts the rate below them.
    m_code->addLayout(rateRow);

    QVBoxLayout *range = AddTitledGroup(m_grid, 4, 0, m_titles[2], SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{m_texts.decodeRange, QString(), QString()});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    AddButtonRow(layout, QString(), m_texts.ok, m_texts.cancel);
    DefaultButton()->hide(); // the dialogs have OK and Cancel only
    SetGroupTitles({m_titles[0], m_titles[1], m_titles[2]});

    // The rate can be typed only while it is not measured.
    connect(m_auto, &QCheckBox::toggled, this, [this](bool on) { m_rate->setEnabled(!on); });
}

// The code list is not touched here; the derived dialog selects the stored code.
void LineCodeDialog::LoadShared(uint32_t rangeFrom, uint32_t rangeTo, bool manualRate, uint32_t rate)
{
    m_channel->SetValue(0, Cfg()->iChannelMap[0]);
    m_range->SetIndexesOrFirst(rangeFrom, rangeTo);
    m_auto->setChecked(!manualRate);
    // Needed besides the toggled connection, because Qt emits toggled only on a change: a fresh
    // box is unchecked, so loading a manual rate emits nothing.
    m_rate->setEnabled(!m_auto->isChecked());
    m_rate->setText(QString::fromStdString(DataRateText::LineRateText(int32_t(rate))));
}

void LineCodeDialog::DefaultShared()
{
    m_channel->SetValue(0, 0);
    m_range->SetIndexes(0, 0);
    m_codes->setCurrentIndex(0);
    m_auto->setChecked(true);
    m_rate->setText(QString::fromStdString(DataRateText::LineRateText(0)));
}

uint32_t LineCodeDialog::CodeIndex() const
{
    const int index = m_codes->currentIndex();
    // Qt reports -1 when no item is selected; unguarded it would turn into 4294967295.
    return uint32_t(index < 0 ? 0 : index);
}

uint32_t LineCodeDialog::EnteredRate() const
{
    // Held in a named variable because the string_view below only points into its bytes.
    const QByteArray text = m_rate->text().toLatin1();
    return uint32_t(DataRateText::LineRate(std::string_view(text.constData(), size_t(text.size()))));
}
