#pragma once
// Small builders the configuration dialogs' forms share: named widgets and layouts, section
// header rows, information and storage buttons, and the look-ups their rules share.

#include "apps/mixscope/records/capture/ChannelLimitTable.h"
#include "core/format/TimeFormat.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

namespace ConfigForm {

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <class L>
L *namedLayout(L *layout, const char *name)
{
    layout->setObjectName(QLatin1String(name));
    return layout;
}

inline QFrame *line(QWidget *parent, const char *name, bool vertical = false)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    if (!vertical)
        f->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return f;
}

inline QLabel *picture(QWidget *parent, const char *name, const char *resource)
{
    auto *l = named(new QLabel(parent), name);
    l->setPixmap(QPixmap(QLatin1String(resource)));
    return l;
}

inline QLabel *title(QWidget *parent, const char *name)
{
    auto *l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Icon, centred title and a sunken line over the remaining width.
inline QHBoxLayout *headerRow(const char *name, QLabel *icon, QLabel *text, QFrame *rule)
{
    auto *row = namedLayout(new QHBoxLayout, name);
    row->addWidget(icon);
    row->addWidget(text);
    row->addWidget(rule, 1);
    return row;
}

inline QToolButton *infoButton(QWidget *parent, const char *name)
{
    auto *b = named(new QToolButton(parent), name);
    b->setIcon(QIcon(QStringLiteral(":/image/res/Information.png")));
    return b;
}

inline QRadioButton *storageButton(QWidget *parent, const char *name, const char *icon)
{
    auto *r = named(new QRadioButton(parent), name);
    r->setIcon(QIcon(QLatin1String(icon)));
    r->setIconSize(QSize(32, 32));
    return r;
}

inline int selectByValue(const QComboBox *box, qint64 value)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toLongLong() == value)
            return i;
    return -1;
}

inline qint64 currentValue(const QComboBox *box, qint64 none)
{
    return box->currentIndex() < 0 ? none : box->currentData().toLongLong();
}

// The first limit-table row of a key at a rate (below 200 MHz the key's first row); `none`
// when the key has no such row.
inline int32_t limitOf(int64_t rate, int32_t key, int32_t none)
{
    for (const ChannelLimitRow &row : ChannelLimitTable)
        if (row.key == key && (row.sampleRate == rate || rate < 200000000))
            return row.channels;
    return none;
}

// The wider, extended-channel limit applies to instruments with the extra channels and to the
// trigger types that do not need the channels' comparators.
inline bool wideLimitAllowed(bool extChannel, int trigType, int64_t rate)
{
    if (!extChannel)
        return false;
    if (trigType <= 7 || trigType == 17 || trigType == 21 || trigType == 39)
        return true;
    return trigType == 14 && rate <= 2000000000;
}

inline QString recordableTimeText(double seconds)
{
    return FormatTimeValue(seconds * 1e12, 3, true);
}

} // namespace ConfigForm
