// The telephone-style keypad on which a user types a key's passcode before
// the key is opened. Run it modally; getPasscode() holds what was entered.
#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;
class QPushButton;

class PasscodeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PasscodeDialog(QWidget *parent);
    ~PasscodeDialog() override;

    QString getPasscode() const { return m_passcode; }
    void setPasscode(const QString &passcode);
    void enterPasscodeDigit(char digit);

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
    void passcode10ButtonClicked(bool checked); // Enter
    void passcode11ButtonClicked(bool checked); // 0
    void passcode12ButtonClicked(bool checked); // Delete

private:
    static constexpr int KeyCount = 12;

    void initializeLayout();

    QLineEdit *m_passcodeLineEdit = nullptr;
    QString m_passcode;
    std::array<QPushButton *, KeyCount> m_buttons{};
};
