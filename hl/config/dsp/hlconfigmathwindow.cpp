/*
 * Keeps the chosen window type as a pointer to one of the shared type objects, so comparing and
 * checking types works by address. Edits and copies mark the object modified, while loading sets
 * the type silently.
 */
#include "hl/config/dsp/hlconfigmathwindow.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"

#include <QJsonObject>

HLConfigMathWindow::HLConfigMathWindow(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_defaultType(&HLConfigMathWindowTypes::bh4term())
    , m_type(m_defaultType)
    , m_types(HLConfigMathWindowTypes::all())
{}

HLConfigMathWindow::HLConfigMathWindow(const HLConfigMathWindow &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
    , m_defaultType(other.m_defaultType)
    , m_type(other.m_type)
    , m_types(other.m_types)
{
    // An object with a parent cannot be moved to another thread, and a parent would delete a copy
    // held by value.
    if (!parent)
        setParent(nullptr);
    setModified();
}

HLConfigMathWindow::~HLConfigMathWindow() = default;

HLConfigMathWindow &HLConfigMathWindow::operator=(const HLConfigMathWindow &other)
{
    if (&other == this)
        return *this;
    // Only the window settings are taken over; root and parent stay as they were.
    m_defaultType = other.m_defaultType;
    m_types = other.m_types;
    m_type = other.m_type;
    setModified();
    return *this;
}

QString HLConfigMathWindow::typeDisplayName() const
{
    return m_type->displayName();
}

void HLConfigMathWindow::setType(const HLConfigMathWindowType &type)
{
    // An unchanged type returns early, so it does not mark the configuration modified.
    if (&type == m_type || !m_types.contains(&type))
        return;
    m_type = &type;
    setModified();
}

void HLConfigMathWindow::loadConfig(const QJsonObject &json, AcqError &)
{
    m_type = enumValueFromJson(json.value(HLConfigKeys::type()), m_defaultType, m_types);
}

void HLConfigMathWindow::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::type(), m_type->id());
}
