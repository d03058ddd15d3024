/*
 * Swaps in a message handler for an object's lifetime and appends each warning's text to one
 * static list, emptied by each new object; messages of other types are dropped.
 */
#include "support/warningcapture.h"

namespace {

QStringList *capturedWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && capturedWarnings != nullptr)
        capturedWarnings->append(message);
}

} // namespace

WarningCapture::WarningCapture()
{
    static QStringList warnings;
    warnings.clear();
    capturedWarnings = &warnings;
    m_previous = qInstallMessageHandler(captureWarning);
}

WarningCapture::~WarningCapture()
{
    // The previous handler returns before the list is detached.
    qInstallMessageHandler(m_previous);
    capturedWarnings = nullptr;
}

const QStringList &WarningCapture::warnings() const
{
    static const QStringList none;
    return capturedWarnings != nullptr ? *capturedWarnings : none;
}
