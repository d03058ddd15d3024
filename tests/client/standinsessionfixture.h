// A client that talks to the stand-in server: fresh keys named in the
// environment, the stand-in account for the log-on, the dispatcher pointed at
// 127.0.0.1, the English texts installed, the spell checker built from the
// compiled-in files, and every process-wide session value cleared before and
// after each test.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "standin/standinsession.h"
#include "support/standinaccount.h"
#include "support/standinserver.h"

class StandInSessionFixture : public ::testing::Test
{
protected:
    static constexpr char UserName[] = "jdoe";
    static constexpr char Password[] = "correct horse";

    void SetUp() override;
    void TearDown() override;

    // Registers (again) the operations a session needs beyond the log-on.
    void installSessionHandlers();

    // The requests of one major opcode that reached the server, decrypted.
    std::vector<std::string> bodiesOf(int majorOpcode) const;
    std::vector<int> majorOpcodes() const;

    // Points the client at a private key that is not its own, so that no
    // reply value decrypts.
    void useForeignClientKey();

    StandInServer m_server;
    std::unique_ptr<StandInAccount> m_account;
    std::unique_ptr<StandInSession> m_session;

private:
    void setVariable(const char *name, const std::string &value);

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
