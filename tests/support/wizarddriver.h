// Walks a wizard as a user would: Next, Back and Finish through the wizard's
// own buttons, which it presses only when they are shown and enabled, and
// whether the current page is complete. Each step reports whether it got
// anywhere, so a test can check a page that must not let the user on.
#pragma once

#include <QPointer>
#include <QWizard>

class QAbstractButton;

class WizardDriver
{
public:
    explicit WizardDriver(QWizard *wizard);

    int pageId() const;
    QWizardPage *page() const;
    // What the wizard asks the page before it lets the user on.
    bool isComplete() const;

    // Presses the button; true when the wizard moved to another page (or,
    // for finish, was accepted). Pressing a disabled or hidden button does
    // nothing and gives false.
    bool next();
    bool back();
    bool finish();
    // The Next of a commit page, after which the user cannot go back.
    bool commit();

private:
    bool press(QWizard::WizardButton which);

    QPointer<QWizard> m_wizard;
};
