// The session operations of the stand-in server beyond the log-on, answered as
// the server does: 4 ends the session, 39 lists the user's dictionary, 20
// stores a word, 72 checks a multi-factor code. Shared by the console tests
// and the stand-alone stand-in program.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class StandInServer;

class StandInSession
{
public:
    // Registers the four handlers with `server`, which must outlive this.
    explicit StandInSession(StandInServer &server);

    // The code operation 72 accepts for the user with this id.
    void setAuthcode(int userId, const std::string &authcode);
    // The words operation 39 lists.
    void setDictionaryWords(const std::vector<std::string> &words);
    // Words operation 20 refuses to store.
    void setRefusedWords(const std::vector<std::string> &words);
    // Words operation 20 stored, in the order they came.
    std::vector<std::string> storedWords() const;

private:
    mutable std::mutex m_mutex;
    int m_userId = 42;
    std::string m_authcode = "123456";
    std::vector<std::string> m_dictionaryWords;
    std::vector<std::string> m_refusedWords;
    std::vector<std::string> m_storedWords;
};
