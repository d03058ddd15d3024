/*
 * Collects an optional passcode on an on-screen keypad. Digit and Delete buttons edit one
 * read-only line, and Enter moves a state machine from first entry to check, to re-entry, to
 * second check, to done. Entering a checking state runs a slot, and the signal that slot emits
 * selects the next state. The first check stores the entry as the passcode and the second marks it
 * valid, so the validity flag is what tells a confirmed passcode from a pending one. Next and Back
 * act outside that cycle: validatePage decides whether the wizard may go on, and cleanupPage sends
 * the machine back to its start.
 */
#include "product/client/wizard/selectpasscodewizardpage.h"

#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QState>
#include <QStateMachine>
#include <QVBoxLayout>
#include <QWizard>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/separatorline.h"
#include "gui/rules/textdoor.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

using PasscodePage = SelectPasscodeWizardPage;
using PasscodeSlot = void (PasscodePage::*)(bool);

// Index 9 lies at row 9 / 3 = 3, column 9 % 3 = 0: Enter is the left key of the bottom row, with 0
// and Delete beside it.
constexpr int KeypadColumns = 3;
constexpr std::size_t EnterKey = 9;

// One keypad button. Its position in the table is also its index in m_keys and decides its grid
// cell, so moving the Enter row means changing EnterKey too.
struct Key
{
    const char *labelKey;
    const char *icon;  // or null
    PasscodeSlot slot; // null for Enter, which drives the state machine
};

// Row by row, three keys a row.
const Key Keys[] = {
    {QT_TRANSLATE_NOOP("Linguist", "P01BL"), nullptr, &PasscodePage::passcode1ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P02BL"), nullptr, &PasscodePage::passcode2ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P03BL"), nullptr, &PasscodePage::passcode3ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P04BL"), nullptr, &PasscodePage::passcode4ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P05BL"), nullptr, &PasscodePage::passcode5ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P06BL"), nullptr, &PasscodePage::passcode6ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P07BL"), nullptr, &PasscodePage::passcode7ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P08BL"), nullptr, &PasscodePage::passcode8ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P09BL"), nullptr, &PasscodePage::passcode9ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P10BL"), wizardicons::Ok, nullptr},
    {QT_TRANSLATE_NOOP("Linguist", "P11BL"), nullptr, &PasscodePage::passcode11ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P12BL"), wizardicons::Delete, &PasscodePage::passcode12ButtonClicked},
};

const QString BlackText = QStringLiteral("QLabel {color : black; }");
const QString RedText = QStringLiteral("QLabel {color : red; }");

} // namespace

