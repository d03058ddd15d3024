// The minute clock: the one timed source of bus events. Started and stopped
// by requests from the system bus above it, it raises the clock tick there
// once a minute.
#pragma once

#include "gui/component.h"

class QTimer;

class ClockComponent : public Component
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 60000;

    explicit ClockComponent(QObject *parent = nullptr);

    // For tests and the application component: the timer the clock runs on.
    const QTimer *timer() const { return m_timer; }

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    void handleTimeout();

protected:
    virtual void connectSignals();

private:
    QTimer *m_timer;
};
