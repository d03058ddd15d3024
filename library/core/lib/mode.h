// A small declarative state machine: numbered modes in a tree, with property
// values applied to the owner's actions and widgets on entering and leaving
// a mode. Windows use it to enable and disable their actions.
#pragma once

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <string>

class Mode : public QObject
{
    Q_OBJECT

public:
    enum Condition : int
    {
        OnEnter = 0,
        OnLeave = 1
    };

    struct PropertyValue
    {
        // Guarded, so that an object destroyed before the mode is skipped
        // instead of being written through a dangling pointer.
        QPointer<QObject> object;
        std::string name;
        QVariant value;
    };

    explicit Mode(QObject *parent);

    int getMode() const;
    std::string getModeName(int mode) const;

    int registerMode(int parent, const std::string &name);
    int registerMode(const std::string &name, int parent);
    void registerMode(int mode, const std::string &name, int parent);
    void registerProp(int mode, Mode::Condition condition, QObject *object, const std::string &name,
                      const QVariant &value);
    void registerTran(int from, int to);

    QVariant getModeProp(int mode, Mode::Condition condition, const QObject *object,
                         const std::string &name) const;

    void enter(int mode);
    void leave(int mode);
    void setPropertyValues(const QList<Mode::PropertyValue> &values);

public slots:
    void setMode(int mode);

signals:
    void enterMode(int mode);
    void leaveMode(int mode);

private:
    using PropertyKey = QPair<int, int>;

    int m_counter;
    int m_currentMode;
    QSet<int> m_modes;
    QMap<int, std::string> m_names;
    QMap<int, int> m_parents;
    QMultiMap<int, int> m_transitions;
    QMultiMap<PropertyKey, Mode::PropertyValue> m_propertyValues;
};
