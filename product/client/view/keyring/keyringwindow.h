// What the document and folder keyring windows do alike, over their kind of
// key (Traits) and tree (Tree): the key of an operation, save, revert,
// delete, the one-condition wizards, the insert, update and delete requests
// and the replies that change the tree. The windows add their own actions,
// texts and signals.
#pragma once

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message_lite.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/lib/modal.h"
#include "core/lib/settings.h"
#include "core/proxy/publicuser.h"
#include "core/proxy/recordmerge.h"
#include "gui/content/iconcache.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/storedsave.h"
#include "network/actionrequests.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/messagedispatcher.h"
#include "product/client/view/keyring/keyringview.h"
#include "product/client/wizard/keyconditionvalues.h"
#include "product/client/wizard/keygrants.h"
#include "product/client/wizard/setactivehourswizard.h"
#include "product/client/wizard/setexpirationdatewizard.h"
#include "product/client/wizard/setpasscodewizard.h"
#include "product/client/wizard/setsessiondurationwizard.h"
#include "securitydescriptor3.pb.h"

template <class Traits, class Tree>
class KeyringWindow : public KeyringView
{
public:
    using Key = typename Traits::Key;
    using Reader = typename Traits::Reader;

    // The record whose keys the window shows; its managers find it by this.
    int recordId() const { return m_recordId; }
    Tree *tree() const { return m_tree; }

    bool isModified() const override
    {
        for (int row = 0; row < m_tree->topLevelItemCount(); ++row)
            if (isModified(m_tree->topLevelItem(row)))
                return true;
        return false;
    }

    void revertKey() override
    {
        if (QTreeWidgetItem *keyRow = currentKeyRow())
            revertKey(keyRow);
    }
    void revertAllKeys() override
    {
        for (QTreeWidgetItem *keyRow : keyRows())
            revertKey(keyRow);
    }
    // Save takes every key the user changed, not only the current row's: a
    // click on a box does not make its row current, and an edit left
    // unsaved while another row is current would look saved.
    void saveKey() override { saveAllKeys(); }
    void saveAllKeys() override
    {
        // Each update reply refreshes its row before the next is sent; a
        // window ended under a box sends no more. Rows are found again by
        // grantee, since a reply heard meanwhile may have taken one away.
        // The updates are one action: one wait for them all, and none after
        // the server failed one, whose box says so once; the rows not saved
        // stay marked changed.
        const modal::Loop turns(this);
        network::ActionRequests action;
        for (const int grantee : changedGrantees()) {
            std::optional<commandreply::Verdict> verdict;
            if (QTreeWidgetItem *keyRow = m_tree->findKeyRow(grantee))
                verdict = saveKey(keyRow);
            if (!turns || (verdict && !action.take(*verdict)))
                return;
        }
    }
    void deleteKey() override
    {
        if (QTreeWidgetItem *keyRow = currentKeyRow())
            deleteKey(keyRow);
    }

    void setActiveHours() override
    {
        changeCurrentKey(makeWizard<SetActiveHoursWizard>(), [](SetActiveHoursWizard &wizard, auto &writer) {
            const std::optional<keyconditions::ActiveWindow> window = keyconditions::StoredActiveWindow(
                wizard.restrictedHours(), wizard.activeFrom(), wizard.activeTo(), wizard.activeRegion());
            if (!window)
                return false;
            writer.setActiveFrom(window->from);
            writer.setActiveTo(window->to);
            writer.setActiveRegion(window->region);
            return true;
        });
    }
    void setSessionDuration() override
    {
        changeCurrentKey(
            makeWizard<SetSessionDurationWizard>(), [](SetSessionDurationWizard &wizard, auto &writer) {
                writer.setSessionDuration(keyconditions::SessionDurationSeconds(
                    wizard.restrictedDuration(), wizard.durationSpinBox(), wizard.durationComboBox()));
                return true;
            });
    }
    void setExpirationDate() override
    {
        changeCurrentKey(makeWizard<SetExpirationDateWizard>(),
                         [](SetExpirationDateWizard &wizard, auto &writer) {
                             const std::string date = keyconditions::ExpirationDate(wizard.expirationDate());
                             if (date.empty())
                                 return false;
                             writer.setExpirationDate(date);
                             return true;
                         });
    }
    void setPasscode() override
    {
        changeCurrentKey(makeWizard<SetPasscodeWizard>(), [](SetPasscodeWizard &wizard, auto &writer) {
            if (wizard.noPasscode())
                writer.setPassword(std::string());
            else if (wizard.passcodeIsValid())
                writer.setPassword(wizard.passcode());
            else
                return false;
            return true;
        });
    }