SelectPasscodeWizardPage::SelectPasscodeWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_noPasscodeRadioButton(new QRadioButton(this))
    , m_passcodeRadioButton(new QRadioButton(this))
    , m_statusLabel(new QLabel(this))
    , m_passcodeLineEdit(new QLineEdit(this))
    , m_stateMachine(new QStateMachine(this))
    , m_noPasscodeState(new QState)
    , m_passcodeState(new QState)
    , m_enterState(new QState(m_passcodeState))
    , m_validatingEnteredState(new QState(m_passcodeState))
    , m_reenterState(new QState(m_passcodeState))
    , m_validatingReenteredState(new QState(m_passcodeState))
    , m_doneState(new QState(m_passcodeState))
{
    textdoor::Own(*m_passcodeLineEdit);
    static_assert(std::size(Keys) == KeyCount);
    // Taken by reference so that the new buttons land in the array. They must exist before the
    // layout and the states are set up, since both use them.
    for (QPushButton *&key : m_keys)
        key = new QPushButton(this);

    setTitle(tr("SelectPasscodeWizardPageTitle"));
    setSubTitle(tr("SelectPasscodeWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Lock3)));

    // Checked before it is registered: going Back restores the registered
    // value, and "no passcode" is where the page starts.
    m_noPasscodeRadioButton->setChecked(true);
    registerField(QString::fromLatin1(keywizardfields::NoPasscode), m_noPasscodeRadioButton, "checked");
    // These two fields go through the page's own properties, so the names must match the
    // Q_PROPERTY declarations, and a field reset on Back goes through the setters.
    registerField(QString::fromLatin1(keywizardfields::Passcode), this, "passcode");
    registerField(QString::fromLatin1(keywizardfields::PasscodeIsValid), this, "passcodeIsValid");

    initializeLayout();
    initializeStateMachine();
}

SelectPasscodeWizardPage::~SelectPasscodeWizardPage() = default;

void SelectPasscodeWizardPage::initializeLayout()
{
    m_noPasscodeRadioButton->setText(tr("NoPasscode"));
    m_passcodeRadioButton->setText(tr("Passcode"));

    // Digits come only from the keypad.
    m_passcodeLineEdit->setReadOnly(true);
    m_passcodeLineEdit->setAlignment(Qt::AlignHCenter);
    m_passcodeLineEdit->setEchoMode(QLineEdit::Password);
    m_passcodeLineEdit->setFocusPolicy(Qt::NoFocus);

    QFont font;
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    auto *grid = new QGridLayout;
    // Places the buttons left to right, then down: index 10, the zero key, goes to row 3, column
    // 1.
    for (std::size_t index = 0; index < KeyCount; ++index) {
        QPushButton *key = m_keys[index];
        key->setText(Linguist::tr(Keys[index].labelKey));
        if (Keys[index].icon)
            key->setIcon(iconcache::Icon(Keys[index].icon));
        key->setFont(font);
        key->setFocusPolicy(Qt::NoFocus);
        if (Keys[index].slot)
            connect(key, &QPushButton::clicked, this, Keys[index].slot);
        grid->addWidget(key, static_cast<int>(index) / KeypadColumns,
                        static_cast<int>(index) % KeypadColumns);
    }

    auto *keypad = new QVBoxLayout;
    keypad->addWidget(m_passcodeLineEdit);
    keypad->addLayout(grid);
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_noPasscodeRadioButton);
    layout->addWidget(m_passcodeRadioButton);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addWidget(m_statusLabel);
    layout->addLayout(keypad);
    layout->addStretch();
    setLayout(layout);
}

void SelectPasscodeWizardPage::initializeStateMachine()
{
    assignStateProperties();
    addStateTransitions();
    // Both checks hang on entering a state and not on the Enter button, so they run after the
    // machine has moved and their signals find the transitions that leave that state.
    connect(m_validatingEnteredState, &QState::entered, this,
            &SelectPasscodeWizardPage::validatingEnteredPasscode);
    connect(m_validatingReenteredState, &QState::entered, this,
            &SelectPasscodeWizardPage::validatingReenteredPasscode);
    // The machine takes ownership of these two states, which were created without a parent; the
    // five steps already belong to m_passcodeState and go with it.
    m_stateMachine->addState(m_noPasscodeState);
    m_stateMachine->addState(m_passcodeState);
    // Each switch to "passcode" therefore starts at the first entry, never in the middle of an
    // earlier attempt.
    m_passcodeState->setInitialState(m_enterState);
    m_stateMachine->setInitialState(m_noPasscodeState);
    // The machine starts once control returns to the event loop, so the keypad is hidden then and
    // not during construction.
    m_stateMachine->start();
}

// Lists what each state writes on entry. Properties are not restored on exit, so a value stays
// until another state overwrites it; that is why the steps after the red prompt set the black
// style again.
void SelectPasscodeWizardPage::assignStateProperties()
{
    const auto assignKeys = [this](QState *state, bool visible) {
        for (QPushButton *key : m_keys)
            state->assignProperty(key, "visible", visible);
    };

    // Choosing "no passcode" also discards a passcode already confirmed, so the wizard cannot pick
    // up a stale one.
    m_noPasscodeState->assignProperty(this, "passcode", QString());
    m_noPasscodeState->assignProperty(this, "passcodeIsValid", false);
    m_noPasscodeState->assignProperty(m_statusLabel, "visible", false);
    m_noPasscodeState->assignProperty(m_statusLabel, "styleSheet", BlackText);
    m_noPasscodeState->assignProperty(m_passcodeLineEdit, "visible", false);
    assignKeys(m_noPasscodeState, false);

    m_passcodeState->assignProperty(m_statusLabel, "visible", true);
    m_passcodeState->assignProperty(m_statusLabel, "styleSheet", BlackText);
    m_passcodeState->assignProperty(m_passcodeLineEdit, "visible", true);
    assignKeys(m_passcodeState, true);

    // Clears the line on the first visit and again after a rejected entry.
    m_enterState->assignProperty(m_passcodeLineEdit, "text", QString());
    m_enterState->assignProperty(m_statusLabel, "styleSheet", BlackText);
    m_enterState->assignProperty(m_statusLabel, "text", tr("EnterPasscode"));

    m_validatingEnteredState->assignProperty(m_statusLabel, "text", tr("ValidatingPasscode"));
    m_validatingEnteredState->assignProperty(m_statusLabel, "styleSheet", BlackText);

    m_reenterState->assignProperty(m_statusLabel, "text", tr("ReenterPasscode"));
    m_reenterState->assignProperty(m_statusLabel, "styleSheet", RedText);
    // Without this the first entry would still be in the line, and pressing Enter again would
    // confirm it without any retyping.
    m_reenterState->assignProperty(m_passcodeLineEdit, "text", QString());

    m_validatingReenteredState->assignProperty(m_statusLabel, "text", tr("ValidatingReenteredPasscode"));
    m_validatingReenteredState->assignProperty(m_statusLabel, "styleSheet", BlackText);

    m_doneState->assignProperty(m_statusLabel, "text", tr("PasscodeHasBeenEntered"));
    m_doneState->assignProperty(m_statusLabel, "styleSheet", BlackText);
    // A child state is entered after its parent, so these values win over the visible ones set by
    // m_passcodeState.
    m_doneState->assignProperty(m_passcodeLineEdit, "visible", false);
    assignKeys(m_doneState, false);
}

void SelectPasscodeWizardPage::addStateTransitions()
{
    QPushButton *enter = m_keys[EnterKey];
    m_noPasscodeState->addTransition(m_passcodeRadioButton, &QRadioButton::pressed, m_passcodeState);
    // Declared on the parent state, so it and the next transition apply in each of the five steps.
    m_passcodeState->addTransition(m_noPasscodeRadioButton, &QRadioButton::pressed, m_noPasscodeState);
    // Back resets the radio button through its checked property, which emits no pressed signal, so
    // the machine needs this separate one to follow.
    m_passcodeState->addTransition(this, &PasscodePage::passcodeCleared, m_noPasscodeState);
    m_enterState->addTransition(enter, &QPushButton::clicked, m_validatingEnteredState);
    m_validatingEnteredState->addTransition(this, &PasscodePage::validPasscodeEntered, m_reenterState);
    m_validatingEnteredState->addTransition(this, &PasscodePage::invalidPasscodeEntered, m_enterState);
    m_reenterState->addTransition(enter, &QPushButton::clicked, m_validatingReenteredState);
    m_validatingReenteredState->addTransition(this, &PasscodePage::validPasscodeReentered, m_doneState);
    m_validatingReenteredState->addTransition(this, &PasscodePage::invalidPasscodeReentered, m_reenterState);
}

void SelectPasscodeWizardPage::setPasscode(const QString &passcode)
{
    if (passcode != m_passcode)
        m_passcode = passcode;
}

void SelectPasscodeWizardPage::setPasscodeIsValid(bool valid)
{
    m_passcodeIsValid = valid;
}

// Both passes use the same line, so this serves the first entry and the re-entry alike. Read-only
// blocks the keyboard but not setText.
void SelectPasscodeWizardPage::enterPasscodeDigit(char digit)
{
    m_passcodeLineEdit->setText(m_passcodeLineEdit->text() + QLatin1Char(digit));
}

void SelectPasscodeWizardPage::passcode1ButtonClicked(bool)
{
    enterPasscodeDigit('1');
}

void SelectPasscodeWizardPage::passcode2ButtonClicked(bool)
{
    enterPasscodeDigit('2');
}

void SelectPasscodeWizardPage::passcode3ButtonClicked(bool)
{
    enterPasscodeDigit('3');
}

void SelectPasscodeWizardPage::passcode4ButtonClicked(bool)
{
    enterPasscodeDigit('4');
}

void SelectPasscodeWizardPage::passcode5ButtonClicked(bool)
{
    enterPasscodeDigit('5');
}

void SelectPasscodeWizardPage::passcode6ButtonClicked(bool)
{
    enterPasscodeDigit('6');
}

void SelectPasscodeWizardPage::passcode7ButtonClicked(bool)
{
    enterPasscodeDigit('7');
}

void SelectPasscodeWizardPage::passcode8ButtonClicked(bool)
{
    enterPasscodeDigit('8');
}

void SelectPasscodeWizardPage::passcode9ButtonClicked(bool)
{
    enterPasscodeDigit('9');
}

void SelectPasscodeWizardPage::passcode11ButtonClicked(bool)
{
    enterPasscodeDigit('0');
}

// Removes the last digit, so "1234" becomes "123"; on an empty line it does nothing.
void SelectPasscodeWizardPage::passcode12ButtonClicked(bool)
{
    QString entry = m_passcodeLineEdit->text();
    if (entry.isEmpty())
        return;
    entry.chop(1);
    m_passcodeLineEdit->setText(entry);
}

// The text is translated here in the page's own context, so callers pass a key marked with
// QT_TR_NOOP.
void SelectPasscodeWizardPage::warn(const char *textKey)
{
    modal::exec(
        new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), tr(textKey), QMessageBox::Ok, this));
}

