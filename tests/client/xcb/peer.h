// The other program on the display (x11peer), as the door tests drive it:
// it reads the clipboard and the X11 selection, and reads a drag as a drop
// target does, while the drag runs and at the drop.
#pragma once

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace peer {

// Where the other program's drop target lies, clear of the client's windows.
extern const QRect TargetArea;

// One line the other program printed: "text <hex>" is text, "none" none.
std::optional<QString> textOf(const QByteArray &line);

// The other program, run beside this one; this one's loop runs while it
// waits, so that the client answers what the other program asks.
class Peer
{
public:
    explicit Peer(const QStringList &arguments);
    ~Peer();
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // A drop target over TargetArea, ready once it said so; one that reads
    // only at the drop, as most programs do, when asked.
    static QStringList targetArguments(bool readsOnlyAtTheDrop = false);
    // A drop target that reads only after the drop, once told to ("read").
    static QStringList targetReadingWhenTold();

    // The next line it prints that begins with `word`, or nothing when it
    // prints none in time; the lines before it are added to `passed`.
    std::optional<QByteArray> lineStarting(const QByteArray &word, QList<QByteArray> *passed = nullptr);

    // Every line it printed until it ended.
    QList<QByteArray> rest();

    // Writes a line to its input.
    void tell(const QByteArray &line);

private:
    QProcess m_process;
    QByteArray m_output;
};

struct Selections
{
    std::optional<QString> clipboard;
    std::optional<QString> primary;
};

// The clipboard and the X11 selection as the other program reads them; with
// a serving peer (x11peer serve) given, through that one.
Selections readByPeer(Peer *serving = nullptr);

// The bytes of each type an "offered <type> <hex>" line among `lines` gave.
QMap<QString, QByteArray> offeredIn(const QList<QByteArray> &lines);

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, const QPoint &global,
               Qt::MouseButton button, Qt::MouseButtons held);

// Presses on `at` in `source` and moves away, which starts a drag of what is
// selected there; inside the drag the pointer goes to the other program's
// target, `during` runs once it has read what is dragged, and the button is
// released there unless `during` ended the drag. Returns, when the press, the
// move and the release are all over, what the target read during the drag;
// nothing when no drag started. The lines the target printed before are
// added to `offered`.
std::optional<QString> dragToPeer(QWidget *source, const QPoint &at, Peer &target,
                                  const std::function<void()> &during, QList<QByteArray> *offered = nullptr);

// Presses on `at` in `source` and moves away, which starts a drag; inside
// the drag `inside` runs with the widget that has the mouse, and must end
// the drag. Returns whether a drag ran.
bool dragFrom(QWidget *source, const QPoint &at, const std::function<void(QWidget *)> &inside);

} // namespace peer
