#ifndef HLTIMEFORMAT_H
#define HLTIMEFORMAT_H

#include "hl/core/hlreltime.h"
#include "hl/exec/views/hldatadisplayformat.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class HLConfigTimeFormat;
class HLConfigTimeFormatParams;
class HLTimeResolver;

// The run-time side of a time format: shows exec times. A display format too: a value shows as the time it holds,
// or as seconds. Its time editor and graph axis ticker are attached to its kind by the UI folders.
class HLTimeFormat : public QObject, public HLDataDisplayFormat
{
    Q_OBJECT
public:
    explicit HLTimeFormat(QObject *parent = nullptr);
    ~HLTimeFormat() override;

    // Contract of the virtuals below: called in the GUI thread, no lock held; they must not replace or
    // reset the resolver.
    virtual QString timeText(HLRelTime time) const = 0;
    // The type id of its kind (HLPluginFamily<HLTimeFormatPlugin>); empty by default.
    virtual QString typeId() const;
    // Drops the resolver and emits timeResolverUpdated; an override calls the base.
    virtual void resetTimeResolver();

    // Kind 4: the time; none: the invalid time; others: the value read as seconds.
    QString text(const HLChannelDataValue &value) const override;

    // Stores resolver (not owned) and emits timeResolverUpdated when it differs.
    void setTimeResolver(HLTimeResolver *resolver);
    HLTimeResolver *timeResolver() const { return m_resolver; }

signals:
    void timeResolverUpdated();
    void modeChanged();

private:
    HLTimeResolver *m_resolver = nullptr;
};

// The run-time format of a time-format kind (HLPluginFamily<HLTimeFormatPlugin>), attached by type id from
// the registration of the folder that defines it. Called in the GUI thread; the caller owns the result.
struct HLTimeFormatRunTimeHook
{
    using Factory = std::function<HLTimeFormat *(const HLConfigTimeFormatParams *params)>;
};

// Something that shows times with a holder's format (a plain pointer it must drop when handed another).
class HLTimeFormatDepElement
{
public:
    virtual ~HLTimeFormatDepElement();
    // Called by the holder in the GUI thread; format may be null (no run-time format for the kind). The
    // previous format still exists during the call and is deleted right after.
    virtual void setTimeFormat(HLTimeFormat *format) = 0;
};

// Owns the current run-time format of one time-format configuration and hands it to its elements.
class HLTimeFormatHolder
{
public:
    HLTimeFormatHolder();
    ~HLTimeFormatHolder();
    HLTimeFormatHolder(const HLTimeFormatHolder &) = delete;
    HLTimeFormatHolder &operator=(const HLTimeFormatHolder &) = delete;

    HLTimeFormat *format() const { return m_format.get(); }
    // Appends element once; hands it the current format at once when there is one.
    void addElement(HLTimeFormatDepElement *element);
    // A new format from config's kind; the elements get it, then the previous one is deleted. The new
    // format keeps the resolver of the previous one.
    void setConfig(const HLConfigTimeFormat &config);
    // Forwarded to the current format (nothing without one).
    void setTimeResolver(HLTimeResolver *resolver);
    void resetTimeResolver();

private:
    std::unique_ptr<HLTimeFormat> m_format;
    QList<HLTimeFormatDepElement *> m_elements;
};

#endif // HLTIMEFORMAT_H
