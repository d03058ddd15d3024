/*
 * Clicks the wizard's own buttons and judges each click by the page id before and after it, or by
 * the accepted signal. The wizard is held through a QPointer, so once it is destroyed the queries
 * answer -1, null or false instead of reaching into freed memory.
 */
#include "support/wizarddriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

WizardDriver::WizardDriver(QWizard *wizard)
    : m_wizard(wizard)
{
}

int WizardDriver::pageId() const
{
    return m_wizard ? m_wizard->currentId() : -1;
}

QWizardPage *WizardDriver::page() const
{
    return m_wizard ? m_wizard->currentPage() : nullptr;
}

bool WizardDriver::isComplete() const
{
    QWizardPage *current = page();
    return current && current->isComplete();
}

bool WizardDriver::next()
{
    const int before = pageId();
    return press(QWizard::NextButton) && pageId() != before;
}

bool WizardDriver::back()
{
    const int before = pageId();
    return press(QWizard::BackButton) && pageId() != before;
}

bool WizardDriver::finish()
{
    if (!m_wizard)
        return false;
    // The spy has to listen before the click, since the signal may come during it.
    QSignalSpy accepted(m_wizard.data(), &QDialog::accepted);
    return press(QWizard::FinishButton) && accepted.count() == 1;
}

bool WizardDriver::commit()
{
    const int before = pageId();
    return press(QWizard::CommitButton) && pageId() != before;
}

bool WizardDriver::press(QWizard::WizardButton which)
{
    if (!m_wizard) {
        ADD_FAILURE() << "the wizard is gone";
        return false;
    }
    QAbstractButton *button = m_wizard->button(which);
    // A button the user cannot see or use cannot be pressed.
    if (!button || button->isHidden() || !button->isEnabled())
        return false;
    button->click();
    // Lets what the click queued run before the caller reads the page id again.
    QCoreApplication::processEvents();
    return true;
}
