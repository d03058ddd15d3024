#include "support/client/standintest.h"

#include <QTemporaryFile>

#include <algorithm>
#include <mutex>

#include "core/lib/registry.h"
#include "core/lib/spellchecker.h"
#include "core/lib/utils.h"
#include "gui/rules/session.h"
#include "network/livesession.h"
#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "security/pkikeysettings.h"
#include "support/testkeys.h"

namespace {

std::string hashUserName(const std::string &name)
{
    return HashUserName(name);
}

std::string hashPassword(const std::string &password)
{
    return HashPassword(password);
}

// The spelling files copied out once, as start-up does, and kept for the run.
void buildSpellChecker()
{
    // A QTemporaryFile deletes its file when destroyed, so both are static: the paths given to the
    // spell checker must outlive this call.
    static QTemporaryFile dictionary;
    static QTemporaryFile affix;
    static std::once_flag once;
    std::call_once(once, [] {
        SpellChecker::instance().setDictionaryFile(
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.dic"), dictionary)
                .toStdString());
        SpellChecker::instance().setAffixFile(
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.aff"), affix)
                .toStdString());
    });
    // Outside the call_once, so it runs at every SetUp(), while the copying is done once.
    SpellChecker::instance().reset();
}

} // namespace

StandInTest::StandInTest()
    : m_standIn(TestKeys::shared(), hashUserName, hashPassword)
    , m_server(m_standIn.server())
    , m_store(m_standIn.store())
    , m_account(&m_standIn.account())
{
}

void StandInTest::SetUp()
{
    ClientTest::SetUp();
    const TestKeys &keys = TestKeys::shared();
    m_environment.set(PkiKeySettings::ClientPrivateKeyFileVariable, keys.clientPrivateKeyFile.toStdString());
    m_environment.set(PkiKeySettings::ServerPublicKeyFileVariable, keys.serverPublicKeyFile.toStdString());
    m_environment.set(PkiKeySettings::ClientPrivateKeyPassphraseVariable, keys.passphrase);
    session::pointAtServer(QString::fromLatin1(ServerName), m_server.port(),
                           QString::fromLatin1(DefaultTimeZone));
    buildSpellChecker();
}

void StandInTest::TearDown()
{
    m_server.stop();
    ClientTest::TearDown();
    m_environment.restore();
}

void InstallStandInSession(StandIn &standIn, std::int32_t userId)
{
    StandInAccount &account = standIn.account();
    // Comes first, since the key and id read below are those of the account's newest session.
    account.openSession(userId);
    const StandInServer::Key key = account.sessionKey();
    // Writes key.size() elements, so the destination must have room for the whole key.
    std::copy(key.begin(), key.end(), Cryptographer::instance()->getEkey());
    MessageDispatcher::setSessionId(account.sessionId());
    // The find() result is dereferenced at once, so userId must be a user the store holds.
    Registry::instance().setUser(*standIn.store().find<vuka::data::User>(StandInStore::key(userId)));
}

void StandInTest::setLoggedOnUser(int userId, int homeFolderId)
{
    ClientTest::setLoggedOnUser(userId, homeFolderId);
    // A session installed by logOn() stays the one the requests go under.
    if (!session::Live::current())
        ShareSession(m_server);
}

void StandInTest::logOn(std::int32_t userId)
{
    m_loggedOnUserId = userId;
    InstallStandInSession(m_standIn, userId);
}

void StandInTest::recoverFrom(const ServerFailure &failure)
{
    if (ForgetsSession(failure))
        logOnAgain();
}

void StandInTest::logOnAgain()
{
    // Without an earlier logOn() this is UserId, the member's initial value.
    logOn(m_loggedOnUserId);
}

void StandInTest::useForeignClientKey()
{
    // Call it after SetUp(), which sets the same variable to the client's own key; TearDown()
    // undoes either value.
    m_environment.set(PkiKeySettings::ClientPrivateKeyFileVariable,
                      TestKeys::shared().serverPrivateKeyFile.toStdString());
}
