// The common shape of the key user pages: the user picker on the page, the
// users who already hold a key on the object excluded before it lists anybody,
// and Next allowed only while at least one user is chosen.
#pragma once

#include <QList>
#include <QWizardPage>
#include <vector>

#include "core/lib/waitcursor.h"
#include "core/proxy/storedrecord.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/directexchange.h"

class QListWidgetItem;
class SelectUsersWidget;

class KeyUserWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    ~KeyUserWizardPage() override;

    // Every chosen user's item, in list order; role 263 holds the user record.
    QList<QListWidgetItem *> selectedItems() const;
    bool isComplete() const override;
    void cleanupPage() override;

    // Public: the message editor adds users before the wizard runs.
    SelectUsersWidget *m_selectUsersWidget;

public slots:
    void setMode(int mode);

protected:
    KeyUserWizardPage(QWidget *parent, const QString &title, const QString &subTitle);

    // Asks who holds a key (`holders` lists them from the reply), then
    // excludes them and loads the picker.
    template <typename Reply, typename Request, typename Holders>
    void lookUpHolders(int majorOpcode, const Request &request, Holders holders)
    {
        Reply reply;
        commandreply::Verdict verdict;
        {
            const utils::WaitCursor busy(true);
            verdict = storedrecord::Direct(majorOpcode, common::Opcode::Default, request, reply);
        }
        initializeWidgets(verdict, verdict.done() ? holders(reply) : std::vector<int>());
    }

    // Excludes the holders and loads the picker. A look-up that failed is
    // told, with why, since the picker may then offer users who hold a key.
    void initializeWidgets(const commandreply::Verdict &verdict, const std::vector<int> &holderIds);
};
