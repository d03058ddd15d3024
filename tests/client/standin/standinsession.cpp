/*
 * Registers handlers that answer session requests from a small state kept in memory. The
 * dictionary list joins two of them: a word that an insert stores is listed by the next select,
 * while the refused words decide whether it is stored at all. The setters may change this state
 * between requests, so they and the handlers that use it take the same mutex. The handler that
 * ends the session uses just the server and none of this state.
 */
#include "standin/standinsession.h"

#include <algorithm>

#include "insertdictionaryrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "support/standinserver.h"
#include "verifymultifactorauthenticationauthcodereply3.pb.h"
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"

namespace {

constexpr int TerminateUserSession = 4;
constexpr int InsertDictionary = 20;
constexpr int SelectDictionary = 39;
constexpr int VerifyMultiFactorAuthenticationAuthcode = 72;
// The server's answers to a request it cannot read or a row it cannot store.
constexpr int ProtoParseFromString = 9;
// The same number as TerminateUserSession, but this one is sent in a reply, while that one picks a
// handler.
constexpr int DatabaseExecuteStatement = 4;

} // namespace

// The handlers run on the stand-in's own thread while the client waits.
StandInSession::StandInSession(StandInServer &server)
{
    // The reply still travels under the session's key; after it the stand-in
    // is back to no session, so that a later log-on in the same run is read
    // under the all-zero key it is sent with.
    server.setHandler(TerminateUserSession, [&server](const std::string &, const StandInServer::Received &) {
        server.setSessionKeyAfterReply(StandInServer::Key{});
        return StandInServer::Reply{0, 0, std::string()};
    });
    server.setHandler(SelectDictionary, [this](const std::string &body, const StandInServer::Received &) {
        vuka::data::SelectDictionaryRequest request;
        if (!request.ParseFromString(body))
            return StandInServer::Reply{ProtoParseFromString, 2, std::string()};
        // Held until the reply is serialized, so a concurrent setDictionaryWords changes the list
        // wholly before or wholly after it.
        std::lock_guard<std::mutex> lock(m_mutex);
        vuka::data::SelectDictionaryReply reply;
        for (const std::string &word : m_dictionaryWords) {
            vuka::data::Dictionary *row = reply.add_dictionary();
            // The user id is copied from the request and selects nothing: whichever user asks gets
            // the same words.
            row->set_dictionary_user_id(request.dictionary_user_id());
            row->set_dictionary_word(word);
        }
        return StandInServer::Reply{0, 0, reply.SerializeAsString()};
    });
    server.setHandler(InsertDictionary, [this](const std::string &body, const StandInServer::Received &) {
        vuka::data::InsertDictionaryRequest request;
        if (!request.ParseFromString(body))
            return StandInServer::Reply{ProtoParseFromString, 2, std::string()};
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string &word = request.dictionary().dictionary_word();
        // An exact, case-sensitive comparison; a refused word leaves both lists as they were.
        if (std::find(m_refusedWords.begin(), m_refusedWords.end(), word) != m_refusedWords.end())
            return StandInServer::Reply{DatabaseExecuteStatement, 2, std::string()};
        // Two lists, because setDictionaryWords replaces one and leaves the other. With "alpha"
        // preset and "beta" inserted, select lists alpha and beta, while storedWords() returns
        // beta alone. Nothing looks for duplicates, so a word inserted twice appears twice in
        // both.
        m_storedWords.push_back(word);
        m_dictionaryWords.push_back(word);
        return StandInServer::Reply{0, 0, std::string()};
    });
    server.setHandler(VerifyMultiFactorAuthenticationAuthcode,
                      [this](const std::string &body, const StandInServer::Received &) {
                          vuka::data::VerifyMultiFactorAuthenticationAuthcodeRequest request;
                          vuka::data::VerifyMultiFactorAuthenticationAuthcodeReply reply;
                          std::lock_guard<std::mutex> lock(m_mutex);
                          // The order of the conditions matters: the fields are compared once
                          // parsing has succeeded. An unreadable body therefore counts as a code
                          // not verified, not as an error reply as in the dictionary handlers.
                          // With the initial values, user 42 with "123456" is verified and user 43
                          // with the same code is not. A match does not use the code up.
                          reply.set_multi_factor_authentication_authcode_verified(
                              request.ParseFromString(body) && request.user_id() == m_userId &&
                              request.multi_factor_authentication_authcode() == m_authcode);
                          return StandInServer::Reply{0, 0, reply.SerializeAsString()};
                      });
}

// Both values change under one lock, so no check can pair the new user with the old code.
void StandInSession::setAuthcode(int userId, const std::string &authcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userId = userId;
    m_authcode = authcode;
}

void StandInSession::setDictionaryWords(const std::vector<std::string> &words)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dictionaryWords = words;
}

// Replaces the earlier refusals and affects later inserts; words already in the dictionary stay
// listed.
void StandInSession::setRefusedWords(const std::vector<std::string> &words)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refusedWords = words;
}

std::vector<std::string> StandInSession::storedWords() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_storedWords;
}
