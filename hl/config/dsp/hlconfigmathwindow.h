#ifndef HLCONFIGMATHWINDOW_H
#define HLCONFIGMATHWINDOW_H

#include "hl/config/dsp/hlconfigmathwindowtypes.h"
#include "hl/config/hlconfigobject.h"

#include <QList>

// The window function of a spectral computation, stored as {"Type": id}. An unknown or missing id reads as
// the default, the 4-term Blackman-Harris window.
class HLConfigMathWindow : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigMathWindow(HLConfig *root, QObject *parent = nullptr);
    // Same root and window; with no parent given the copy has none (not even the root), so it may live as a
    // value or on another thread. Marks the copy modified.
    HLConfigMathWindow(const HLConfigMathWindow &other, QObject *parent = nullptr);
    ~HLConfigMathWindow() override;

    // Takes other's window and marks this modified; nothing happens on self-assignment.
    HLConfigMathWindow &operator=(const HLConfigMathWindow &other);
    // Compares the window type only.
    bool operator==(const HLConfigMathWindow &other) const { return m_type == other.m_type; }
    bool operator!=(const HLConfigMathWindow &other) const { return !(*this == other); }

    const HLConfigMathWindowType &type() const { return *m_type; }
    const HLConfigMathWindowType &defaultType() const { return *m_defaultType; }
    // The allowed types: HLConfigMathWindowTypes::all().
    const QList<const HLConfigMathWindowType *> &types() const { return m_types; }
    QString typeDisplayName() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    // Ignored when type is the current one or not among types(); otherwise sets it and marks this modified.
    void setType(const HLConfigMathWindowType &type);

private:
    const HLConfigMathWindowType *m_defaultType;
    const HLConfigMathWindowType *m_type;
    QList<const HLConfigMathWindowType *> m_types;
};

#endif // HLCONFIGMATHWINDOW_H
