// A whole wizard of the console's tools, shown, against the stand-in with the
// demo user logged on, walked by a WizardDriver; its widgets found by object
// name.
#pragma once

#include <memory>

#include "support/client/standintest.h"
#include "support/wizarddriver.h"

template <typename Wizard>
class StandInWizardTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        logOn();
        m_wizard = std::make_unique<Wizard>(nullptr);
        m_driver = std::make_unique<WizardDriver>(m_wizard.get());
        m_wizard->show();
    }

    void TearDown() override
    {
        m_driver.reset();
        m_wizard.reset();
        StandInTest::TearDown();
    }

    template <typename T>
    T *child(const char *name) const
    {
        T *found = m_wizard->template findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    }

    std::unique_ptr<Wizard> m_wizard;
    std::unique_ptr<WizardDriver> m_driver;
};