// Runs on entry to the first checking state. Any entry that is not empty is accepted; there is no
// minimum length.
void SelectPasscodeWizardPage::validatingEnteredPasscode()
{
    const QString entry = m_passcodeLineEdit->text();
    if (!entry.isEmpty()) {
        // Stored before the signal, because the re-entry is compared with it.
        setPasscode(entry);
        emit validPasscodeEntered();
        return;
    }
    // The page may end while the box is open, so it is asked whether it still stands before any
    // member is touched.
    const modal::Loop stays(this);
    warn(QT_TR_NOOP("PasscodeCannotBeEmptyWarning"));
    if (!stays)
        return;
    setPasscode(QString());
    emit invalidPasscodeEntered();
}

// Runs on entry to the second checking state. A mismatch keeps the first entry: after "1234" and
// then "1243" the user is asked again and must still type "1234". To change the first entry, the
// user has to go through "no passcode".
void SelectPasscodeWizardPage::validatingReenteredPasscode()
{
    if (m_passcodeLineEdit->text() == m_passcode) {
        setPasscodeIsValid(true);
        emit validPasscodeReentered();
        return;
    }
    const modal::Loop stays(this);
    warn(QT_TR_NOOP("PasscodesDoNotMatchWarning"));
    if (!stays)
        return;
    setPasscodeIsValid(false);
    emit invalidPasscodeReentered();
}

