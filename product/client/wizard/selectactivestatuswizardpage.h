// The page of the key-grant wizards on which the granting user decides
// whether a new key is active at all (the master bit of its active word).
#pragma once

#include <QWizardPage>

class QCheckBox;

class SelectActiveStatusWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveStatusWizardPage(QWidget *parent);
    ~SelectActiveStatusWizardPage() override;

    // Keeps the choice when the user goes Back.
    void cleanupPage() override;

public slots:
    // The logo follows the box: playing when active, stopped when not.
    void toggleActiveStatus(int state);

private:
    QCheckBox *m_activeStatusCheckBox;
};
