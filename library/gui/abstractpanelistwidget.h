// Base of the list panes inside a window: a QListWidget with the component
// message vocabulary. Panes are never joined to a bus; their window drives them.
#pragma once

#include <QListWidget>

#include "gui/icomponent.h"

class AbstractPaneListWidget
    : public QListWidget
    , public IComponent
{
    Q_OBJECT

public:
    explicit AbstractPaneListWidget(QWidget *parent = nullptr);

    // The one selected item; null when none or several are selected.
    QListWidgetItem *getSelectedListWidgetItem() const;

signals:
    void deliverEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string());
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string());

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;

protected:
    // The widget the pane was made for, kept even after a splitter takes the
    // pane over, so that derived panes reach their window through it.
    QWidget *m_parent;
};
