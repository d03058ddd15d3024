// Base of the tree-view panes inside a window: a QTreeView with the component
// message vocabulary. Panes are never joined to a bus; their window drives them.
#pragma once

#include <QTreeView>

#include "gui/icomponent.h"

class AbstractPaneTreeView
    : public QTreeView
    , public IComponent
{
    Q_OBJECT

public:
    explicit AbstractPaneTreeView(QWidget *parent = nullptr);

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
