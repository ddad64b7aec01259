#pragma once
// The analyser program's about box: name, version and notice, with a background update check
// whose outcome it records (no update exists, so the update label and button stay hidden).

#include "apps/mixscope/services/dialogs/JxUpdateChecker.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace Ui {
class JxAbout;
}

class JxAbout : public QDialog
{
    Q_OBJECT
public:
    explicit JxAbout(QWidget *parent = nullptr);
    ~JxAbout() override;

    // The update check this box started, while it still exists (it deletes itself when done,
    // whether or not the box is still open).
    JxUpdateChecker *UpdateCheck() const { return m_checker; }

signals:
    void sig_ForceStop();

private slots:
    void on_bnUpdate_clicked();
    void on_bnClose_clicked();

private:
    // Connected by hand, outside the slots, so that the binding by name does not look for
    // objects called "UpdataCheckDone" and "UpdateNewVersionText".
    void on_UpdataCheckDone(bool fHasUpdate, QString strNewVersion);
    void on_UpdateNewVersionText();

    std::unique_ptr<Ui::JxAbout> m_ui;
    QTimer m_dotsTimer;
    QPointer<JxUpdateChecker> m_checker;
};
