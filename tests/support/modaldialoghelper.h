// Answers the modal dialogs a test provokes, as a user would: a timer watches
// for the active modal widget and runs the next queued step on it (press a
// button, type into a line edit, or anything else). Steps run in order, so
// several dialogs in a row can be answered. A step whose dialog does not show
// up in time fails the test; so does a modal that shows up with no step left
// for it in any helper (it is then closed, so the test cannot hang). Only time
// in which the event loop turns counts: while the thread is busy (an exchange
// that waits for its reply, a machine under load) nothing can show up.
#pragma once

#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

class ModalDialogHelper : public QObject
{
public:
    // What a dialog showed when a step ran on it.
    struct Seen
    {
        QString className;
        QString title;
        QString text; // a message box's text; empty for other dialogs
        // What a message box's text and informative text show a reader.
        QString shownText;
        QString shownInformativeText;
    };

    using Action = std::function<void(QWidget *modal)>;
    // Whether a step can act on a modal (a button or a line edit it needs is
    // there, or the modal is of the kind it answers).
    using Applies = std::function<bool(QWidget *modal)>;

    explicit ModalDialogHelper(int timeoutMs = 5000, QObject *parent = nullptr);
    ~ModalDialogHelper() override;

    // Each call queues one step for the active modal widget.
    ModalDialogHelper &pressButton(const QString &text);
    ModalDialogHelper &pressButton(QDialogButtonBox::StandardButton button);
    // Types with key clicks into the line edit of that object name, or into
    // the first visible line edit when the name is empty.
    ModalDialogHelper &typeText(const QString &text, const QString &lineEditName = QString());
    // Answers a save or open file dialog (the client's GetSaveFileName or
    // GetOpenFileName) with this path, as a user typing it and pressing Save
    // or Open.
    ModalDialogHelper &chooseFile(const QString &filePath);
    // A step given `applies` waits, as the button steps do, for a modal it
    // applies to; without it the step runs on the next modal that shows.
    ModalDialogHelper &run(Action action, const QString &description = QStringLiteral("callback"),
                           Applies applies = Applies());

    // Spins the event loop until every queued step ran or the time is up.
    bool waitUntilDone(int timeoutMs = 5000);
    // Drops the steps that have not run, for a dialog that may not come (a
    // call that returned without showing it); they then fail nothing.
    void dropSteps();
    bool done() const { return m_steps.empty(); }
    const QList<Seen> &seen() const { return m_seen; }

    // From now on a modal dialog that stays up for `limitMs` while no helper
    // lives, so that nothing will answer it, fails the running test and is
    // closed: a test that did not expect a box would otherwise wait on it for
    // ever. The tests' main calls it after making the application; a later
    // call only sets the limit.
    static void GuardAgainstStrays(int limitMs = DefaultStrayLimitMs);
    // Longer than any helper's own wait, so that a helper made late still
    // meets its dialog first.
    static constexpr int DefaultStrayLimitMs = 10000;

private:
    struct Step
    {
        QString description;
        Action action;
        Applies applies;
    };

    void enqueue(const QString &description, Action action, Applies applies = Applies());
    void poll();
    // The steps queued in all living helpers.
    static std::size_t queuedSteps();

    // Moves the waits' starts past a stretch in which the loop did not turn.
    void skipBusyTime(qint64 now);

    QTimer m_timer;
    int m_timeoutMs;
    qint64 m_waitingSinceMs = -1;     // a modal has been showing since
    qint64 m_stepWaitingSinceMs = -1; // a step has been waiting for a modal since
    qint64 m_lastPollMs = -1;
    QPointer<QWidget> m_waitingFor; // the modal that has been showing
    std::deque<Step> m_steps;
    QList<Seen> m_seen;
    static int s_living;
    static std::size_t s_queued;
    static int s_strayLimitMs;
};
