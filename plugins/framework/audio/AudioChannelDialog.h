#pragma once
// The settings dialog of an audio decoder whose first section is its channels: it opens with its
// title, its own Chinese texts followed by the audio dialogs' shared ones, and its body of
// columns (AudioDialogColumns.h) whose left column starts with the channel section's title and
// the channel rows. The dialog goes on building from Body().

#include "plugins/framework/audio/AudioDialogColumns.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QStringList>

class ChannelRows;
class DecodeRangeBox;
class QLabel;
class QVBoxLayout;

class AudioChannelDialog : public PluginSettingsDialog
{
public:
    ChannelRows *Channels() const { return m_channels; }

protected:
    AudioChannelDialog(_PLUGINCFG *cfg, QWidget *parent, const QString &title, DialogTexts own,
                       const QString &channelTitle, const QStringList &channels);
    const AudioDialogColumns &Body() const { return m_body; }
    // Ends the left column with its last section and the stretch below it, and opens the right
    // column beside it.
    QVBoxLayout *OpenRightColumn(QWidget *leftEnd);
    // The colour section's title (a group title for SetGroupTitles) and its hint line in `column`.
    QLabel *AddColourHeading(QVBoxLayout *column);
    // The decode range section that ends `column`: its title (a group title for SetGroupTitles)
    // into `title`, the range box under it, and the stretch below.
    DecodeRangeBox *EndWithRangeSection(QVBoxLayout *column, QLabel **title);
    // The three channel spins by the ids of the original dialog, which scripts and tests address.
    void NameChannelSpins();

private:
    AudioDialogColumns m_body;
    ChannelRows *m_channels;
};
