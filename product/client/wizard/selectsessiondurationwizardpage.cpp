/*
 * Offers an unlimited session or a number with a unit, and publishes the answer as three wizard
 * fields: the restricted flag, the number and the index of the unit. The constructor builds the
 * page in its unrestricted state, with number and unit hidden. From then on the toggled() signal
 * of the restricted button shows or hides them.
 */
#include "product/client/wizard/selectsessiondurationwizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizard>

#include "gui/dialog/separatorline.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

SelectSessionDurationWizardPage::SelectSessionDurationWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_unrestrictedDurationRadioButton(new QRadioButton(this))
    , m_restrictedDurationRadioButton(new QRadioButton(this))
    , m_durationLabel(new QLabel(this))
    , m_unitsLabel(new QLabel(this))
    , m_durationSpinBox(new QSpinBox(this))
    , m_unitsComboBox(new QComboBox(this))
{
    setTitle(tr("SelectSessionDurationWizardPageTitle"));
    setSubTitle(tr("SelectSessionDurationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Stopwatch)));

    m_unrestrictedDurationRadioButton->setText(tr("UnrestrictedDuration"));
    m_restrictedDurationRadioButton->setText(tr("RestrictedDuration"));
    // The restricted button starts unchecked and does not change here, so
    // toggleRestrictedDuration() has no signal to run on; the hide() calls below make the matching
    // start state.
    m_unrestrictedDurationRadioButton->setChecked(true);
    // One field settles both buttons: they share a parent and are auto-exclusive, so this one
    // being unchecked means unrestricted.
    registerField(QString::fromLatin1(keywizardfields::RestrictedDuration), m_restrictedDurationRadioButton);

    const std::pair<QLabel *, QWidget *> buddies[] = {{m_durationLabel, m_durationSpinBox},
                                                      {m_unitsLabel, m_unitsComboBox}};
    m_durationLabel->setText(tr("Duration"));
    m_unitsLabel->setText(tr("Units"));
    for (const auto &[label, buddy] : buddies) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(buddy);
        label->hide();
    }

    // The range comes first because setValue() clamps to it: under Qt's default of 0 to 99 a
    // larger default would be cut. Changing the unit does not convert the number, so 60 minutes
    // switched to Hours becomes 60 hours.
    m_durationSpinBox->setRange(MinimumDuration, MaximumDuration);
    m_durationSpinBox->setValue(DefaultDuration);
    m_durationSpinBox->hide();
    registerField(QString::fromLatin1(keywizardfields::DurationSpinBox), m_durationSpinBox);

    // The field holds the item's index, so the order must follow the Unit enum: Minutes is 0,
    // Hours is 1. The first item added becomes the current one, which makes the initial value
    // minutes.
    m_unitsComboBox->addItem(tr("Minutes"));
    m_unitsComboBox->addItem(tr("Hours"));
    m_unitsComboBox->hide();
    registerField(QString::fromLatin1(keywizardfields::DurationComboBox), m_unitsComboBox);

    auto *form = new QFormLayout;
    form->addRow(m_durationLabel, m_durationSpinBox);
    form->addRow(m_unitsLabel, m_unitsComboBox);
    auto *row = new QHBoxLayout;
    row->addLayout(form);
    row->addStretch();
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_unrestrictedDurationRadioButton);
    layout->addWidget(m_restrictedDurationRadioButton);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addLayout(row);
    layout->addStretch();
    setLayout(layout);

    connect(m_restrictedDurationRadioButton, &QRadioButton::toggled, this,
            &SelectSessionDurationWizardPage::toggleRestrictedDuration);
}

SelectSessionDurationWizardPage::~SelectSessionDurationWizardPage() = default;

// Left empty because QWizardPage::cleanupPage() would reset the page's fields to their initial
// values.
void SelectSessionDurationWizardPage::cleanupPage() {}

void SelectSessionDurationWizardPage::toggleRestrictedDuration(bool on)
{
    // The casts give the braced list a single element type, without which it could not be deduced.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_durationLabel), static_cast<QWidget *>(m_unitsLabel),
          static_cast<QWidget *>(m_durationSpinBox), static_cast<QWidget *>(m_unitsComboBox)})
        widget->setVisible(on);
}
