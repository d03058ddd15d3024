#include "standinsessionfixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdlib>
#include <mutex>

#include "core/lib/registry.h"
#include "core/lib/spellchecker.h"
#include "core/lib/utils.h"
#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "security/pkikeysettings.h"
#include "support/testkeys.h"

namespace {

// Generating two RSA pairs is the slow part: once per test program.
const TestKeys &keys()
{
    // Declared before the keys because they are generated into this folder; as a static it stays
    // until the program ends, and the key files with it.
    static QTemporaryDir dir;
    static const TestKeys generated = TestKeys::generate(dir.path());
    return generated;
}

// The spelling files copied out once, as start-up does, and kept for the run.
void buildSpellChecker()
{
    // Static because a QTemporaryFile deletes its file when destroyed, and the spell checker is
    // given no more than the paths.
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
    // Outside call_once, so it runs for each test, after the paths have been set.
    SpellChecker::instance().reset();
}

void clearSession()
{
    Registry::instance().clear();
    Cryptographer::instance()->clear();
    MessageDispatcher::setSessionId(DbId::m_NullId);
    MessageDispatcher::setSessionCreationDate(std::string());
}

} // namespace

void StandInSessionFixture::SetUp()
{

    setVariable(PkiKeySettings::ClientPrivateKeyFileVariable, keys().clientPrivateKeyFile.toStdString());
    setVariable(PkiKeySettings::ServerPublicKeyFileVariable, keys().serverPublicKeyFile.toStdString());
    setVariable(PkiKeySettings::ClientPrivateKeyPassphraseVariable, keys().passphrase);
    m_server.start();
    // The account gets the opposite halves of the two pairs: the server's private and the client's
    // public key, where the environment names the client's private and the server's public one.
    m_account = std::make_unique<StandInAccount>(m_server, TestKeys::readPem(keys().serverPrivateKeyFile),
                                                 TestKeys::readPem(keys().clientPublicKeyFile));
    m_account->setCredentials(HashUserName(UserName), HashPassword(Password));
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(m_server.port());
    clearSession();
    buildSpellChecker();
}

void StandInSessionFixture::TearDown()
{
    // Stopped before the session object goes, because the handlers registered on the server hold a
    // plain pointer to it.
    m_server.stop();
    m_session.reset();
    m_account.reset();
    clearSession();
    // Backwards, because a variable may be saved twice. If the client key variable was unset,
    // SetUp saves "none" and useForeignClientKey() saves the path from SetUp; undoing the newest
    // first restores that path and then unsets it. Forwards, the path would remain.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

void StandInSessionFixture::setVariable(const char *name, const std::string &value)
{
    const char *previous = std::getenv(name);
    // Copied before setenv, which may invalidate the pointer from getenv. A variable that was
    // unset is kept apart from one that was empty.
    m_saved.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    setenv(name, value.c_str(), 1);
}

void StandInSessionFixture::useForeignClientKey()
{
    setVariable(PkiKeySettings::ClientPrivateKeyFileVariable, keys().serverPrivateKeyFile.toStdString());
}

void StandInSessionFixture::installSessionHandlers()
{
    // A repeated call registers the new object's handlers before the assignment destroys the old
    // one, and starts over with the initial code and empty word lists.
    m_session = std::make_unique<StandInSession>(m_server);
}

std::vector<std::string> StandInSessionFixture::bodiesOf(int majorOpcode) const
{
    std::vector<std::string> bodies;
    // Requests that differ just in their minor opcode are returned together, in the order
    // requests() gives them.
    for (const StandInServer::Received &request : m_server.requests())
        if (request.field(StandInServer::MajorOpcode) == majorOpcode)
            bodies.push_back(request.plainBody);
    return bodies;
}

// One entry per request, repeats included, so a test can compare the whole sequence.
std::vector<int> StandInSessionFixture::majorOpcodes() const
{
    std::vector<int> majors;
    for (const StandInServer::Received &request : m_server.requests())
        majors.push_back(request.field(StandInServer::MajorOpcode));
    return majors;
}
