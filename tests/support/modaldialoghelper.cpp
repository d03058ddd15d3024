/*
 * A timer calls poll() every few milliseconds, also from inside the nested loop of a dialog's
 * exec(), and poll() matches the active modal with the front of the step queue. The public calls
 * only append steps, each an action with an optional test of whether it applies; poll() records
 * what the dialog shows, removes the step and then runs it. Static counts of living helpers and
 * queued steps let several helpers coexist and tell the stray guard when to stand back. Failures
 * are reported to GoogleTest, and a dialog that cannot be answered is closed so that its loop
 * ends.
 */
#include "modaldialoghelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "shownlabeltext.h"

namespace {

constexpr int PollIntervalMs = 10;
// A longer gap between two polls means the thread was busy, not idle.
constexpr qint64 BusyGapMs = 250;

// Turns "&Save" into "Save". Every ampersand goes, so a text to be matched must be given without
// any.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// A button the user can press on the modal itself: a dialog it opened
// (hidden, or still closing) is a child of it too.
bool pressable(const QAbstractButton *button, const QWidget *modal)
{
    return button != nullptr && button->isVisible() && button->window() == modal;
}

QAbstractButton *findButton(QWidget *modal, const QString &text)
{
    const QList<QAbstractButton *> buttons = modal->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        if (pressable(button, modal) && withoutMnemonic(button->text()) == text)
            return button;
    return nullptr;
}

// A message box is asked first through its own button(), whose enum shares its values with
// QDialogButtonBox; other dialogs are searched for button boxes among their children.
QAbstractButton *findButton(QWidget *modal, QDialogButtonBox::StandardButton which)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        if (QAbstractButton *button = box->button(static_cast<QMessageBox::StandardButton>(which));
            pressable(button, modal))
            return button;
    const QList<QDialogButtonBox *> boxes = modal->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes)
        if (QAbstractButton *button = box->button(which); pressable(button, modal))
            return button;
    return nullptr;
}

QString describe(QWidget *modal)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
}

// reject() ends a dialog's exec() with the rejected result, so the code under test goes on as if
// the user had cancelled.
void closeModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

int ModalDialogHelper::s_living = 0;
std::size_t ModalDialogHelper::s_queued = 0;
int ModalDialogHelper::s_strayLimitMs = 0;

// A limit above 0 doubles as the mark that the timer exists, so a later call changes the limit the
// running timer reads and adds no second timer. The timer belongs to qApp, which must therefore
// exist by the first call.
void ModalDialogHelper::GuardAgainstStrays(int limitMs)
{
    const bool guarding = s_strayLimitMs > 0;
    s_strayLimitMs = limitMs;
    if (guarding)
        return;
    auto *timer = new QTimer(qApp);
    timer->setInterval(50);
    // `since` holds the first sighting of a modal, -1 for none. With a limit of 10000, a box first
    // seen at 2000 is closed at the first tick from 12000 on. A living helper resets it, so the
    // full limit runs again after the helper has gone.
    QObject::connect(timer, &QTimer::timeout, timer, [since = qint64(-1)]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || s_living > 0) {
            since = -1;
            return;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (since < 0)
            since = now;
        if (now - since < s_strayLimitMs)
            return;
        ADD_FAILURE() << "Modal dialog " << describe(modal).toStdString()
                      << " shown with no helper to answer it";
        since = -1;
        closeModal(modal);
    });
    timer->start();
}

