/*
 * Runs a second X client as a child process, exchanges lines of text with it, and starts drags
 * here with mouse events sent straight to the widgets. The mouse move that starts a drag does not
 * return while the drag's own event loop runs, so dragFrom sets a timer beforehand whose callback
 * works inside the drag; dragToPeer builds on it. Waits for the peer spin this program's event
 * loop, from which the peer's selection requests are answered.
 */
#include "peer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace peer {

namespace {

constexpr int PeerWaitMs = 20000;
constexpr int DragDistanceBeyond = 50;

// A window that ended under its drag is hidden while the drag unwinds; the
// pointer can reach it no more, so neither does a move of the test's: sent
// straight to the hidden widget, one would start a second drag inside the
// first, which Qt's drag loop does not survive.
bool dragRuns(const QPointer<QWidget> &receiver)
{
    // The drag is looked for among the descendants of the widget's window, so it counts only if
    // the object it was created for lies in that window.
    return receiver && receiver->isVisible() && receiver->window()->findChild<QDrag *>() != nullptr;
}

} // namespace

const QRect TargetArea(900, 100, 300, 300);

std::optional<QString> textOf(const QByteArray &line)
{
    // "text 6869" gives "hi". An empty text is printed with no digits, trims to the single word
    // "text", and so gives nothing, like "none".
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() == 2 && words.at(0) == "text")
        return QString::fromUtf8(QByteArray::fromHex(words.at(1)));
    return std::nullopt;
}

Peer::Peer(const QStringList &arguments)
{
    m_process.setProgram(QStringLiteral(X11PEER_PROGRAM));
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
}

Peer::~Peer()
{
    // A QProcess must not be destroyed while its program runs, so one that still waits for input
    // or a drag is killed first.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(PeerWaitMs);
    }
}

QStringList Peer::targetArguments(bool readsOnlyAtTheDrop)
{
    QStringList arguments{QStringLiteral("target"), QString::number(TargetArea.x()),
                          QString::number(TargetArea.y()), QString::number(TargetArea.width()),
                          QString::number(TargetArea.height())};
    if (readsOnlyAtTheDrop)
        arguments << QStringLiteral("at-drop");
    return arguments;
}

QStringList Peer::targetReadingWhenTold()
{
    return targetArguments() << QStringLiteral("when-told");
}

// Takes lines off the front of the buffer for good: one passed over is lost to later calls unless
// `passed` collects it. The word itself is cut off, so "during text 6869" asked for "during" gives
// "text 6869"; an empty word takes the next line whatever it is.
std::optional<QByteArray> Peer::lineStarting(const QByteArray &word, QList<QByteArray> *passed)
{
    const QDeadlineTimer deadline(PeerWaitMs);
    for (;;) {
        m_output += m_process.readAllStandardOutput();
        while (m_output.contains('\n')) {
            const qsizetype end = m_output.indexOf('\n');
            const QByteArray line = m_output.left(end);
            m_output.remove(0, end + 1);
            if (line.startsWith(word))
                return line.mid(word.size()).trimmed();
            if (passed)
                passed->append(line);
        }
        // Checked only after the buffer has been searched, so lines printed just before the
        // program ended are still found. A program that did not start ends the wait here as well.
        if (deadline.hasExpired() ||
            (m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0))
            return std::nullopt;
        QTest::qWait(10);
    }
}

QList<QByteArray> Peer::rest()
{
    QList<QByteArray> lines;
    while (const std::optional<QByteArray> line = lineStarting(QByteArray()))
        lines.append(*line);
    return lines;
}

void Peer::tell(const QByteArray &line)
{
    m_process.write(line + '\n');
}

Selections readByPeer(Peer *serving)
{
    QList<QByteArray> lines;
    if (serving) {
        serving->tell("CLIPBOARD PRIMARY");
        // The answers come in the order asked, and any line counts as one, so earlier output of
        // this peer must have been read by now.
        for (int i = 0; i < 2; ++i)
            if (const std::optional<QByteArray> line = serving->lineStarting(QByteArray()))
                lines.append(*line);
    } else {
        Peer reader({QStringLiteral("read"), QStringLiteral("CLIPBOARD"), QStringLiteral("PRIMARY")});
        lines = reader.rest();
    }
    if (lines.size() != 2) {
        ADD_FAILURE() << "the other program read nothing";
        return {};
    }
    return {textOf(lines.at(0)), textOf(lines.at(1))};
}

QMap<QString, QByteArray> offeredIn(const QList<QByteArray> &lines)
{
    QMap<QString, QByteArray> offered;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() >= 2 && words.at(0) == "offered")
            offered.insert(QString::fromUtf8(words.at(1)),
                           words.size() > 2 ? QByteArray::fromHex(words.at(2)) : QByteArray());
    }
    return offered;
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, const QPoint &global,
               Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool dragFrom(QWidget *source, const QPoint &at, const std::function<void(QWidget *)> &inside)
{
    bool done = false;
    bool ran = false;
    QTimer::singleShot(200, [&] {
        const QPointer<QWidget> receiver(source);
        // With no drag there is nothing to do in it.
        if (dragRuns(receiver)) {
            ran = true;
            inside(receiver);
        }
        done = true;
    });
    // What runs inside the drag may delete the source, and then there is no widget left to release
    // the button on.
    const QPointer<QWidget> guard(source);
    sendMouse(source, QEvent::MouseButtonPress, at, source->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
    // Beyond the start distance of every widget, the message list's longer one
    // too.
    const QPoint away = at + QPoint(QApplication::startDragDistance() + DragDistanceBeyond, 0);
    sendMouse(source, QEvent::MouseMove, away, source->mapToGlobal(away), Qt::NoButton, Qt::LeftButton);
    // A drag that never started leaves the timer to fire here.
    const QDeadlineTimer deadline(PeerWaitMs);
    while (!done && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_TRUE(done);
    if (guard)
        sendMouse(guard, QEvent::MouseButtonRelease, away, guard->mapToGlobal(away), Qt::LeftButton,
                  Qt::NoButton);
    QApplication::processEvents();
    return ran;
}

std::optional<QString> dragToPeer(QWidget *source, const QPoint &at, Peer &target,
                                  const std::function<void()> &during, QList<QByteArray> *offered)
{
    // For this area the centre is (1049, 249), as QRect rounds down.
    const QPoint global = TargetArea.center();
    std::optional<QString> read;
    dragFrom(source, at, [&](QWidget *mouse) {
        const QPointer<QWidget> receiver(mouse);
        for (int step = 0; step < 3 && receiver; ++step) {
            sendMouse(receiver, QEvent::MouseMove, receiver->mapFromGlobal(global), global, Qt::NoButton,
                      Qt::LeftButton);
            QTest::qWait(50);
        }
        // The wait runs within the drag, so the source can hand over its data meanwhile. A target
        // that reads only at the drop says "during unread": `read` then stays empty, but `during`
        // still runs.
        if (const std::optional<QByteArray> line = target.lineStarting("during", offered)) {
            read = textOf(*line);
            if (during)
                during();
        }
        // Asked again because `during` may have ended the drag or its window. When the target
        // printed nothing in time this still runs, as the release is what ends the drag.
        if (dragRuns(receiver)) {
            sendMouse(receiver, QEvent::MouseMove, receiver->mapFromGlobal(global), global, Qt::NoButton,
                      Qt::LeftButton);
            QTest::qWait(50);
            sendMouse(receiver, QEvent::MouseButtonRelease, receiver->mapFromGlobal(global), global,
                      Qt::LeftButton, Qt::NoButton);
        }
    });
    return read;
}

} // namespace peer
