#include "product/client/wizard/keyuserwizardpage.h"

#include <QListWidgetItem>
#include <QMessageBox>
#include <QPixmap>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "product/client/wizard/wizardicons.h"

KeyUserWizardPage::KeyUserWizardPage(QWidget *parent, const QString &title, const QString &subTitle)
    : QWizardPage(parent)
    , m_selectUsersWidget(new SelectUsersWidget(this))
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Users)));
    setLayout(m_selectUsersWidget->getLayout());
}

KeyUserWizardPage::~KeyUserWizardPage() = default;

void KeyUserWizardPage::initializeWidgets(const commandreply::Verdict &verdict,
                                          const std::vector<int> &holderIds)
{
    if (verdict.done()) {
        for (const int id : holderIds)
            m_selectUsersWidget->addExcludedUser(id);
    } else {
        auto *box =
            new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"),
                            KeyUserWizardPage::tr("KeyHoldersLookUpFailed"), QMessageBox::Ok, parentWidget());
        outsidetext::SetInformativeText(*box, replyfailure::Text(verdict, replyfailure::Request::Listing));
        // The wizard's window may end under the warning, and the wizard with it.
        if (!modal::exec(box))
            return;
    }
    // A session the server forgot would fail the picker's listings too, and
    // be told again.
    if (!verdict.sessionEnded())
        m_selectUsersWidget->init();
    connect(m_selectUsersWidget, SIGNAL(setMode(int)), this, SLOT(setMode(int)));
}

QList<QListWidgetItem *> KeyUserWizardPage::selectedItems() const
{
    return m_selectUsersWidget->selectedItems();
}

bool KeyUserWizardPage::isComplete() const
{
    return !m_selectUsersWidget->selectedItems().isEmpty();
}

void KeyUserWizardPage::cleanupPage() {}

// The picker's mode numbers are its own; completeness is re-read on each of
// them, which covers the listings, the first addition and the last removal.
void KeyUserWizardPage::setMode(int)
{
    emit completeChanged();
}