ModalDialogHelper::ModalDialogHelper(int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_timeoutMs(timeoutMs)
{
    ++s_living;
    m_timer.setInterval(PollIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
}

// Steps still queued fail the test here unless dropSteps() removed them. They also leave the
// shared count, which would otherwise make other helpers wait for an answer that cannot come.
ModalDialogHelper::~ModalDialogHelper()
{
    --s_living;
    s_queued -= m_steps.size();
    for (const Step &step : m_steps)
        ADD_FAILURE() << "Modal dialog step never ran: " << step.description.toStdString();
}

void ModalDialogHelper::dropSteps()
{
    s_queued -= m_steps.size();
    m_steps.clear();
    m_stepWaitingSinceMs = -1;
}

// The button is looked up twice: by the condition, which lets poll() wait for a modal that has it,
// and again by the action, because poll() runs the step regardless once the wait is over. The
// action then reports the missing button and closes the modal.
ModalDialogHelper &ModalDialogHelper::pressButton(const QString &text)
{
    enqueue(
        QStringLiteral("press \"%1\"").arg(text),
        [text](QWidget *modal) {
            QAbstractButton *button = findButton(modal, text);
            if (!button) {
                ADD_FAILURE() << "No button \"" << text.toStdString() << "\" in "
                              << describe(modal).toStdString();
                closeModal(modal);
                return;
            }
            button->click();
        },
        [text](QWidget *modal) { return findButton(modal, text) != nullptr; });
    return *this;
}

ModalDialogHelper &ModalDialogHelper::pressButton(QDialogButtonBox::StandardButton which)
{
    enqueue(
        QStringLiteral("press standard button %1").arg(which),
        [which](QWidget *modal) {
            QAbstractButton *button = findButton(modal, which);
            if (!button) {
                ADD_FAILURE() << "No standard button " << which << " in " << describe(modal).toStdString();
                closeModal(modal);
                return;
            }
            button->click();
        },
        [which](QWidget *modal) { return findButton(modal, which) != nullptr; });
    return *this;
}

// Queued without a condition, so it runs on the first visible modal poll() meets, and a missing
// line edit fails at once instead of being waited for.
ModalDialogHelper &ModalDialogHelper::typeText(const QString &text, const QString &lineEditName)
{
    enqueue(QStringLiteral("type \"%1\"").arg(text), [text, lineEditName](QWidget *modal) {
        QLineEdit *target = nullptr;
        const QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits)
            if (edit->isVisible() && (lineEditName.isEmpty() || edit->objectName() == lineEditName)) {
                target = edit;
                break;
            }
        if (!target) {
            ADD_FAILURE() << "No line edit \"" << lineEditName.toStdString() << "\" in "
                          << describe(modal).toStdString();
            closeModal(modal);
            return;
        }
        QTest::keyClicks(target, text);
    });
    return *this;
}

// Works on the widgets of Qt's own file dialog, found by the object name of its file-name box; a
// native dialog has no such child and is reported. This step does not wait for a file dialog
// either: another modal in its place fails the test.
ModalDialogHelper &ModalDialogHelper::chooseFile(const QString &filePath)
{
    enqueue(QStringLiteral("choose the file \"%1\"").arg(filePath), [filePath](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "Expected a file dialog, found " << describe(modal).toStdString();
            closeModal(modal);
            return;
        }
        // Typed into the file-name box, as a whole path, then Save (or Open).
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QDialogButtonBox *buttons = dialog->findChild<QDialogButtonBox *>();
        QAbstractButton *accept = nullptr;
        for (QAbstractButton *button : buttons ? buttons->buttons() : QList<QAbstractButton *>())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = button;
        if (!name || !accept) {
            ADD_FAILURE() << "Not Qt's own file dialog: " << describe(modal).toStdString();
            closeModal(modal);
            return;
        }
        name->setText(filePath);
        accept->click();
    });
    return *this;
}

ModalDialogHelper &ModalDialogHelper::run(Action action, const QString &description, Applies applies)
{
    enqueue(description, std::move(action), std::move(applies));
    return *this;
}

// qWait() turns the event loop, which is what lets the timer fire and poll() run the steps.
// Running out of time returns false and leaves the remaining steps queued.
bool ModalDialogHelper::waitUntilDone(int timeoutMs)
{
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + timeoutMs;
    while (!m_steps.empty() && QDateTime::currentMSecsSinceEpoch() < deadline)
        QTest::qWait(PollIntervalMs);
    return m_steps.empty();
}

