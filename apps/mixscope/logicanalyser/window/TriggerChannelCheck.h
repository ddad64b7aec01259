#pragma once
// The check before a start that every trigger channel is recorded: the question's text when one
// is not, empty when all are.

#include <QList>
#include <QString>

// Channel texts of the list, sorted and without repeats, joined by ", "; the first scope channel
// (8192 and above) that follows a logic channel starts a new indented line. Models 500 to 554
// count the scope's channels from 1.
QString ChannelListText(QList<int> channels, bool scopeFromOne);

// The question's text, or empty when every trigger channel is among the recording channels.
QString TriggerChannelQuestion(QList<int> trigger, QList<int> recording, bool scopeFromOne);
