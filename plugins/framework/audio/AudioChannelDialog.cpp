/*
 * Builds the part that channel-based audio settings dialogs share and offers derived dialogs the
 * steps to finish it. The constructor fills m_body and m_channels, which the later steps rely on.
 * OpenRightColumn closes the left column and returns a new one, which can then be passed to the
 * heading and range steps.
 */
#include "plugins/framework/audio/AudioChannelDialog.h"

#include "plugins/framework/audio/AudioDialogTexts.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

AudioChannelDialog::AudioChannelDialog(_PLUGINCFG *cfg, QWidget *parent, const QString &title, DialogTexts own,
                                       const QString &channelTitle, const QStringList &channels)
    : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(title);
    SetDialogTexts(AudioDialogTexts(own));
    m_body = OpenAudioDialogColumns(this, channelTitle);
    m_channels = new ChannelRows(cfg, channels);
    m_body.left->addWidget(m_channels);
}

QVBoxLayout *AudioChannelDialog::OpenRightColumn(QWidget *leftEnd)
{
    m_body.left->addWidget(leftEnd);
    // The stretch takes up the spare height, so a widget added to the left column after this call
    // would sit below the gap.
    m_body.left->addStretch(1);
    auto *right = new QVBoxLayout;
    m_body.columns->addLayout(right);
    return right;
}

QLabel *AudioChannelDialog::AddColourHeading(QVBoxLayout *column)
{
    auto *title = new QLabel(tr("Color"));
    column->addWidget(title);
    column->addWidget(new QLabel(tr("User can assign color for specific pattern.")));
    return title;
}

DecodeRangeBox *AudioChannelDialog::EndWithRangeSection(QVBoxLayout *column, QLabel **title)
{
    *title = new QLabel(tr("Range"));
    column->addWidget(*title);
    auto *range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    column->addWidget(range);
    column->addStretch(1);
    return range;
}

void AudioChannelDialog::NameChannelSpins()
{
    const int spinIds[3] = {7002, 7003, 7006};
    // Spin(0) becomes id7002, Spin(1) id7003 and Spin(2) id7006; the ids are not consecutive,
    // hence the table.
    for (int i = 0; i < 3; ++i)
        m_channels->Spin(i)->setObjectName(QStringLiteral("id%1").arg(spinIds[i]));
}
