// A save that writes a whole record back: the window reads the record as the
// server holds it now and lays what its user changed over it. The read is the
// write's condition. A read the server failed (no answer, a refusal) is told
// once, in words of the save it stopped, and nothing is written; a record no
// longer there is told as gone; the window keeps its edits for another try
// either way. The read, the questions it leads to and the write are one
// action under one wait: a silent server holds the user once, not once per
// exchange. Every window that saves a whole record reads it here.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/lib/modal.h"
#include "core/proxy/storedrecord.h"
#include "gui/rules/replyfailure.h"
#include "network/actiondeadline.h"
#include "network/codes.h"
#include "network/commandreply.h"

class QMessageBox;
class QTextDocument;

namespace storedsave {

class Save
{
public:
    // The action starts here: what follows until the object goes shares its
    // one wait, the write included.
    explicit Save(QWidget *window);
    ~Save();
    Save(const Save &) = delete;
    Save &operator=(const Save &) = delete;

    // The record among `records(reply)` that `matches`, as the server holds
    // it now. Nothing when the read failed or found no such record, each told
    // once over the window (`gone`, the words for a record no longer there),
    // or when the window ended under the read: nothing may then be written.
    template <class Reply, class Request, class Records, class Matches>
    auto read(common::Opcode majorOpcode, const Request &request, Records records, Matches matches,
              const QString &gone)
    {
        const modal::Loop self(m_window);
        auto found = storedrecord::Read<Reply>(majorOpcode, request, records, matches);
        decltype(found.record) none;
        if (!self || !m_window)
            return none;
        if (!found.verdict.done()) {
            m_failure = found.verdict;
            if (m_tellRefusal && replyfailure::LacksRight(found.verdict))
                m_tellRefusal(found.verdict);
            else
                replyfailure::Tell(m_window, found.verdict, replyfailure::Request::ReadBeforeSave);
            return none;
        }
        if (!found.record) {
            tellGone(gone);
            return none;
        }
        return found.record;
    }

    // The same with the reply's list named by its accessor
    // (&SelectDocumentReply::document).
    template <class Reply, class Record, class Request, class Matches>
    std::optional<Record> read(common::Opcode majorOpcode, const Request &request,
                               const google::protobuf::RepeatedPtrField<Record> &(Reply::*records)() const,
                               Matches matches, const QString &gone)
    {
        return read<Reply>(
            majorOpcode,
            request, [records](const Reply &reply) -> const auto & { return (reply.*records)(); }, matches,
            gone);
    }

    // A read refused for lack of a right is told by `tell`, as the window
    // tells its write refused so: the same right would refuse both.
    void tellRefusalAs(std::function<void(const commandreply::Verdict &)> tell)
    {
        m_tellRefusal = std::move(tell);
    }

    // The verdict on a read the server failed, when one did.
    const std::optional<commandreply::Verdict> &failure() const { return m_failure; }

    // A question the save puts to the user: the answer, nothing when the box
    // or its window ended. The time the user takes is hers, not the server's.
    std::optional<int> ask(QMessageBox *question);

    // Words after the save, for the user to read: the time is hers too.
    void tell(const QString &words);

private:
    void tellGone(const QString &gone);

    QPointer<QWidget> m_window;
    network::ActionDeadline m_action;
    std::optional<commandreply::Verdict> m_failure;
    std::function<void(const commandreply::Verdict &)> m_tellRefusal;
};

// The texts of a record that a window knows for its own on the server: the
// one it read or last saw saved, and every one it sent whose answer never
// came, any of which the server may hold. A refused text is none of them. A
// stored text that is neither, nor the text about to be saved, was saved
// elsewhere: writing over it is the user's choice.
class OwnTexts
{
public:
    explicit OwnTexts(std::string read)
        : m_saved(std::move(read))
    {
    }

    // The answer to a save of `text`: saved, lost on the way (the server
    // may hold it), or refused.
    void answered(const std::string &text, const commandreply::Verdict &verdict)
    {
        if (verdict.done()) {
            m_saved = text;
            m_unsettled.clear();
        } else if (verdict.mayBeDone()) {
            m_unsettled.push_back(text);
        }
    }
    const std::string &lastSaved() const { return m_saved; }
    // Whether the server may hold a text other than the last one seen saved:
    // the window is not clean until a read settles which.
    bool unsettled() const { return !m_unsettled.empty(); }

    bool savedElsewhere(const std::string &stored, const std::string &text) const
    {
        return stored != text && stored != m_saved &&
               std::find(m_unsettled.begin(), m_unsettled.end(), stored) == m_unsettled.end();
    }

    // A read of the stored text settles which the server holds: a text of
    // this window's own becomes the one saved; none of the others is held.
    void read(const std::string &stored)
    {
        if (!savedElsewhere(stored, m_saved))
            m_saved = stored;
        m_unsettled.clear();
    }

private:
    std::string m_saved;
    std::vector<std::string> m_unsettled;
};

// The changes a window sent of each of its records (by id) whose answers
// never came: the server may hold any of them until a save's answer settles
// which. A refused change is none of them.
template <class Record>
class LostChanges
{
public:
    void answered(int id, const Record &sent, const commandreply::Verdict &verdict)
    {
        if (verdict.done())
            m_sent.erase(id);
        else if (verdict.mayBeDone())
            m_sent[id].push_back(sent);
    }
    // The server was seen to hold what the window shows.
    void settled(int id) { m_sent.erase(id); }
    const std::vector<Record> &of(int id) const
    {
        static const std::vector<Record> none;
        const auto found = m_sent.find(id);
        return found == m_sent.end() ? none : found->second;
    }

private:
    std::map<int, std::vector<Record>> m_sent;
};

// Marks the text unsaved whatever undo and redo do next: after a save whose
// answer never came no state of the text is known to be the one stored, the
// first text shown included.
void KeepUnsaved(QTextDocument &text);

} // namespace storedsave
