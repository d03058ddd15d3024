// The page of the key-grant wizards on which the granting user decides
// whether a key needs a passcode and, if so, enters it twice on a keypad. A
// state machine shows the keypad, writes the prompts and runs the two checks.
#pragma once

#include <QString>
#include <QWizardPage>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QState;
class QStateMachine;

class SelectPasscodeWizardPage : public QWizardPage
{
    Q_OBJECT
    Q_PROPERTY(QString passcode READ getPasscode WRITE setPasscode)
    Q_PROPERTY(bool passcodeIsValid READ getPasscodeIsValid WRITE setPasscodeIsValid)

public:
    explicit SelectPasscodeWizardPage(QWidget *parent);
    ~SelectPasscodeWizardPage() override;

    // The first entry: what the wizards store, hashed.
    QString getPasscode() const { return m_passcode; }
    void setPasscode(const QString &passcode);
    // True once the re-entry matched the first entry.
    bool getPasscodeIsValid() const { return m_passcodeIsValid; }
    void setPasscodeIsValid(bool valid);

    void enterPasscodeDigit(char digit);

    // Lets the wizard go on without a passcode only when the user chose none,
    // and with one only when it was entered twice alike.
    bool validatePage() override;
    // Going Back starts the page over: the fields and the keypad steps.
    void cleanupPage() override;

signals:
    void validPasscodeEntered();
    void invalidPasscodeEntered();
    void validPasscodeReentered();
    void invalidPasscodeReentered();
    // The page's choices were reset: the steps go back to "no passcode".
    void passcodeCleared();

public slots:
    void passcode1ButtonClicked(bool checked);
    void passcode2ButtonClicked(bool checked);
    void passcode3ButtonClicked(bool checked);
    void passcode4ButtonClicked(bool checked);
    void passcode5ButtonClicked(bool checked);
    void passcode6ButtonClicked(bool checked);
    void passcode7ButtonClicked(bool checked);
    void passcode8ButtonClicked(bool checked);
    void passcode9ButtonClicked(bool checked);
    void passcode11ButtonClicked(bool checked); // 0
    void passcode12ButtonClicked(bool checked); // Delete
    void validatingEnteredPasscode();
    void validatingReenteredPasscode();

private:
    static constexpr std::size_t KeyCount = 12;

    void initializeLayout();
    void initializeStateMachine();
    void assignStateProperties();
    void addStateTransitions();
    void warn(const char *textKey);

    QRadioButton *m_noPasscodeRadioButton;
    QRadioButton *m_passcodeRadioButton;
    QLabel *m_statusLabel;
    QLineEdit *m_passcodeLineEdit;
    QString m_passcode;
    bool m_passcodeIsValid = false;
    std::array<QPushButton *, KeyCount> m_keys{};
    QStateMachine *m_stateMachine;
    QState *m_noPasscodeState;
    QState *m_passcodeState;
    QState *m_enterState;
    QState *m_validatingEnteredState;
    QState *m_reenterState;
    QState *m_validatingReenteredState;
    QState *m_doneState;
};
