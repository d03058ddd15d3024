// The "Network Settings" dialog: server name, port and default time zone.
// The console stores the values after an accepted exec(); the dialog stores nothing.
#pragma once

#include "gui/dialog/networkdialog.h"

class NetworkSettingsDialog : public NetworkDialog
{
    Q_OBJECT

public:
    explicit NetworkSettingsDialog(QWidget *parent);
    ~NetworkSettingsDialog() override;

protected slots:
    virtual void initialize();
    virtual void initializeWindow();
    virtual void initializeLayout();
};
