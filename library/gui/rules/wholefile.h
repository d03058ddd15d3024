// A file the user named, written whole or not at all. Every export and every
// print to a file writes through it: the bytes wait in a file that has no
// name (or, where the file system cannot make one, a hidden one beside the
// target that a signal ending the process removes) and take the target's
// place only once every byte is on the disk; a write cut short by a full disk
// or a size limit changes nothing and is told in words. A file that replacing
// would change (other links to it, another owner or group, extended
// attributes), or one in a folder that takes no new file, is written over in
// place once the bytes are whole and the room for them is there.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class WholeFile : public QIODevice
{
    Q_OBJECT

public:
    // `target` is the file the user named; links there are followed to the
    // name they end at, and that file is the one written.
    explicit WholeFile(const QString &target);
    // A file not yet in place is removed.
    ~WholeFile() override;

    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Why `target` may not be written, in words: it names a folder, a pipe,
    // a device or a socket, or links that lead round in a circle. Looked at
    // without opening it, which could wait for ever; empty for a regular file
    // or a name that is free.
    static QString Refusal(const QString &target);

    // Starts the file, readable by the user alone where it is new; false,
    // with the reason, where the target is refused or neither its folder nor
    // the file takes the text.
    bool start();
    // Puts the bytes in the target's place once every one written is on the
    // disk and they end with `ending`; otherwise leaves the target as it was
    // and returns false with the reason.
    bool commit(const QByteArray &ending = QByteArray());

    // Why the file was not written, in the operating system's words where
    // it gave any.
    QString reason() const { return m_reason; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Where the bytes wait for the commit.
    enum class Staging
    {
        None,
        // A file with no name in the target's folder, linked in at the commit.
        Unnamed,
        // A hidden file beside the target, on the list a signal removes.
        Named,
        // Memory, written over the existing file at the commit.
        InPlace,
    };

    bool stageBeside(const QByteArray &folder);
    bool stageNamed(const QByteArray &folder);
    // Whether replacing the target by the staged file keeps what the user
    // sees of it: its links, owner, group and extended attributes.
    bool replacingKeeps(const QByteArray &target) const;
    bool commitStaged(const QByteArray &ending);
    bool commitInPlace(const QByteArray &ending);
    // The staged file under the target's name; an error number or 0.
    int linkStaged(const QByteArray &target);
    int linkTo(const QByteArray &name) const;
    QByteArray tail(qint64 length) const;
    bool endsWith(const QByteArray &ending) const;
    // Closes and removes the staged file; `reason` is kept.
    void discard();
    bool fail(const QString &reason);
    bool failWithError(int error);

    QString m_named;
    // The name the links end at, once started.
    QString m_target;
    Staging m_staging = Staging::None;
    int m_handle = -1;
    // The hidden file beside the target and its slot on the signal's list.
    QByteArray m_beside;
    int m_besideSlot = -1;
    QByteArray m_held;
    qint64 m_written = 0;
    // The first error a write met; later writes are refused.
    int m_writeError = 0;
    QString m_reason;
};
