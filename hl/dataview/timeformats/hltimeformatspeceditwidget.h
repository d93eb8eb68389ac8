#ifndef HLTIMEFORMATSPECEDITWIDGET_H
#define HLTIMEFORMATSPECEDITWIDGET_H

#include "hl/core/hlreltime.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/widgets/hlbasewidget.h"

#include <QMetaObject>
#include <QPointer>

// Base of a time format's own editor of one time (a date and time, a count of intervals, a relative time): made by
// hlTimeFormatEditWidget(format). It follows the format's time resolver and refreshes when a new interval starts.
class HLTimeFormatSpecEditWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    // format is not owned and must outlive the editor or be deleted with it.
    HLTimeFormatSpecEditWidget(QWidget *parent, const HLTimeFormat *format);
    ~HLTimeFormatSpecEditWidget() override;

    // Called in the GUI thread by the owning time editor.
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setMaxTime(HLRelTime time) = 0;
    // The largest time the editor takes before any setMaxTime; invalid where it has no limit of its own.
    virtual HLRelTime initialMaxTime() const { return HLRelTime::invalid(); }

    const HLTimeFormat *timeFormat() const { return m_format; }
    HLTimeResolver *timeResolver() const { return m_resolver; }
    HLRelTime relTime() const { return m_time; }
    bool resolveAfterMode() const { return m_resolveAfter; }
    bool isUpdating() const { return m_updating; }

signals:
    void relTimeChanged(HLRelTime time);

public slots:
    void setResolveAfterMode(bool en);
    // Nothing for the time already held; otherwise shows it and emits relTimeChanged.
    void setRelTime(HLRelTime time);
    // Shows the held time again (updateUi), unless a refresh already runs.
    void uiUpdate();
    void onFormatTimeResolverChange();

protected:
    // Shows relTime() in the controls; runs with isUpdating() set, so control signals it raises are no edits.
    virtual void updateUi() = 0;
    // Called after the format's resolver changed to resolver (may be null); nothing by default.
    virtual void onTimeResolverChanged(HLTimeResolver *resolver);

private:
    void connectResolver();

    QPointer<const HLTimeFormat> m_format;
    QPointer<HLTimeResolver> m_resolver;
    QMetaObject::Connection m_formatConnection;
    QMetaObject::Connection m_resolverConnection;
    HLRelTime m_time = HLRelTime::invalid();
    bool m_resolveAfter = false;
    bool m_updating = false;
};

#endif // HLTIMEFORMATSPECEDITWIDGET_H
