// Shared set-up of the common-dialog tests: network settings cleared before
// and after each test, a small time-zone table, the English texts when the
// resource set is linked in, and the logged-on user in the registry.
#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/standinserver.h"

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // True when the compiled-in English texts could be installed.
    static bool loadEnglishTexts();

    static void storeNetworkSettings(const QVariant &serverName, const QVariant &serverPort,
                                     const QVariant &defaultTimeZone);
    static void setLoggedOnUser(int userId, int homeFolderId);

    // Zone names of the table every test sees, in ascending order.
    static const QStringList &zoneNames();
};

// Adds a started stand-in server that the direct road talks to, under the
// all-zero session key of a client that has not logged on.
class StandInServerTest : public DialogTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The decrypted bodies of the requests with that major opcode, in order.
    std::vector<std::string> bodiesSent(std::int32_t majorOpcode) const;
    std::vector<std::int32_t> opcodesSent() const;

    StandInServer m_server;
};

#define SKIP_WITHOUT_ENGLISH_TEXTS()                                                                         \
    if (!DialogTest::loadEnglishTexts())                                                                     \
    GTEST_SKIP() << "the English texts are not linked into this test program"

// Readable failure messages for Qt texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
