#include "gui/abstractmainwindow.h"

AbstractMainWindow::AbstractMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
}

void AbstractMainWindow::receiveRequest(const common::Opcode, const common::Opcode, const std::string &) {}

// Only the pair decides: the no-reply pair (-1, 1) is an error like any other.
void AbstractMainWindow::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string &request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string &reply)
{
    if (majorErcode | minorErcode)
        processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    else
        processReply(majorOpcode, minorOpcode, request, reply);
}

void AbstractMainWindow::receiveEvent(const common::Evcode, const common::Evcode, const std::string &) {}

void AbstractMainWindow::processReply(const common::Opcode, const common::Opcode, const std::string &,
                                      const std::string &)
{
}

void AbstractMainWindow::processError(const common::Opcode, const common::Opcode, const std::string &,
                                      const common::Ercode, const common::Ercode, const std::string &)
{
}