    // The window answers nothing that is asked on the bus.
    void receiveRequest(const common::Opcode, const common::Opcode, const std::string &) override {}

    // Every window's key commands for this record reach the tree, once the
    // server has done them; a refusal changes nothing, and the window that
    // sent the command tells it.
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string &reply) override
    {
        if (minorOpcode == common::Opcode::Default)
            hearOwn(majorOpcode, majorErcode, minorErcode, reply);
        if (majorErcode != common::Ercode::NoEr || minorErcode != common::Ercode::NoEr)
            return;
        if (majorOpcode == Traits::DeleteRecordOpcode) {
            typename Traits::DeleteRecordRequest deleted;
            if (deleted.ParseFromString(request) && Traits::deletedRecordId(deleted) == m_recordId &&
                commandreply::Judge<typename Traits::DeleteRecordReply>(reply).done())
                recordDeleted();
            return;
        }
        if (minorOpcode != common::Opcode::Default)
            return;
        if (majorOpcode == Traits::InsertOpcode) {
            typename Traits::InsertRequest inserted;
            if (inserted.ParseFromString(request) &&
                commandreply::Judge<typename Traits::InsertReply>(reply).done() &&
                Traits::recordId(Traits::key(inserted)) == m_recordId)
                keyAdded(Traits::key(inserted));
        } else if (majorOpcode == Traits::UpdateOpcode) {
            typename Traits::UpdateRequest updated;
            typename Traits::UpdateReply answer;
            if (updated.ParseFromString(request) && answer.ParseFromString(reply) &&
                commandreply::Judge<typename Traits::UpdateReply>(reply).done() &&
                Traits::recordId(Traits::key(updated)) == m_recordId)
                keyUpdated(Traits::key(updated));
        } else if (majorOpcode == Traits::DeleteOpcode) {
            typename Traits::DeleteRequest deleted;
            if (deleted.ParseFromString(request) &&
                commandreply::Judge<typename Traits::DeleteReply>(reply).done() &&
                Traits::deletedRecordId(deleted) == m_recordId)
                keyDeleted(Traits::deletedUserId(deleted));
        }
    }