bool SelectPasscodeWizardPage::validatePage()
{
    // With a passcode wanted, the flag alone is enough here: the line is hidden by then and needs
    // no second look.
    if (m_noPasscodeRadioButton->isChecked() || m_passcodeIsValid)
        return true;
    const QString entry = m_passcodeLineEdit->text();
    if (entry.isEmpty()) {
        warn(QT_TR_NOOP("PasscodeCannotBeEmptyWarning"));
        return false;
    }
    // Also stops a first entry for which Enter was not pressed: the line holds "1234" while
    // m_passcode is still empty.
    if (entry != m_passcode) {
        warn(QT_TR_NOOP("PasscodesDoNotMatchWarning"));
        return false;
    }
    // The re-entry matches but Enter was not pressed: Next confirms it, so
    // the key never goes out without the passcode the user typed twice.
    setPasscodeIsValid(true);
    // Takes the machine through the second check to its done state, so the page shows the finished
    // step if the user returns to it.
    m_keys[EnterKey]->click();
    return true;
}

void SelectPasscodeWizardPage::cleanupPage()
{
    // The base resets the registered fields first; the signal then brings the machine, and with it
    // the visible widgets, in line with them. In the "no passcode" state no transition listens and
    // nothing moves.
    QWizardPage::cleanupPage();
    emit passcodeCleared();
}
