#pragma once
// A work file of a running capture: a real file in the temporary folder that the capture thread
// appends to and the decode thread reads back. Both threads share one stream: every operation
// seeks first, under the file's mutex, so reads and writes never disturb each other's position.
// Positions are 64-bit byte offsets. A file that failed to open behaves as empty: reads and
// writes give 0.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

class paFileShareCommon : public QObject
{
public:
    // Creates (or truncates) the file, "wb+".
    explicit paFileShareCommon(const QString &fileName);
    ~paFileShareCommon() override;
    paFileShareCommon(const paFileShareCommon &) = delete;
    paFileShareCommon &operator=(const paFileShareCommon &) = delete;

    // Up to n bytes from the read position (0 when nothing is left); advances it.
    virtual int64_t Read(void *buffer, int64_t n) = 0;
    // n bytes at the write position; advances it by what was written.
    virtual int64_t Write(const void *buffer, int64_t n) = 0;
    virtual bool Seek(int64_t position) = 0;
    virtual void SetReadPos(int64_t position) = 0;

    // Finishes a logger part: a file with data is renamed to newName and reopened ("rb+") under
    // it (true); an empty one is removed (false).
    virtual bool FinishAs(const QString &newName);

    QString FileName() const;
    bool IsOpen() const { return m_pFile != nullptr; }
    // Readable from any thread.
    int64_t ReadPos() const { return m_i64ReadPos.load(); }
    int64_t WritePos() const { return m_i64WritePos.load(); }

protected:
    bool finishAs(const QString &newName);

    QString m_strFileName;
    FILE *m_pFile = nullptr;
    std::atomic<int64_t> m_i64ReadPos{0};
    std::atomic<int64_t> m_i64WritePos{0};
};

class paFileShare : public paFileShareCommon
{
public:
    explicit paFileShare(const QString &fileName);
    ~paFileShare() override;

    int64_t Read(void *buffer, int64_t n) override;
    int64_t Write(const void *buffer, int64_t n) override;
    bool Seek(int64_t position) override;
    void SetReadPos(int64_t position) override;
    bool FinishAs(const QString &newName) override;
    // Writes n bytes at position (the logger part's head area) without moving either position.
    int64_t WriteAt(int64_t position, const void *buffer, int64_t n);
    // Empties the file; both positions go to 0.
    void Truncate();

private:
    std::unique_ptr<std::mutex> m_pMutex;
};
