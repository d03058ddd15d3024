// Base of the browser windows: a window split in two, a side pane on the left
// and a main pane on the right that takes the spare width. The document
// browser and the user-group browser differ only in their pane classes.
#pragma once

#include <QSplitter>

#include "gui/abstractviewwindow.h"

template <typename MainPane, typename SidePane>
class AbstractBrowserView : public AbstractViewWindow
{
public:
    explicit AbstractBrowserView(QWidget *parent = nullptr)
        : AbstractViewWindow(parent)
        , m_mainPane(new MainPane(this))
        , m_sidePane(new SidePane(this))
        , m_splitter(new QSplitter(Qt::Horizontal))
    {
        m_splitter->addWidget(m_sidePane);
        m_splitter->addWidget(m_mainPane);
        m_splitter->setStretchFactor(1, 1);
        setCentralWidget(m_splitter);
    }

    MainPane *mainPane() const { return m_mainPane; }
    SidePane *sidePane() const { return m_sidePane; }

protected:
    MainPane *m_mainPane;
    SidePane *m_sidePane;
    QSplitter *m_splitter;
};
