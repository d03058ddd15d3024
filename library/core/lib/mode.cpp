/*
 * Keeps a tree of numbered modes and writes registered property values to objects when the mode
 * changes. A mode must be registered before a property, a transition or setMode can name it, and a
 * parent before its children. setMode checks the transition, leaves the current mode from child up
 * to root, then enters the new one from root down to child, so on entry a child's values overwrite
 * its parent's.
 */
#include "core/lib/mode.h"

#include <QtGlobal>

namespace {

// No mode is current before the first setMode, and -1 as a parent means none.
constexpr int NoMode = -1;

// property() returns an invalid QVariant for an unknown name, so a dynamic property counts only
// once it has been given a value.
bool hasProperty(const QObject *object, const std::string &name)
{
    return object->property(name.c_str()).isValid();
}

} // namespace

Mode::Mode(QObject *parent)
    : QObject(parent)
    , m_counter(0)
    , m_currentMode(NoMode)
{
}

int Mode::getMode() const
{
    return m_currentMode;
}

std::string Mode::getModeName(int mode) const
{
    if (!m_modes.contains(mode)) {
        qWarning("Mode::getModeName: unregistered mode %d!", mode);
        return std::string();
    }
    return m_names.value(mode);
}

int Mode::registerMode(int parent, const std::string &name)
{
    const int mode = m_counter++;
    registerMode(mode, name, parent);
    return mode;
}

int Mode::registerMode(const std::string &name, int parent)
{
    return registerMode(parent, name);
}

void Mode::registerMode(int mode, const std::string &name, int parent)
{
    if (mode == parent) {
        qWarning("Mode::registerMode: a mode cannot have itself as a parent!");
        return;
    }
    if (m_modes.contains(mode)) {
        qWarning("Mode::registerMode: mode %s is already registered!", m_names.value(mode).c_str());
        return;
    }
    m_modes.insert(mode);
    // A mode without a name is called by its number, so mode 3 appears as "3" in the warnings.
    m_names.insert(mode, name.empty() ? std::to_string(mode) : name);
    // An unknown parent is dropped without a warning and the mode becomes a root; registering that
    // parent later does not link the two. As a parent always exists before its child, the chain
    // cannot form a circle, and the recursion in enter, leave and getModeProp comes to an end.
    if (m_modes.contains(parent))
        m_parents.insert(mode, parent);
}

void Mode::registerProp(int mode, Mode::Condition condition, QObject *object, const std::string &name,
                        const QVariant &value)
{
    if (!m_modes.contains(mode)) {
        qWarning("Mode::registerProp: unregistered mode %d!", mode);
        return;
    }
    if (object == nullptr) {
        qWarning("Mode::registerProp: null object!");
        return;
    }
    if (name.empty()) {
        qWarning("Mode::registerProp: empty name!");
        return;
    }
    if (!value.isValid()) {
        qWarning("Mode::registerProp: invalid value!");
        return;
    }
    if (!hasProperty(object, name)) {
        qWarning("Mode::registerProp: invalid property!");
        return;
    }
    // Entries with equal keys lie side by side in the multimap, so the walk starts at the first
    // and stops at the first other key. An object may have many properties under one key, but each
    // name only once.
    const PropertyKey key(mode, condition);
    for (auto it = m_propertyValues.constFind(key); it != m_propertyValues.cend() && it.key() == key; ++it) {
        if (it->object == object && it->name == name) {
            const std::string modeName = m_names.value(mode);
            switch (condition) {
            case Mode::OnEnter:
                qWarning("Property value for entering mode %s is already registered!", modeName.c_str());
                break;
            case Mode::OnLeave:
                qWarning("Property value for leaving mode %s is already registered!", modeName.c_str());
                break;
            default:
                qWarning("Property value for mode %s is already registered!", modeName.c_str());
                break;
            }
            return;
        }
    }
    m_propertyValues.insert(key, PropertyValue{object, name, value});
}

void Mode::registerTran(int from, int to)
{
    if (!m_modes.contains(from)) {
        qWarning("Mode::registerTran: mode set does not contain source mode!");
        return;
    }
    if (!m_modes.contains(to)) {
        qWarning("Mode::registerTran: mode set does not contain target mode!");
        return;
    }
    if (m_transitions.contains(from, to)) {
        qWarning("Mode::registerTran: transition from mode %s to mode %s is already registered!",
                 m_names.value(from).c_str(), m_names.value(to).c_str());
        return;
    }
    m_transitions.insert(from, to);
}

// The mode's own value wins; otherwise the nearest ancestor that has one for the same condition,
// object and name supplies it. An invalid QVariant means that none was found or that the arguments
// were unusable.
QVariant Mode::getModeProp(int mode, Mode::Condition condition, const QObject *object,
                           const std::string &name) const
{
    if (!m_modes.contains(mode) || object == nullptr || name.empty() || !hasProperty(object, name))
        return QVariant();
    const PropertyKey key(mode, condition);
    for (auto it = m_propertyValues.constFind(key); it != m_propertyValues.cend() && it.key() == key; ++it) {
        if (it->object == object && it->name == name)
            return it->value;
    }
    if (m_parents.contains(mode))
        return getModeProp(m_parents.value(mode), condition, object, name);
    return QVariant();
}

void Mode::setMode(int mode)
{
    if (!m_modes.contains(mode)) {
        qWarning("Mode::setMode: unregistered mode %d!", mode);
        return;
    }
    // A mode without transitions of its own may change to any mode.
    if (m_transitions.contains(m_currentMode) && !m_transitions.contains(m_currentMode, mode)) {
        qWarning("Mode::setMode: invalid transition from mode %s to mode %s!",
                 m_names.value(m_currentMode).c_str(), m_names.value(mode).c_str());
        return;
    }
    // Ancestors shared by both modes are left and entered again: with 0 as parent of 1 and 2,
    // going from 1 to 2 leaves 1 and 0, then enters 0 and 2. Slots on leaveMode still read the old
    // mode from getMode(), slots on enterMode the new one.
    leave(m_currentMode);
    m_currentMode = mode;
    enter(mode);
}

// Applies values and emits the signal for each ancestor first, then for the mode itself. It does
// not touch m_currentMode, so a direct call leaves getMode() as it was.
void Mode::enter(int mode)
{
    if (!m_modes.contains(mode)) {
        qWarning("Mode::enter: mode set does not contain mode!");
        return;
    }
    if (m_parents.contains(mode)) {
        const int parent = m_parents.value(mode);
        if (m_modes.contains(parent))
            enter(parent);
        else
            qWarning("Mode::enter: mode set does not contain parent mode!");
    }
    // values() returns a separate list, latest registration first, so code that runs on a property
    // change cannot disturb the loop over it.
    setPropertyValues(m_propertyValues.values(PropertyKey(mode, Mode::OnEnter)));
    emit enterMode(mode);
}

// An unregistered mode is passed over without a warning because the first setMode leaves NoMode.
void Mode::leave(int mode)
{
    if (!m_modes.contains(mode))
        return;
    setPropertyValues(m_propertyValues.values(PropertyKey(mode, Mode::OnLeave)));
    emit leaveMode(mode);
    if (m_parents.contains(mode)) {
        const int parent = m_parents.value(mode);
        if (m_modes.contains(parent))
            leave(parent);
        else
            qWarning("Mode::leave: mode set does not contain parent mode!");
    }
}

void Mode::setPropertyValues(const QList<Mode::PropertyValue> &values)
{
    for (const PropertyValue &value : values) {
        // An object destroyed before the mode is skipped.
        if (!value.object.isNull())
            value.object->setProperty(value.name.c_str(), value.value);
    }
}
