/*
 * Builds a twelve-key keypad and gathers the typed digits in a masked line edit. While the dialog
 * is open the entry under way lives in that line edit: the digit keys append to it and Delete
 * shortens it. m_passcode takes the entry over when Enter is pressed on a non-empty one, so after
 * a rejected dialog getPasscode() still gives the value held before.
 */
#include "core/proxy/passcodedialog.h"

#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int KeypadColumns = 3;
const char *const KeypadFontFamily = "Courier";
constexpr int KeypadFontPointSize = 12;

// Translation keys of the twelve keys, row by row.
const char *const KeyTexts[] = {
    QT_TRANSLATE_NOOP("PasscodeDialog", "P01BL"), QT_TRANSLATE_NOOP("PasscodeDialog", "P02BL"),
    QT_TRANSLATE_NOOP("PasscodeDialog", "P03BL"), QT_TRANSLATE_NOOP("PasscodeDialog", "P04BL"),
    QT_TRANSLATE_NOOP("PasscodeDialog", "P05BL"), QT_TRANSLATE_NOOP("PasscodeDialog", "P06BL"),
    QT_TRANSLATE_NOOP("PasscodeDialog", "P07BL"), QT_TRANSLATE_NOOP("PasscodeDialog", "P08BL"),
    QT_TRANSLATE_NOOP("PasscodeDialog", "P09BL"), QT_TRANSLATE_NOOP("PasscodeDialog", "P10BL"),
    QT_TRANSLATE_NOOP("PasscodeDialog", "P11BL"), QT_TRANSLATE_NOOP("PasscodeDialog", "P12BL"),
};

} // namespace

PasscodeDialog::PasscodeDialog(QWidget *parent)
    : QDialog(parent)
{
    initializeLayout();
}

// The widgets and layouts are deleted through their Qt parents, so nothing is freed here.
PasscodeDialog::~PasscodeDialog() = default;

void PasscodeDialog::initializeLayout()
{
    setWindowTitle(tr("PasscodeDialog"));

    m_passcodeLineEdit = new QLineEdit(this);
    m_passcodeLineEdit->setReadOnly(true);
    m_passcodeLineEdit->setAlignment(Qt::AlignHCenter);
    m_passcodeLineEdit->setEchoMode(QLineEdit::Password);
    // Read-only and without focus, the field takes nothing from the keyboard; its text changes
    // through setText() in the key handlers.
    m_passcodeLineEdit->setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout;
    const QFont font(QString::fromLatin1(KeypadFontFamily), KeypadFontPointSize, QFont::Normal);
    for (int index = 0; index < KeyCount; ++index) {
        auto *button = new QPushButton(tr(KeyTexts[index]), this);
        button->setFont(font);
        // Three keys to a row: index 10, the 0 key, lands in row 3, column 1, below the 8.
        grid->addWidget(button, index / KeypadColumns, index % KeypadColumns);
        m_buttons[static_cast<std::size_t>(index)] = button;
    }

    using Slot = void (PasscodeDialog::*)(bool);
    // Runs parallel to KeyTexts and m_buttons: an index must mean the same key in all three, so
    // moving a label means moving its handler too.
    const Slot handlers[KeyCount] = {
        &PasscodeDialog::passcode1ButtonClicked,  &PasscodeDialog::passcode2ButtonClicked,
        &PasscodeDialog::passcode3ButtonClicked,  &PasscodeDialog::passcode4ButtonClicked,
        &PasscodeDialog::passcode5ButtonClicked,  &PasscodeDialog::passcode6ButtonClicked,
        &PasscodeDialog::passcode7ButtonClicked,  &PasscodeDialog::passcode8ButtonClicked,
        &PasscodeDialog::passcode9ButtonClicked,  &PasscodeDialog::passcode10ButtonClicked,
        &PasscodeDialog::passcode11ButtonClicked, &PasscodeDialog::passcode12ButtonClicked,
    };
    for (int index = 0; index < KeyCount; ++index)
        connect(m_buttons[static_cast<std::size_t>(index)], &QPushButton::clicked, this, handlers[index]);

    auto *inner = new QVBoxLayout;
    inner->addWidget(m_passcodeLineEdit);
    inner->addLayout(grid);
    // Constructed with the dialog as parent, this layout becomes the dialog's own; addLayout()
    // then gives it ownership of the inner ones.
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(inner);
}

// Changes the stored passcode without touching the line edit, so a preset value does not appear as
// a typed entry.
void PasscodeDialog::setPasscode(const QString &passcode)
{
    const QString trimmed = passcode.trimmed();
    if (trimmed != m_passcode)
        m_passcode = trimmed;
}

void PasscodeDialog::enterPasscodeDigit(char digit)
{
    m_passcodeLineEdit->setText(m_passcodeLineEdit->text() + QLatin1Char(digit));
}

void PasscodeDialog::passcode1ButtonClicked(bool)
{
    enterPasscodeDigit('1');
}

void PasscodeDialog::passcode2ButtonClicked(bool)
{
    enterPasscodeDigit('2');
}

void PasscodeDialog::passcode3ButtonClicked(bool)
{
    enterPasscodeDigit('3');
}

void PasscodeDialog::passcode4ButtonClicked(bool)
{
    enterPasscodeDigit('4');
}

void PasscodeDialog::passcode5ButtonClicked(bool)
{
    enterPasscodeDigit('5');
}

void PasscodeDialog::passcode6ButtonClicked(bool)
{
    enterPasscodeDigit('6');
}

void PasscodeDialog::passcode7ButtonClicked(bool)
{
    enterPasscodeDigit('7');
}

void PasscodeDialog::passcode8ButtonClicked(bool)
{
    enterPasscodeDigit('8');
}

void PasscodeDialog::passcode9ButtonClicked(bool)
{
    enterPasscodeDigit('9');
}

// Enter: an empty entry counts as giving up.
void PasscodeDialog::passcode10ButtonClicked(bool)
{
    const QString entry = m_passcodeLineEdit->text();
    if (entry.isEmpty()) {
        reject();
        return;
    }
    // Stored before accept(), because that ends a modal run and the caller reads getPasscode()
    // next.
    m_passcode = entry;
    accept();
}

void PasscodeDialog::passcode11ButtonClicked(bool)
{
    enterPasscodeDigit('0');
}

void PasscodeDialog::passcode12ButtonClicked(bool)
{
    // Removes the last digit, so 123 becomes 12; on an empty entry nothing happens.
    QString entry = m_passcodeLineEdit->text();
    if (entry.isEmpty())
        return;
    entry.chop(1);
    m_passcodeLineEdit->setText(entry);
}
