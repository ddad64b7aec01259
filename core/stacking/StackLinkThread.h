#pragma once
// The frame of a stacking cable check, shared by the analyser's and the oscilloscope's start-up
// dialogs. The thread starts the link check on every stack-capable instrument, then reads each
// instrument's eight link-status words over and over, while the dialog copies the latest ones; at
// the end it switches the check off again. What the check is on a given instrument family (its
// hardware calls and link codes) comes from the subclass.

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

// What an instrument reports about its synchronisation inputs: eight 32-bit words.
struct StackLinkWords
{
    uint32_t words[8] = {};   // word 0 a tag; the others as named below

    // Word 1: the instrument's link-check logic runs and has reported.
    bool reported() const { return words[1] != 0; }
    // Words 2 and 3: the codes arriving on its two synchronisation inputs, 0 with nothing connected.
    uint32_t firstInput() const { return words[2]; }
    uint32_t secondInput() const { return words[3]; }
};
static_assert(sizeof(StackLinkWords) == 32, "eight status words as the instruments return them");

class StackLinkThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kSettleMs = 100;
    static constexpr int kPollMs = 1600;
    static constexpr int kPausedMs = 3200;

    explicit StackLinkThread(QObject *parent = nullptr);
    // Subclasses stop and wait in their own destructor (the hooks are theirs).
    ~StackLinkThread() override;

    // Before the start: one instrument (its device index), with zeroed words.
    void addDevice(int deviceIndex);
    int deviceCount() const;
    std::vector<int> devices() const;

    // The latest words of a position; false when the lock was not had in three tries of 100 ms
    // or the position is past the list.
    bool readStatus(int position, StackLinkWords &out);
    // The same by device index.
    bool readStatusOfDevice(int deviceIndex, StackLinkWords &out);

    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    // Asks the thread to end (under the lock, so that it ends after the pass it is in).
    void requestStop();
    bool hasFinished() const { return m_finished; }
    // Holds the thread's lock for as long as the returned lock lives, as a long hardware call does.
    std::unique_lock<std::timed_mutex> holdLock() { return std::unique_lock<std::timed_mutex>(m_mutex); }

    // Polling passes completed so far, and a bounded wait for a count of them.
    int passes() const { return m_passes; }
    bool waitForPasses(int count, int timeoutMs);

protected:
    void run() final;
    // Ends the thread and waits for it; for the subclass's destructor.
    void stopAndWait();
    bool stopping() const { return m_stop; }

    // Hooks, each called with the lock held. Start the check on every instrument (the positions
    // are those of addDevice); read one instrument's words (false: nothing read, zeros stand);
    // end the check on every instrument.
    virtual void beginCheck(const std::vector<int> &devices) = 0;
    virtual bool readLink(size_t position, int deviceIndex, StackLinkWords &out) = 0;
    virtual void endCheck(const std::vector<int> &devices) = 0;

private:
    // A sleep through the program's clock that ends early once a stop is asked for.
    void pause(int ms);

    mutable std::timed_mutex m_mutex;   // the lists and the hardware calls
    std::vector<int> m_deviceIndices;
    std::vector<StackLinkWords> m_status;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_paused{true};
    std::atomic<int> m_passes{0};
    std::mutex m_passMutex;
    std::condition_variable m_passDone;
};
