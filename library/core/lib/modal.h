// Runs the nested event loops of a window (a modal dialog, a menu, a drag)
// for a window that may be ended while the loop runs (a key session running
// out, a delete reply from elsewhere, a log-off).
//
// The rule, for every window at once: no window is deleted while any nested
// event loop runs, whoever runs it (a window of ours, a dialog, a drag, a
// menu or modal widget of Qt's own) or while an exchange of any window waits
// for its reply. A window ended then is hidden at once and its own dialogs,
// menus and drag are ended; it is deleted only once control is back in the
// main loop, so no frame below a loop, ours or Qt's, meets a freed window.
//
// After a call that may run a loop, nothing touches a window unless a guard
// says the window is still there: a `Loop` held around the call is that
// guard, and `windowStays()` tells whether the caller may go on. The helpers
// below hold a Loop themselves and report a window that ended as an empty
// result.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>
#include <type_traits>

class QDrag;
class QMenu;
class QPoint;
class QAction;

namespace modal {

// A window that may end while loops run (the client's main windows): "is the
// window still there" is asked of it, not of a pointer to it, since an ended
// window lives on, hidden, until the loops have returned.
class LoopHost
{
public:
    // Whether the window was ended and only waits for the loops to return.
    virtual bool hasEnded() const = 0;

protected:
    ~LoopHost() = default;
};

// Whether a nested event loop runs now: a Loop is held, Qt runs a popup or a
// modal widget, or the thread's event loops are nested deeper than the main
// loop (a drag, or any loop of Qt's own).
bool LoopsRun();

// Deletes the window once no nested loop runs any more, from the main loop;
// the window is expected to be hidden already. While none runs, it goes as
// deleteLater() would take it.
void DeleteWhenLoopsEnd(QWidget *window);

// Runs the application's main loop (QApplication::exec()): the loops
// counted as nested are those run inside it.
int RunMainLoop();

// Held around a call that may run an event loop on behalf of a widget, or
// around an exchange whose reply may show a box: while one is held no window
// is deleted.
class Loop
{
public:
    explicit Loop(QWidget *widget);
    ~Loop();
    Loop(const Loop &) = delete;
    Loop &operator=(const Loop &) = delete;

    // Whether the caller may go on with the window: it was neither deleted
    // nor ended while the loop ran (always so without a widget). Without a
    // window that counts its loops, whether the widget itself is still there.
    bool windowStays() const;
    explicit operator bool() const { return windowStays(); }

private:
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_window;
    LoopHost *m_host = nullptr;
    bool m_named = false;
};

// The dialog's exec() result (a QDialog::DialogCode, or a message box's
// button), or nothing when the dialog was deleted while it ran or its window
// ended; the dialog is then not shown at all on a window that has already
// ended. The dialog is freed on return.
template <typename Dialog>
std::optional<int> exec(Dialog *dialog)
{
    const Loop loop(dialog->parentWidget());
    if (!loop) {
        delete dialog;
        return std::nullopt;
    }
    QPointer<Dialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard)
        return std::nullopt;
    delete guard.data();
    if (!loop)
        return std::nullopt;
    return result;
}

// What `read` takes from the dialog when it was accepted, or nothing when it
// was rejected, deleted while it ran, or its window ended. The dialog is
// freed on return.
template <typename Dialog, typename Read>
std::optional<std::invoke_result_t<Read, Dialog &>> execAccepted(Dialog *dialog, Read read)
{
    const Loop loop(dialog->parentWidget());
    if (!loop) {
        delete dialog;
        return std::nullopt;
    }
    QPointer<Dialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard)
        return std::nullopt;
    const std::unique_ptr<Dialog> owned(guard.data());
    if (result != QDialog::Accepted || !loop)
        return std::nullopt;
    return read(*owned);
}

// Runs a dialog whose acceptance starts an operation (a wizard's Finish):
// `carryOut` takes the accepted dialog, does the operation and tells what
// failed. It returns true when done, or when another try cannot help (its
// words say why); false brings the dialog back as the user left it, its
// pages and choices in place, for another try or Cancel. True once carried
// out that way; false when rejected, or when the dialog or its window ended.
// The dialog is freed on return.
template <typename Dialog, typename CarryOut>
bool execCarryingOut(Dialog *dialog, CarryOut carryOut)
{
    const Loop loop(dialog->parentWidget());
    if (!loop) {
        delete dialog;
        return false;
    }
    QPointer<Dialog> guard(dialog);
    for (;;) {
        const int result = dialog->exec();
        if (!guard)
            return false;
        if (result != QDialog::Accepted || !loop) {
            delete guard.data();
            return false;
        }
        const bool finished = carryOut(*dialog);
        if (!guard)
            return false;
        if (finished || !loop) {
            delete guard.data();
            return finished && loop;
        }
    }
}

// The menu at that global position: the chosen action (null for none), or
// nothing when its window ended while it was up. The menu, made on the heap
// with a parent in the window, is freed on return.
std::optional<QAction *> execMenu(QMenu *menu, const QPoint &position);

// The drag, made on the heap with its source widget as parent: the action
// the drop took, or nothing when the source's window ended while it ran.
std::optional<Qt::DropAction> execDrag(QDrag *drag, Qt::DropActions actions);

} // namespace modal
