// A window whose member, defined in its class, asks through another member
// called by its bare name.
#pragma once

class MemberHeaderView : public AbstractViewWindow
{
public:
    void ask() { replyfailure::TellText(this, QString()); }

    void refresh()
    {
        ask();
        m_list->clear();
    }
};
