#include "product/client/wizard/selectactivestatuswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWizard>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

SelectActiveStatusWizardPage::SelectActiveStatusWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_activeStatusCheckBox(new QCheckBox(this))
{
    setTitle(tr("SelectActiveStatusWizardPageTitle"));
    setSubTitle(tr("SelectActiveStatusWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::KeyStop)));

    m_activeStatusCheckBox->setText(tr("ActiveStatus"));
    registerField(QString::fromLatin1(keywizardfields::Active), m_activeStatusCheckBox);

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_activeStatusCheckBox);
    setLayout(layout);

    connect(m_activeStatusCheckBox, &QCheckBox::stateChanged, this,
            &SelectActiveStatusWizardPage::toggleActiveStatus);
    // Checked after the connection, so the page opens with the playing logo.
    m_activeStatusCheckBox->setChecked(true);
}

SelectActiveStatusWizardPage::~SelectActiveStatusWizardPage() = default;

void SelectActiveStatusWizardPage::cleanupPage() {}

void SelectActiveStatusWizardPage::toggleActiveStatus(int state)
{
    const char *logo = state != Qt::Unchecked ? wizardicons::KeyPlay : wizardicons::KeyStop;
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(logo)));
}
