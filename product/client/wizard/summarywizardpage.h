// The last page of the account wizards: a title, a subtitle, the checkered
// flag and one read-only text box that sums up what the wizard did or will do.
#pragma once

#include <QString>
#include <QWizardPage>

class QTextEdit;

class SummaryWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SummaryWizardPage(QWidget *parent, const QString &title, const QString &subTitle);
    ~SummaryWizardPage() override;

    QString text() const;

protected:
    QTextEdit *m_textEdit;
};
