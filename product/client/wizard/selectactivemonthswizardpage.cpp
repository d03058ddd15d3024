#include "product/client/wizard/selectactivemonthswizardpage.h"

#include <QGroupBox>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

using keywizardfields::Months;

// January to December.
const CheckBoxWizardPage::Row MonthRows[] = {
    {QT_TRANSLATE_NOOP("Linguist", "January"), Months[0], true},
    {QT_TRANSLATE_NOOP("Linguist", "February"), Months[1], true},
    {QT_TRANSLATE_NOOP("Linguist", "March"), Months[2], true},
    {QT_TRANSLATE_NOOP("Linguist", "April"), Months[3], true},
    {QT_TRANSLATE_NOOP("Linguist", "May"), Months[4], true},
    {QT_TRANSLATE_NOOP("Linguist", "June"), Months[5], true},
    {QT_TRANSLATE_NOOP("Linguist", "July"), Months[6], true},
    {QT_TRANSLATE_NOOP("Linguist", "August"), Months[7], true},
    {QT_TRANSLATE_NOOP("Linguist", "September"), Months[8], true},
    {QT_TRANSLATE_NOOP("Linguist", "October"), Months[9], true},
    {QT_TRANSLATE_NOOP("Linguist", "November"), Months[10], true},
    {QT_TRANSLATE_NOOP("Linguist", "December"), Months[11], true},
};
static_assert(std::size(MonthRows) == std::size(Months));

} // namespace

SelectActiveMonthsWizardPage::SelectActiveMonthsWizardPage(QWidget *parent)
    : CheckBoxWizardPage(parent)
{
    setTitle(tr("SelectActiveMonthsWizardPageTitle"));
    setSubTitle(tr("SelectActiveMonthsWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Calendar)));

    auto *layout = new QVBoxLayout;
    layout->addWidget(newCheckBoxGroup(tr("ActiveMonths"), "Linguist", MonthRows, std::size(MonthRows)));
    setLayout(layout);
}

SelectActiveMonthsWizardPage::~SelectActiveMonthsWizardPage() = default;

void SelectActiveMonthsWizardPage::cleanupPage() {}
