// The common shape of the introduction and confirmation pages of the key
// attribute wizards: a title, a subtitle, a logo and one read-only text box
// that names the grantee and the document or folder.
#pragma once

#include <QString>
#include <QWizardPage>

class QTextEdit;

class KeyAttributeWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    KeyAttributeWizardPage(const QString &objectName, const QString &granteeName, QWidget *parent,
                           const QString &title, const QString &subTitle, const char *logo);
    ~KeyAttributeWizardPage() override;

    QString text() const;

protected:
    // Shows `html`; record names go in through escapedObjectName() and
    // escapedGranteeName() so that markup or "%1" in a name shows as typed.
    void showHtml(const QString &html);
    QString escapedObjectName() const;
    QString escapedGranteeName() const;

    const QString m_objectName;
    const QString m_granteeName;

private:
    QTextEdit *m_textEdit;
};
