// What the My Document Keyring and My Folder Keyring windows do alike, over
// their kind of key (Traits) and list (Tree): the actions and menus, the
// list fetched on the direct road when the window opens and on Refresh, and
// the key of the current row for the key opener. The windows add their
// texts and signals.
#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/storedrecord.h"
#include "gui/abstractviewwindow.h"
#include "gui/content/iconcache.h"
#include "gui/rules/replyfailure.h"
#include "network/directexchange.h"
#include "network/messagedispatcher.h"
#include "product/client/view/keyring/abstractkeyringpanetreewidget.h"

template <class Traits, class Tree>
class KeyListWindow : public AbstractViewWindow
{
public:
    using Key = typename Traits::Key;

    Tree *tree() const { return m_tree; }

protected:
    // The window's own texts: the title, the open action's, and the tips of
    // Refresh and the three View actions (status tip, tool tip; texts too
    // for the View actions).
    struct Texts
    {
        QString title;
        const char *windowIcon;
        const char *openObjectName;
        QString openText, openStatusTip, openToolTip;
        QString refreshStatusTip, refreshToolTip;
        QString monthsText, monthsStatusTip, monthsToolTip;
        QString daysText, daysStatusTip, daysToolTip;
        QString permissionsText, permissionsStatusTip, permissionsToolTip;
    };

    explicit KeyListWindow(QWidget *parent)
        : AbstractViewWindow(parent)
        , m_tree(nullptr)
    {
    }

    // Builds the window; the caller connects the actions and the tree.
    void setUp(const Texts &texts)
    {
        const auto make = [this](QMenu *menu, const char *objectName, const char *icon, const QString &text,
                                 const QString &statusTip, const QString &toolTip) {
            QAction *action =
                icon != nullptr ? menu->addAction(iconcache::Icon(icon), text) : menu->addAction(text);
            action->setObjectName(QString::fromLatin1(objectName));
            action->setStatusTip(statusTip);
            action->setToolTip(toolTip);
            action->setIconVisibleInMenu(true);
            return action;
        };
        m_openAction = make(m_fileMenu, texts.openObjectName, ":icons/32x32/keyhole.png", texts.openText,
                            texts.openStatusTip, texts.openToolTip);
        m_refreshAction = make(m_viewMenu, "refreshAction", ":icons/32x32/refresh.png",
                               Linguist::tr("Refresh"), texts.refreshStatusTip, texts.refreshToolTip);
        m_viewMonthsAction = make(m_viewMenu, "viewMonthsAction", ":icons/32x32/calendar.png",
                                  texts.monthsText, texts.monthsStatusTip, texts.monthsToolTip);
        m_viewDaysAction = make(m_viewMenu, "viewDaysAction", ":icons/32x32/calendar_7.png", texts.daysText,
                                texts.daysStatusTip, texts.daysToolTip);
        m_viewPermissionsAction =
            make(m_viewMenu, "viewPermissionsAction", ":icons/32x32/checkbox.png", texts.permissionsText,
                 texts.permissionsStatusTip, texts.permissionsToolTip);
        m_aboutAction = m_helpMenu->addAction(Linguist::tr("AboutVUKA"));
        m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
        m_tree = new Tree(this);

        Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
        setWindowCaption(texts.title, QString::fromStdString(MessageDispatcher::getServerName()), QString());
        setWindowIcon(iconcache::Icon(texts.windowIcon));
        setCentralWidget(m_tree);

        m_editMenuAction->setVisible(false);
        m_viewMenu->insertSeparator(m_viewMonthsAction);
        for (QAction *action : viewActions()) {
            action->setCheckable(true);
            action->setChecked(false);
        }
        m_viewMenu->insertSeparator(m_viewPermissionsAction);
        m_toolsMenuAction->setVisible(false);

        initializeStandardToolBar();
        m_standardToolBar->addAction(m_openAction);
        m_standardToolBar->addSeparator();
        m_standardToolBar->addAction(m_refreshAction);
        m_standardToolBar->addSeparator();
        for (QAction *action : viewActions())
            m_standardToolBar->addAction(action);
        connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
    }

    QList<QAction *> viewActions() const
    {
        return {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction};
    }

    // The keys the logged-on user holds, asked for on the direct road. A
    // listing that failed is told and leaves the keys shown before; where
    // none were, the list itself says that it could not be read, since an
    // empty one would read as holding no keys, and that is the telling.
    void refreshKeys()
    {
        typename Traits::SelectRequest request;
        const vuka::data::User &user = Registry::instance().getUser();
        Traits::setHolder(request, user.has_user_id() ? user.user_id() : 0);
        typename Traits::SelectReply reply;
        commandreply::Verdict verdict;
        {
            const utils::WaitCursor busy(true);
            verdict = storedrecord::Direct(Traits::SelectOpcode, Traits::RefreshTag, request, reply);
        }
        if (!verdict.done()) {
            if (!m_listed) {
                m_tree->clear();
                auto *failed = new QTreeWidgetItem(
                    m_tree, QStringList(replyfailure::Text(verdict, replyfailure::Request::Listing)));
                failed->setFlags(Qt::NoItemFlags);
                failed->setFirstColumnSpanned(true);
                return;
            }
            replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
            return;
        }
        m_listed = true;
        for (QAction *action : viewActions()) {
            const QSignalBlocker quiet(action);
            action->setChecked(false);
        }
        m_tree->clear();
        const AbstractKeyringPaneTreeWidget::Batch batch(*m_tree);
        for (const Key &key : Traits::keys(reply))
            keyListed(key);
    }

    // The current row, when it stands for a key: not the words of a list
    // that could not be read.
    QTreeWidgetItem *currentKeyItem() const
    {
        QTreeWidgetItem *item = m_tree->currentItem();
        return item != nullptr && (item->flags() & Qt::ItemIsEnabled) ? item : nullptr;
    }

    // The key of the current row's top-level row through its opener, which
    // checks its conditions and passcode and sends the request.
    void openCurrentKey()
    {
        QTreeWidgetItem *item = currentKeyItem();
        if (item == nullptr)
            return;
        typename Traits::Opener(Tree::keyOf(item)).open(this);
    }

    // Called by the window's own destructor, while it still is of its class.
    void storeGeometry() { Settings().saveWidgetGeometrySettings(this, Settings::ClassName); }

    virtual void keyListed(const Key &key) = 0;

    QAction *m_openAction = nullptr;
    QAction *m_refreshAction = nullptr;
    QAction *m_viewMonthsAction = nullptr;
    QAction *m_viewDaysAction = nullptr;
    QAction *m_viewPermissionsAction = nullptr;
    QAction *m_aboutAction = nullptr;
    Tree *m_tree;
    // Whether the keys were ever listed: until then a failure shows in the
    // list's place.
    bool m_listed = false;
};
