#include "core/proxy/keyopener.h"

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/proxy/keyconditions.h"
#include "core/proxy/passcodedialog.h"
#include "security/cryptographer.h"

#include <QMessageBox>

#include <exception>

namespace keyopener {

namespace {

struct ConditionText
{
    KeyConditions::Condition condition;
    const char *text;
};

// In the order they are reported: only the first failed one is shown.
const ConditionText ConditionTexts[] = {
    {KeyConditions::ConditionNotActive, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActive")},
    {KeyConditions::ConditionNotActiveMonth, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActiveMonth")},
    {KeyConditions::ConditionNotActiveDay, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActiveDay")},
    {KeyConditions::ConditionNotActiveNow, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActiveNow")},
    {KeyConditions::ConditionHasExpiredDate, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyHasExpiredDate")},
    {KeyConditions::ConditionViewPermissionDenied,
     QT_TRANSLATE_NOOP("Linguist", "ConditionKeyViewPermissionDenied")},
};

void warnIncorrectPasscode(QWidget *window)
{
    modal::exec(new QMessageBox(QMessageBox::Warning, Linguist::tr("PasscodeDialog"),
                                Linguist::tr("IncorrectPassword"), QMessageBox::Ok, window));
}

bool passcodeMatches(const QString &passcode, const std::string &storedPasscode)
{
    try {
        const Cryptographer &cryptographer = *Cryptographer::instance();
        const std::string hash = cryptographer.hashPassword(passcode.toUtf8().toStdString());
        return cryptographer.decodePassword(hash, storedPasscode);
    } catch (const std::exception &) {
        // A stored record of the wrong length, or a failing digest: the
        // passcode cannot be confirmed, which to the user is a wrong one.
        return false;
    }
}

} // namespace

bool passesConditions(QWidget *window, std::uint64_t conditions)
{
    for (const ConditionText &entry : ConditionTexts) {
        if ((conditions & entry.condition) == 0)
            continue;
        modal::exec(new QMessageBox(QMessageBox::Warning, Linguist::tr("AccessDenied"),
                                    Linguist::tr(entry.text), QMessageBox::Ok, window));
        return false;
    }
    return true;
}

bool passesPasscode(QWidget *window, const std::string &storedPasscode)
{
    if (storedPasscode.empty())
        return true;

    // The window may end while the keypad is up (a session running out):
    // the keypad goes with it and nothing more is shown or sent.
    const modal::Loop keypad(window);
    const std::optional<QString> passcode = modal::execAccepted(
        new PasscodeDialog(window), [](PasscodeDialog &dialog) { return dialog.getPasscode(); });
    if (!keypad)
        return false;

    if (!passcode || !passcodeMatches(*passcode, storedPasscode)) {
        warnIncorrectPasscode(window);
        return false;
    }
    return true;
}

} // namespace keyopener
