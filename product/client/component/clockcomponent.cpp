/*
 * Turns start and stop requests into a repeating timer, and each expiry into one ClockTimeout
 * event. The timer stays idle until StartClock arrives; as it is not single-shot, it then ticks
 * until StopClock or its destruction with this parent.
 */
#include "product/client/component/clockcomponent.h"

#include <QTimer>

ClockComponent::ClockComponent(QObject *parent)
    : Component(parent)
    , m_timer(new QTimer(this))
{
    connectSignals();
}

void ClockComponent::connectSignals()
{
    connect(m_timer, SIGNAL(timeout()), this, SLOT(handleTimeout()));
}

// Only the major opcode counts; a start while running begins the interval again.
void ClockComponent::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                    const std::string &)
{
    if (majorOpcode == common::Opcode::StopClock)
        m_timer->stop();
    else if (majorOpcode == common::Opcode::StartClock)
        m_timer->start(IntervalMs);
}

void ClockComponent::handleTimeout()
{
    emit deliverEvent(common::Evcode::ClockTimeout, 1, std::string());
}