void ModalDialogHelper::enqueue(const QString &description, Action action, Applies applies)
{
    m_steps.push_back(Step{description, std::move(action), std::move(applies)});
    ++s_queued;
}

std::size_t ModalDialogHelper::queuedSteps()
{
    return s_queued;
}

// Adds a long gap between polls to the start of each running wait. With a wait begun at 1000, the
// last poll at 1200 and this one at 3200, the gap is 2000 and the start moves to 3000, so only 200
// ms count as waited. A start of -1 means no wait and stays; the first poll has no gap.
void ModalDialogHelper::skipBusyTime(qint64 now)
{
    const qint64 gap = m_lastPollMs < 0 ? 0 : now - m_lastPollMs;
    m_lastPollMs = now;
    if (gap < BusyGapMs)
        return;
    for (qint64 *since : {&m_waitingSinceMs, &m_stepWaitingSinceMs})
        if (*since >= 0)
            *since += gap;
}

// One tick: without a visible modal it times the front step's wait, with one it times the modal
// and then answers it, waits or reports it. It can be entered again while an action runs, since an
// action may open a nested loop.
void ModalDialogHelper::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    skipBusyTime(now);

    if (!modal || !modal->isVisible()) {
        m_waitingSinceMs = -1;
        if (m_steps.empty()) {
            m_stepWaitingSinceMs = -1;
            return;
        }
        if (m_stepWaitingSinceMs < 0)
            m_stepWaitingSinceMs = now;
        if (now - m_stepWaitingSinceMs >= m_timeoutMs) {
            ADD_FAILURE() << "No modal dialog appeared within " << m_timeoutMs
                          << " ms for the step: " << m_steps.front().description.toStdString();
            // All the steps go, not just the first, so one missing dialog gives one failure
            // instead of a timeout for each step.
            dropSteps();
        }
        return;
    }
    m_stepWaitingSinceMs = -1;
    // Each modal is timed from its own first sighting.
    if (m_waitingSinceMs < 0 || modal != m_waitingFor) {
        m_waitingSinceMs = now;
        // A QPointer becomes null when its widget is destroyed, so a new dialog at the same
        // address still counts as another one.
        m_waitingFor = modal;
    }

    if (m_steps.empty()) {
        // Another helper's step will answer it. Otherwise give the test a
        // moment to queue its steps before calling it a stray.
        if (queuedSteps() > 0 || now - m_waitingSinceMs < m_timeoutMs)
            return;
        ADD_FAILURE() << "Unexpected modal dialog " << describe(modal).toStdString();
        m_waitingSinceMs = -1;
        closeModal(modal);
        return;
    }

    // A step meant for the next dialog may meet the last one still closing
    // (its accept waits for the loop), or the dialog that opened it, which
    // is the active modal again until the next one shows (a print that
    // fails says so after its dialog has gone): a step that needs something
    // waits for a modal that has it, for a while.
    const Step &next = m_steps.front();
    // Once the time is up the step runs even though it does not apply, and its action reports what
    // it misses.
    if (next.applies && !next.applies(modal) && now - m_waitingSinceMs < m_timeoutMs)
        return;

    // Recorded before the action runs, which may close or destroy the dialog.
    Seen seen{QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), QString(),
              QString(), QString()};
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.text = box->text();
        seen.shownText = ShownBoxText(*box);
        seen.shownInformativeText = ShownInformativeText(*box);
    }
    m_seen.append(seen);

    // Copied and taken off the queue before it runs: a poll from a nested loop must find the
    // following step in front, and `next` refers to an element that pop_front() destroys.
    const Step step = m_steps.front();
    m_steps.pop_front();
    --s_queued;
    // The same modal may stay up for the next step, which then gets a full wait of its own.
    m_waitingSinceMs = -1;
    // The action may close the dialog and start a nested loop for the next
    // one, so the timer keeps running; nothing below touches the step queue.
    step.action(modal);
}