protected:
    KeyringWindow(int recordId, const QString &recordName, QWidget *parent)
        : KeyringView(parent)
        , m_recordId(recordId)
        , m_recordName(recordName)
        , m_tree(new Tree(this))
    {
        setCentralWidget(m_tree);
    }

    // Caption with the server name, icon and the geometry stored under the
    // window's class.
    void setUpWindow(const QString &caption)
    {
        setWindowCaption(caption, QString::fromStdString(MessageDispatcher::getServerName()), QString());
        setWindowIcon(iconcache::Icon(":icons/32x32/keys.png"));
        Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
    }
    void storeGeometry() { Settings().saveWidgetGeometrySettings(this, Settings::ClassName); }

    // The New action, first in the File menu and on the tool bar, each
    // time followed by a separator.
    QAction *createNewAction(const QString &text, const QString &statusTip, const QString &toolTip)
    {
        auto *action = new QAction(iconcache::Icon(":icons/32x32/key_add.png"), text, this);
        action->setObjectName(QStringLiteral("newAction"));
        action->setStatusTip(statusTip);
        action->setToolTip(toolTip);
        action->setIconVisibleInMenu(true);
        return action;
    }
    void placeNewAction(QAction *newAction)
    {
        // The File menu starts with the separator before Revert.
        m_fileMenu->insertAction(m_fileMenu->actions().value(0), newAction);
        m_standardToolBar->insertAction(m_saveAction, newAction);
        m_standardToolBar->insertSeparator(m_saveAction);
    }

    // The window's signals to its tree.
    virtual void keyAdded(const Key &key) = 0;
    virtual void keyUpdated(const Key &key) = 0;
    virtual void keyReverted(const Key &baseKey) = 0;
    virtual void keyDeleted(int userId) = 0;
    // The delete question's text and informative text for this grantee.
    virtual QString deleteQuestion() const = 0;
    virtual QString deleteQuestionDetail(const QString &granteeName) const = 0;

    // The key row of the tree's current item; null when there is none.
    QTreeWidgetItem *currentKeyRow() const
    {
        QTreeWidgetItem *item = m_tree->currentItem();
        return item != nullptr ? KeyringKeyRow(item) : nullptr;
    }

    QList<QTreeWidgetItem *> keyRows() const
    {
        QList<QTreeWidgetItem *> rows;
        for (int row = 0; row < m_tree->topLevelItemCount(); ++row)
            rows << m_tree->topLevelItem(row);
        return rows;
    }

    // The grantees of the changed keys, in tree order.
    QList<int> changedGrantees() const
    {
        QList<int> grantees;
        for (QTreeWidgetItem *keyRow : keyRows())
            if (IsKeyringKeyRow(keyRow) && isModified(keyRow))
                grantees << Tree::granteeOf(Tree::currentKey(keyRow));
        return grantees;
    }

    // A key differs from what the server may hold: the key as read, or any
    // change sent whose answer never came.
    bool isModified(const QTreeWidgetItem *keyRow) const
    {
        const Key current = Tree::currentKey(keyRow);
        const auto differs = [&current](const Key &held) {
            return Traits::descriptor(current) != Traits::descriptor(held);
        };
        const std::vector<Key> &unanswered = m_unanswered.of(Tree::granteeOf(current));
        return differs(Tree::baseKey(keyRow)) || std::any_of(unanswered.begin(), unanswered.end(), differs);
    }

    // An unchanged key is not written: it would write back what this window
    // read over whatever was saved since. The verdict on the update, or on
    // the read before it; nothing when none went out.
    std::optional<commandreply::Verdict> saveKey(QTreeWidgetItem *keyRow)
    {
        if (!IsKeyringKeyRow(keyRow) || !isModified(keyRow))
            return std::nullopt;
        return writeOverStored(Tree::baseKey(keyRow), Tree::currentKey(keyRow));
    }

    // Writes what the user changed in the key (`edited`, from `base` as this
    // window read it) over the key as the server holds it now, so that a
    // change saved since from another window or client stays: only the
    // bits the user toggled, and the conditions and revision she set. Where
    // she set a condition the server's copy has changed too, she is asked
    // whose value stays. With nothing left to change, nothing is sent and
    // the row shows the server's key. The verdict of the update, or of the
    // read that failed; nothing when nothing was sent or the window ended.
    std::optional<commandreply::Verdict> writeOverStored(const Key &base, const Key &edited)
    {
        const int grantee = Tree::granteeOf(edited);
        // The read, the question it may lead to and the update share one
        // wait; a key that cannot be read, or is gone, is told and nothing
        // is written.
        storedsave::Save save(this);
        std::optional<Key> stored;
        {
            typename Traits::SelectRequest request;
            Traits::setRecord(request, m_recordId);
            const modal::Loop self(this);
            stored = save.template read<typename Traits::SelectReply>(
                Traits::SelectOpcode, request, &Traits::keys,
                [this, grantee](const Key &held) {
                    return Traits::recordIdInRecord(held) == m_recordId && Tree::granteeOf(held) == grantee;
                },
                KeyringView::tr("KeyGone").arg(outsidetext::Name(
                    QString::fromStdString(Reader(edited).userDisplayName()), Qt::PlainText)));
            if (!self)
                return std::nullopt;
            if (!stored)
                return save.failure();
        }
        Key merged = *stored;
        recordmerge::Clash clash = recordmerge::Clash::KeepStored;
        if (!recordmerge::Clashing(base, edited, *stored, Traits::changedFields(), conditionsTogether())
                 .empty()) {
            const modal::Loop self(this);
            const std::optional<bool> mine = keepOwnConditions(save, edited);
            if (!self)
                return std::nullopt;
            if (mine.value_or(false))
                clash = recordmerge::Clash::KeepEdited;
        }
        recordmerge::Lay(base, edited, merged, Traits::changedFields(), clash, conditionsTogether());
        // What she changed from any change whose answer never came (a tick
        // taken back) is hers too: the server may hold that change.
        for (const Key &unanswered : m_unanswered.of(grantee))
            recordmerge::Lay(unanswered, edited, merged, Traits::changedFields(), clash,
                             conditionsTogether());
        if (Traits::unchanged(merged, *stored)) {
            m_unanswered.settled(grantee);
            keyUpdated(WithPublicUsers(*stored));
            return std::nullopt;
        }
        typename Traits::UpdateRequest request;
        Traits::setKey(request, WithPublicUsers(merged));
        const modal::Loop self(this);
        const std::optional<commandreply::Verdict> verdict = send(Traits::UpdateOpcode, request);
        if (self && verdict)
            m_unanswered.answered(grantee, merged, *verdict);
        return verdict;
    }

    // The daily active window is one condition: laid field by field, her
    // new end after a start saved since could make a window that ends
    // before it starts.
    static const recordmerge::Together &conditionsTogether()
    {
        using Conditions = vuka::data::SecurityDescriptor;
        static const recordmerge::Together together{
            {Conditions::descriptor()->FindFieldByNumber(Conditions::kActiveFromFieldNumber),
             Conditions::descriptor()->FindFieldByNumber(Conditions::kActiveToFieldNumber),
             Conditions::descriptor()->FindFieldByNumber(Conditions::kActiveRegionFieldNumber)}};
        return together;
    }

    // Asks whether the conditions the user set stay where the key was
    // changed the same way since this window read it: true keeps hers.
    std::optional<bool> keepOwnConditions(storedsave::Save &save, const Key &edited)
    {
        auto *box = new QMessageBox(QMessageBox::Question, QString(), QString(),
                                    QMessageBox::Yes | QMessageBox::No, this);
        box->setWindowTitle(QApplication::applicationName());
        outsidetext::SetText(
            *box, KeyringView::tr("KeyChangedSinceRead")
                      .arg(outsidetext::Name(QString::fromStdString(Reader(edited).userDisplayName()),
                                             Qt::PlainText)));
        box->setDefaultButton(QMessageBox::No);
        const std::optional<int> answer = save.ask(box);
        if (!answer)
            return std::nullopt;
        return *answer == QMessageBox::Yes;
    }

    void revertKey(QTreeWidgetItem *keyRow)
    {
        if (isModified(keyRow))
            keyReverted(Tree::baseKey(keyRow));
    }

    // The item stays until the server's delete reply removes it.
    void deleteKey(QTreeWidgetItem *keyRow)
    {
        if (!IsKeyringKeyRow(keyRow))
            return;
        const Key key = Tree::currentKey(keyRow);
        const Reader reader(key);
        auto *box = new QMessageBox(QMessageBox::Question, QString(), QString(),
                                    QMessageBox::Ok | QMessageBox::Cancel, this);
        outsidetext::SetText(*box, deleteQuestion());
        outsidetext::SetInformativeText(
            *box, deleteQuestionDetail(QString::fromStdString(reader.userDisplayName())));
        box->setDefaultButton(QMessageBox::Cancel);
        const modal::Loop self(this);
        const std::optional<int> answer = modal::exec(box);
        if (!self || answer != QMessageBox::Ok)
            return;
        typename Traits::DeleteRequest request;
        Traits::setDeleted(request, Traits::recordIdInRecord(key), Tree::granteeOf(key));
        send(Traits::DeleteOpcode, request);
    }

    // The inserts of a wizard's Finish (keygrants::Grant); the tree gains
    // each key with its reply.
    bool insertKeys(const QList<Key> &keys, QSet<int> &granted)
    {
        const modal::Loop turns(this);
        return keygrants::Grant(keys, granted, &Tree::granteeOf,
                                [this, &turns](const Key &key) -> std::optional<commandreply::Verdict> {
                                    typename Traits::InsertRequest request;
                                    Traits::setKey(request, key);
                                    const auto verdict = send(Traits::InsertOpcode, request);
                                    if (!turns)
                                        return std::nullopt;
                                    return verdict;
                                });
    }

    // Runs a wizard that creates keys: its Finish sends them, and a key the
    // server did not grant keeps the wizard for another try.
    template <class Wizard, class Keys>
    void newKeys(Wizard *wizard, Keys keys)
    {
        QSet<int> granted;
        modal::execCarryingOut(
            wizard, [this, &granted, keys](Wizard &accepted) { return insertKeys(keys(accepted), granted); });
    }

    // A wizard of the Set actions for the key, made with the record's name
    // and the grantee's.
    template <class Wizard>
    auto makeWizard()
    {
        return [this](const Key &key) {
            return new Wizard(m_recordName, QString::fromStdString(Reader(key).userDisplayName()), this);
        };
    }

    // Runs the wizard made for the current key; when it is accepted and
    // `write` takes its choice, the changed key is saved at once, with any
    // box the user ticked before. The row shows it once the server took it;
    // a refused change leaves the row as it was, ticks included, and the
    // wizard with its choices for another try.
    template <class Make, class Write>
    void changeCurrentKey(Make make, Write write)
    {
        QTreeWidgetItem *keyRow = currentKeyRow();
        if (keyRow == nullptr)
            return;
        const Key current = Tree::currentKey(keyRow);
        const int grantee = Tree::granteeOf(current);
        auto *wizard = make(current);
        using Wizard = std::remove_pointer_t<decltype(wizard)>;
        modal::execCarryingOut(wizard, [&](Wizard &accepted) {
            // Each try writes the choice over the key as it was.
            Key key = current;
            auto writer = Traits::writer(key);
            if (!write(accepted, writer))
                return true;
            // A reply while the wizard ran may have taken the row away.
            QTreeWidgetItem *row = m_tree->findKeyRow(grantee);
            if (row == nullptr)
                return true;
            const std::optional<commandreply::Verdict> verdict = writeOverStored(Tree::baseKey(row), key);
            return !verdict || !replyfailure::AnotherTryMayHelp(*verdict);
        });
    }

    // A key command of this window; its reply, heard inside the sending
    // call, is told when the server did not do it. Nothing when the request
    // did not go out or the window ended under it.
    std::optional<commandreply::Verdict> send(common::Opcode majorOpcode,
                                              const google::protobuf::MessageLite &request)
    {
        std::string body;
        if (!request.SerializeToString(&body))
            return std::nullopt;
        const modal::Loop self(this);
        m_own.start();
        emit deliverRequest(majorOpcode, common::Opcode::Default, body);
        if (!self)
            return std::nullopt;
        const commandreply::Verdict verdict = m_own.finish();
        if (!replyfailure::Tell(this, verdict, replyfailure::Request::Named(majorOpcode)))
            return std::nullopt;
        return verdict;
    }

    void hearOwn(common::Opcode majorOpcode, common::Ercode majorErcode, common::Ercode minorErcode,
                 const std::string &reply)
    {
        if (majorOpcode == Traits::InsertOpcode)
            m_own.hear(commandreply::Judge<typename Traits::InsertReply>(majorErcode, minorErcode, reply));
        else if (majorOpcode == Traits::UpdateOpcode)
            m_own.hear(commandreply::Judge<typename Traits::UpdateReply>(majorErcode, minorErcode, reply));
        else if (majorOpcode == Traits::DeleteOpcode)
            m_own.hear(commandreply::Judge<typename Traits::DeleteReply>(majorErcode, minorErcode, reply));
    }

    const int m_recordId;
    const QString m_recordName;
    Tree *const m_tree;
    commandreply::Awaited m_own;
    // By grantee, every change sent whose answer never came.
    storedsave::LostChanges<Key> m_unanswered;
};
