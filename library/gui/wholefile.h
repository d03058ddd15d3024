// A file the user named, written beside its place and moved there only once
// every byte is on the disk. Every export and every print to a file writes
// through it: a write cut short by a full disk or a size limit never takes
// the place of the file, nor of what was there before, and is told in words.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class WholeFile : public QIODevice
{
    Q_OBJECT

public:
    // `target` is the file the user named; a link there is followed, so the
    // file it leads to is the one replaced.
    explicit WholeFile(const QString &target);
    // A file not yet in place is removed.
    ~WholeFile() override;

    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Why `target` may not be written, in words: it names a folder, a pipe,
    // a device or a socket. Looked at without opening it, which could wait
    // for ever; empty for a regular file or a name that is free.
    static QString Refusal(const QString &target);

    // Starts the file beside the target, readable by the user alone; false,
    // with the reason, where the target is refused or the folder takes no
    // file.
    bool start();
    // Puts the file in the target's place once every byte written is on the
    // disk and it ends with `ending`; otherwise removes it, leaves the target
    // as it was and returns false with the reason.
    bool commit(const QByteArray &ending = QByteArray());

    // Why the file was not written, in the operating system's words where
    // it gave any.
    QString reason() const { return m_reason; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Closes and removes the file beside; `reason` is kept.
    void discard();
    bool fail(const QString &reason);
    bool failWithError(int error);
    bool endsWith(const QByteArray &ending) const;

    QString m_target;
    QString m_beside;
    int m_handle = -1;
    qint64 m_written = 0;
    // The first error a write met; later writes are refused.
    int m_writeError = 0;
    QString m_reason;
};
