#include "product/client/wizard/selectactivedayswizardpage.h"

#include <QGroupBox>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

// Monday first.
const CheckBoxWizardPage::Row Rows[] = {
    {QT_TRANSLATE_NOOP("Linguist", "Monday"), keywizardfields::Weekdays[0], true},
    {QT_TRANSLATE_NOOP("Linguist", "Tuesday"), keywizardfields::Weekdays[1], true},
    {QT_TRANSLATE_NOOP("Linguist", "Wednesday"), keywizardfields::Weekdays[2], true},
    {QT_TRANSLATE_NOOP("Linguist", "Thursday"), keywizardfields::Weekdays[3], true},
    {QT_TRANSLATE_NOOP("Linguist", "Friday"), keywizardfields::Weekdays[4], true},
    {QT_TRANSLATE_NOOP("Linguist", "Saturday"), keywizardfields::Weekdays[5], true},
    {QT_TRANSLATE_NOOP("Linguist", "Sunday"), keywizardfields::Weekdays[6], true},
};
static_assert(std::size(Rows) == std::size(keywizardfields::Weekdays));

} // namespace

SelectActiveDaysWizardPage::SelectActiveDaysWizardPage(QWidget *parent)
    : CheckBoxWizardPage(parent)
{
    setTitle(tr("SelectActiveDaysWizardPageTitle"));
    setSubTitle(tr("SelectActiveDaysWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Calendar7)));

    auto *layout = new QVBoxLayout;
    layout->addWidget(newCheckBoxGroup(tr("ActiveDays"), "Linguist", Rows, std::size(Rows)));
    setLayout(layout);
}

SelectActiveDaysWizardPage::~SelectActiveDaysWizardPage() = default;

void SelectActiveDaysWizardPage::cleanupPage() {}
