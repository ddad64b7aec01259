#pragma once
// The logger status dialog as the capture controller drives it. Its own subsystem installs the
// factory at start-up (tests install scripted ones); with none installed, logging runs without
// a status dialog.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

class LaLogStatusView
{
public:
    virtual ~LaLogStatusView() = default;
    // The controller's answers to the Stop and Cancel buttons.
    virtual void SetHandlers(std::function<void()> onStop, std::function<void()> onCancel) = 0;
    // The logger's state, its 152-byte information record and the file text.
    virtual void UpdateStatus(int32_t state, const uint8_t *info, const QString &text) = 0;
    virtual void CentreOver(QWidget *widget) = 0;
    // The running look: the button reads "Stop", the cancel flag is clear.
    virtual void ResetRunning() = 0;
    virtual void ShowDialog() = 0;
    virtual void CloseDialog() = 0;
    // The user pressed Cancel in this run.
    virtual bool Cancelled() const = 0;
    // The stop button is pressed by itself after ms milliseconds (of the program's clock).
    virtual void StopAfter(int32_t ms) = 0;
    // Presses the stop button, as the user would.
    virtual void PressStop() = 0;
};

using LaLogStatusFactory = std::function<std::unique_ptr<LaLogStatusView>(QWidget *parent)>;

// Installs a factory and gives back the one it replaces.
LaLogStatusFactory SetLaLogStatusFactory(LaLogStatusFactory factory);
std::unique_ptr<LaLogStatusView> CreateLaLogStatus(QWidget *parent);
