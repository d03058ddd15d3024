// The shared base of the log-on and network-settings dialogs: the server-name,
// server-port and default-time-zone fields, prefilled from NetworkSettings,
// and the OK and Cancel buttons. Each subclass lays the widgets out.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class NetworkDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetworkDialog(QWidget *parent);
    ~NetworkDialog() override;

    QString getServerName() const;
    int getServerPort() const;
    QString getDefaultTimeZone() const;

protected:
    // Owned through the subclass's layout.
    QLabel *m_serverNameLabel;
    QLabel *m_serverPortLabel;
    QLabel *m_defaultTimeZoneLabel;
    QLineEdit *m_serverNameLineEdit;
    QSpinBox *m_serverPortSpinBox;
    QComboBox *m_defaultTimeZoneComboBox;
    QPushButton *m_okPushButton;
    QPushButton *m_cancelPushButton;

private:
    void prefill();
};
