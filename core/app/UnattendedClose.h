#pragma once
// Closes the program as its own close does, with nobody at the screen to answer: the close a
// termination signal asks for (TerminationSignals).
//
// From start() on, the boxes and choosers the program asks through the modal-dialog door are
// answered without showing (UnattendedCloseDialogs). The modal windows already open are dealt
// with one at a time, top first: a box is answered the same way, and a dialog that offers a person a
// button is rejected, as Escape would; one that offers none shows work in progress (a save, a
// capture's stop, the start-up) and is waited for. Once no modal window is open, the program's
// close runs; a close that did not go through (a job the window must finish first) is tried
// again shortly after, until it does.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class ModalDialogs;
class QWidget;
class UnattendedCloseDialogs;

class UnattendedClose : public QObject
{
    Q_OBJECT
public:
    explicit UnattendedClose(QObject *parent = nullptr);
    // The modal-dialog door in force before start() comes back.
    ~UnattendedClose() override;

    // The program's close (its main window's close()): true once it went through. Until it is
    // given, a close that was asked for only clears the way; it runs once it is given.
    void setClose(std::function<bool()> close);

    bool started() const { return m_started; }
    // True once the program's close went through.
    bool closed() const { return m_closed; }

public slots:
    void start();

private:
    void step();
    // Deals with the pop-up menu or the top modal window; false when none is open.
    static bool dismissTopModal();

    std::function<bool()> m_close;
    std::unique_ptr<UnattendedCloseDialogs> m_dialogs;
    ModalDialogs *m_before = nullptr;
    QTimer m_retry;
    bool m_started = false;
    bool m_closing = false;   // inside the program's close: what it opens is its own business
    bool m_closed = false;
};
