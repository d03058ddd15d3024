// Times a road out of a text in processor time, so that a loaded machine
// slows what it compares alike: to the first file dialog that shows (which
// a road asks before it reads the text) and to its end.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QObject>

#include <chrono>
#include <optional>

#include "support/watchdog.h"

// What a road may take past twice what it takes over a flat text: the file
// dialog's own threads (its folder's listing, its watcher) and a busy
// machine's page faults spend milliseconds of the process's time that no
// text decides, where a road that parses a body unbounded takes seconds.
constexpr std::chrono::milliseconds RoadSlack{100};

// The processor time from its construction to the first file dialog that
// shows, and to now.
class RoadTimes : public QObject
{
public:
    RoadTimes()
        : m_start(ProcessorTime())
    {
        qApp->installEventFilter(this);
    }
    ~RoadTimes() override { qApp->removeEventFilter(this); }

    RoadTimes(const RoadTimes &) = delete;
    RoadTimes &operator=(const RoadTimes &) = delete;

    std::chrono::nanoseconds toDialog() const { return m_dialog.value_or(std::chrono::nanoseconds::max()); }
    std::chrono::nanoseconds sinceStart() const { return ProcessorTime() - m_start; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_dialog && event->type() == QEvent::Show && qobject_cast<QFileDialog *>(watched) != nullptr)
            m_dialog = ProcessorTime() - m_start;
        return false;
    }

private:
    const std::chrono::nanoseconds m_start;
    std::optional<std::chrono::nanoseconds> m_dialog;
};
