#ifndef HLGRAPHCURSORTRACECONFIGWIDGET_H
#define HLGRAPHCURSORTRACECONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/model/hltimegraphconfig.h"

#include <QWidget>

class HLGraphTraceGroupConfigWidget;
class QCheckBox;
class QLabel;

// After undo and redo of a tracer edit: the time graph's editor on "General".
class HLTimeGraphTraceOpBgFinishTracker : public HLDataviewOpElementCfgBgFinishTracker
{
public:
    using HLDataviewOpElementCfgBgFinishTracker::HLDataviewOpElementCfgBgFinishTracker;
    HLTimeGraphTraceOpBgFinishTracker(const HLTimeGraphTraceOpBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) override;
};

// Base of the edits of a time graph's cursor tracer. None merges.
class HLGraphCursorTraceConfigOp : public HLDataviewElementConfigOp
{
public:
    explicit HLGraphCursorTraceConfigOp(const HLTimeGraphConfig *config);

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    virtual void execTracer(HLTimeGraphConfig *config, HLGraphTracerConfig *tracer, AcqError &err) = 0;
    virtual void undoTracer(HLTimeGraphConfig *config, HLGraphTracerConfig *tracer, AcqError &err) = 0;
};

// "%1 visual element '%2' cursor values trace mode".
class HLTimeGraphTraceSetEnableOp final : public HLGraphCursorTraceConfigOp
{
public:
    HLTimeGraphTraceSetEnableOp(const HLTimeGraphConfig *config, bool enabled);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execTracer(HLTimeGraphConfig *, HLGraphTracerConfig *tracer, AcqError &) override;
    void undoTracer(HLTimeGraphConfig *, HLGraphTracerConfig *tracer, AcqError &) override;

private:
    bool m_old;
    bool m_new;
};

// The trace group of the graph (null: none), by reference; a group that is gone fails with "Specified object not
// found in configuration: Cursor values trace group, id = <id>" and the tracer stays. Undo of a graph that had no
// group (or a reference to a missing one) puts the reference back as it was.
class HLTimeGraphTraceSetGroupOp final : public HLGraphCursorTraceConfigOp
{
public:
    HLTimeGraphTraceSetGroupOp(const HLTimeGraphConfig *config, const HLTimeGraphTraceGroupConfig *group);

    QString description() const override;
    bool hasEffect() const override { return !(m_oldRef == m_newRef); }

protected:
    void execTracer(HLTimeGraphConfig *config, HLGraphTracerConfig *tracer, AcqError &err) override;
    void undoTracer(HLTimeGraphConfig *config, HLGraphTracerConfig *tracer, AcqError &err) override;

private:
    HLDataviewSharedObjectRef m_oldRef;
    HLDataviewSharedObjectRef m_newRef;
    QString m_oldGroupName;
    QString m_newGroupName;
};

// "Cursor values trace mode": enabled, and the group. GUI thread only.
class HLGraphCursorTraceConfigWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit HLGraphCursorTraceConfigWidget(QWidget *parent = nullptr);

    // Called once.
    void setConfig(HLTimeGraphConfig *config, bool editEnabled);
    QCheckBox *enabledBox() const { return m_enabled; }
    HLGraphTraceGroupConfigWidget *groupEditor() const { return m_group; }

public slots:
    void updateFromConfig();
    void setEnabledMode();
    void setGroup();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    HLTimeGraphConfig *m_config = nullptr;
    bool m_updating = false;
    QLabel *m_enabledLabel;
    QLabel *m_groupLabel;
    QCheckBox *m_enabled;
    HLGraphTraceGroupConfigWidget *m_group;
};

#endif // HLGRAPHCURSORTRACECONFIGWIDGET_H
