#ifndef ACQSIGNALTYPE_H
#define ACQSIGNALTYPE_H

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace Acq {

class SignalConfig;
class SignalGenerator;

// One kind of generator signal: names it, makes its configurations and their generators. One singleton per
// kind, compared by identity; a kind is found by the pair (class id, type id), since type ids repeat across
// the analog and discrete classes.
class SignalType : public QObject
{
    Q_OBJECT
public:
    // "Analog" or "Discrete".
    virtual QString classId() const = 0;
    virtual QString typeId() const = 0;
    virtual QString displayName() const = 0;
    // A new configuration with the kind's defaults, owned by the caller.
    virtual SignalConfig *createConfig() const = 0;
    // A new generator for cfg, owned by the caller; null when cfg is of another kind.
    // Called by the output engine's thread after SignalConfig::setGenParams.
    virtual SignalGenerator *createGenerator(const SignalConfig &cfg) const;

protected:
    SignalType() = default;
    // What each kind overrides; cfg is of this kind.
    virtual SignalGenerator *protCreateGenerator(const SignalConfig &cfg) const = 0;
};

class AnalogSignalType : public SignalType
{
    Q_OBJECT
public:
    QString classId() const final;
    static QString staticClassId();
};

class DiscreteSignalType : public SignalType
{
    Q_OBJECT
public:
    QString classId() const final;
    static QString staticClassId();
};

// The fixed list of signal kinds.
class SignalTypes
{
public:
    using List = QList<const SignalType *>;

    // The eleven kinds: the analog ones, then the discrete ones. Built once, thread-safe, read-only.
    static const List &all();
    // The first kind of types with both ids equal (case-sensitive), or null.
    static const SignalType *find(const List &types, const QString &classId, const QString &typeId);
    // A new configuration of the kind that obj names, loaded from obj and owned by the caller; null when no
    // kind of types matches.
    static SignalConfig *configFromJson(const List &types, const QJsonObject &obj);
};

} // namespace Acq

#endif // ACQSIGNALTYPE_H
