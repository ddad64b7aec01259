/*
 * Compares the trigger channels with the recorded ones and words a question that names both lists.
 * Both functions take their lists by value, so sorting and dropping repeats leaves the caller's
 * lists as they were.
 */
#include "apps/mixscope/logicanalyser/window/TriggerChannelCheck.h"

#include "core/format/DataValueFormat.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

void SortUnique(QList<int> &list)
{
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

} // namespace

QString ChannelListText(QList<int> channels, bool scopeFromOne)
{
    SortUnique(channels);
    QString text;
    bool broken = false;
    for (int i = 0; i < channels.size(); ++i) {
        const int c = channels[i];
        if (i > 0)
            text += QStringLiteral(", ");
        // In a sorted list the step from below 8192 to 8192 or above comes at most once. {8192, 3,
        // 3} becomes 3, 8192, with the break after the comma; a list of scope channels alone gets
        // no break.
        if (!broken && i > 0 && c >= 8192 && channels[i - 1] < 8192) {
            text += QStringLiteral("\n\t");
            broken = true;
        }
        text += scopeFromOne ? ChannelNumberTextFrom1(c) : ChannelNumberText(c);
    }
    return text;
}

QString TriggerChannelQuestion(QList<int> trigger, QList<int> recording, bool scopeFromOne)
{
    SortUnique(trigger);
    SortUnique(recording);
    // An empty trigger list counts as recorded, so no question is asked.
    const bool allRecorded =
        std::all_of(trigger.begin(), trigger.end(), [&](int c) { return recording.contains(c); });
    if (allRecorded)
        return QString();
    auto translated = [](const char *s) { return QCoreApplication::translate("LaSubWindow", s); };
    return translated(QT_TRANSLATE_NOOP("LaSubWindow", "The selected trigger channel is not included in the recording "
                                               "channels.\nTriggering may not work as expected.\n\n"))
           + translated(QT_TRANSLATE_NOOP("LaSubWindow",
                                  "Selected Trigger Channels:\n\t%1\n\nRecording Channels:\n\t%2\n\nDo you want to continue?"))
                 .arg(ChannelListText(trigger, scopeFromOne), ChannelListText(recording, scopeFromOne));
}
