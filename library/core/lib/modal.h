// Runs a modal dialog for a window that may close, and be deleted, while the
// dialog is up (a key session running out, a delete reply from elsewhere).
// The dialog is made on the heap as the window's child and held through a
// QPointer, so it is freed once: by the window when that goes first,
// otherwise here. An empty result tells the caller that the dialog went with
// its window, and that the caller's window may be gone too.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>
#include <type_traits>

namespace modal {

// The dialog's exec() result (a QDialog::DialogCode, or a message box's
// button), or nothing when the dialog was deleted while it ran.
template <typename Dialog>
std::optional<int> exec(Dialog *dialog)
{
    QPointer<Dialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard)
        return std::nullopt;
    delete guard.data();
    return result;
}

// What `read` takes from the dialog when it was accepted, or nothing when it
// was rejected or deleted while it ran. The dialog is freed on return.
template <typename Dialog, typename Read>
std::optional<std::invoke_result_t<Read, Dialog &>> execAccepted(Dialog *dialog, Read read)
{
    QPointer<Dialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard)
        return std::nullopt;
    const std::unique_ptr<Dialog> owned(guard.data());
    if (result != QDialog::Accepted)
        return std::nullopt;
    return read(*owned);
}

} // namespace modal
