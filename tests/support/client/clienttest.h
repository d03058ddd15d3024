// The base of the tests of the client's own code: every process-wide value
// the client keeps (settings, the session key, session id and date, the
// logged-on user, the spell checker's own words) is reset in one place before
// and after each test, a small time-zone table is loaded, and the English
// texts are those the shared main installed. StandInTest adds the stand-in.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

#include <gtest/gtest.h>

#include "support/englishtexts.h"
#include "support/qstringprinter.h"

class StandInServer;

// A live session that a bare stand-in server and the client share: the key
// and the id a log-on leaves on both sides. A request under the session goes
// out only under one.
void ShareSession(StandInServer &server);

class ClientTest : public ::testing::Test
{
public:
    // Loads the program's own compiled-in time-zone table, once per program,
    // in place of the small one.
    static void loadCompiledInZoneTable();

protected:
    void SetUp() override;
    void TearDown() override;

    // Forgets every process-wide value a test or a log-on may have left.
    static void resetClientState();

    // Stores the network settings that are valid; an invalid QVariant leaves
    // that key unset.
    static void storeNetworkSettings(const QVariant &serverName, const QVariant &serverPort,
                                     const QVariant &defaultTimeZone);
    // A logged-on user as the registry holds it, without a session.
    static void setLoggedOnUser(int userId, int homeFolderId);


    // The zones of the small table, in ascending order.
    static const QStringList &zoneNames();
};

#define SKIP_WITHOUT_ENGLISH_TEXTS()                                                                         \
    if (!EnglishTextsInstalled())                                                                            \
    GTEST_SKIP() << "the English texts are not linked into this test program"
