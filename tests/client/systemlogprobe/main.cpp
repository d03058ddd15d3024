// A child program for the system-log spool tests: a process set up as the
// client sets itself up (its signals, its names, its log writer with the
// spool in the user's data folder), logging records as the audit does, so
// that a test can end it as a close, a log-out, a closed terminal or a kill
// would.
//
//   systemlog_probe SOCKET close|hold [RECORD...]
//
// It logs each RECORD to the log at SOCKET and prints "logged"; then it
// finishes the log as the client's close does and prints "waiting N", the
// records the log did not take (close), or waits to be ended (hold).
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <ace/Log_Msg.h>

#include "core/lib/processsignals.h"
#include "gui/log/systemlogwriter.h"
#include "product/client/applicationconstants.h"

namespace {

// As long as the client's close waits for the log.
constexpr std::chrono::seconds EndWait(3);

void say(const char *text, std::size_t number)
{
    std::printf(text, number);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!processsignals::Install())
        return 1;
    if (argc < 3)
        return 2;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(application::ApplicationName);
    QCoreApplication::setOrganizationName(application::OrganizationName);
    QCoreApplication::setOrganizationDomain(application::OrganizationDomain);
    SystemLogWriter::Places places = SystemLogWriter::clientPlaces();
    places.socket = argv[1];
    SystemLogWriter writer(application::ApplicationName.toStdString(), places);
    writer.attachToAce();
    ACE_LOG_MSG->open(qPrintable(application::ApplicationName), ACE_Log_Msg::CUSTOM, nullptr);
    for (int i = 3; i < argc; ++i)
        ACE_LOG_MSG->log(LM_WARNING, ACE_TEXT("%s"), argv[i]);
    say("logged\n", 0);
    if (std::strcmp(argv[2], "hold") == 0) {
        for (;;)
            ::pause();
    }
    say("waiting %zu\n", writer.finish(EndWait));
    return 0;
}
