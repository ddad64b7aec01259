#pragma once
// Stands in for the waveform view: opens the channel setting panel beside a label the way the
// view does, applies and records what the panel reports, and counts the requests for the
// decoder's settings and the Delete keys the panel hands on.

#include "apps/mixscope/widgets/panels/LaChannelSetting.h"

#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

class PanelOwner : public QWidget
{
    Q_OBJECT
public:
    PanelOwner() { resize(400, 300); }

    LaChannelSetting *Open(CHINFO &record, CHINFO *stored, int channelCount, bool mixedSignal = false,
                           bool portOffset = false)
    {
        emit sig_CloseChSetting();
        auto *panel = new LaChannelSetting(&record, stored, channelCount, 4, portOffset, mixedSignal, this);
        connect(panel, &LaChannelSetting::sig_OnChInfoChanged, this, &PanelOwner::onLabelUpdate);
        connect(panel, &LaChannelSetting::sig_bnLaProtocolSetting_clicked, this,
                &PanelOwner::onbnProtocolSettingClicked);
        connect(this, &PanelOwner::sig_CloseChSetting, panel, &LaChannelSetting::on_ForceClose);
        panel->move(mapToGlobal(QPoint(60, 20)));
        panel->show();
        panel->activateWindow();
        m_pPanel = panel;
        m_pLabel = &record;
        return panel;
    }

    QList<CHINFO> reports;
    int protocolRequests = 0;
    bool busyOnProtocolRequest = false;
    int deleteKeys = 0;
    QPointer<LaChannelSetting> m_pPanel;

signals:
    void sig_CloseChSetting();

public slots:
    void onLabelUpdate(LPCHINFO info)
    {
        reports << *info;
        if (m_pLabel)
            *m_pLabel = *info;
    }
    void onbnProtocolSettingClicked()
    {
        ++protocolRequests;
        busyOnProtocolRequest = m_pPanel && m_pPanel->IsBusy();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Delete && !event->spontaneous())
            ++deleteKeys;
    }

private:
    CHINFO *m_pLabel = nullptr;
};
