// The base of the message view tests that talk to the stand-in: Jane is
// logged on, and her record and Richard's are at hand as the store holds them.
#pragma once

#include "messagetestdata.h"
#include "support/client/standintest.h"

class MessageViewTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        logOn();
        m_jane = messagetestdata::user(m_store, StandInDemoData::JaneId);
        m_richard = messagetestdata::user(m_store, StandInDemoData::RichardId);
    }

    vuka::data::User m_jane;
    vuka::data::User m_richard;
};
