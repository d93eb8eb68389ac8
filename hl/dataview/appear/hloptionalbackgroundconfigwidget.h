#ifndef HLOPTIONALBACKGROUNDCONFIGWIDGET_H
#define HLOPTIONALBACKGROUNDCONFIGWIDGET_H

#include "hl/dataview/appear/hlbackgroundconfigwidget.h"

#include <memory>

class HLOptionalBackgroundConfigOpBg;
class HLOptionalBackgroundConfigSubOp;
class HLOptionalBackgroundConfigWidget;
class QCheckBox;

using HLOptionalBackgroundConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLOptionalBackgroundConfigSubOp, HLOptionalBackgroundConfigWidget>;

class HLOptionalBackgroundConfigSubOp
    : public HLConfigModificationSubOp<HLConfigOptionalBackground, HLOptionalBackgroundConfigWidgetOpFinishUpdater,
                                       HLOptionalBackgroundConfigSubOp>
{};

using HLOptionalBackgroundConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLOptionalBackgroundConfigSubOp, HLConfigOptionalBackground>;
using HLOptionalBackgroundConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLOptionalBackgroundConfigSubOp, HLConfigOptionalBackground>;

using HLOptionalBackgroundConfigWidgetOpFinishUpdaterOpBg = HLConfigModificationSubOpProxyWidgetUpdater<
    HLOptionalBackgroundConfigWidgetOpFinishUpdater, HLOptionalBackgroundConfigWidget, HLBackgroundConfigWidget,
    HLBackgroundConfigSubOp, HLOptionalBackgroundConfigSubOp, HLOptionalBackgroundConfigOpBg>;

// A colour change of the embedded background editor, seen from the optional background: key prefix "optbg_bg_",
// the owner's name passed on unchanged.
class HLOptionalBackgroundConfigOpBg final
    : public HLConfigModificationSubOpProxy<
          HLConfigOptionalBackground, HLConfigBackground, HLOptionalBackgroundConfigWidgetOpFinishUpdaterOpBg,
          HLOptionalBackgroundConfigWidgetOpFinishUpdater, HLOptionalBackgroundConfigWidget, HLBackgroundConfigWidget,
          HLBackgroundConfigSubOp, HLOptionalBackgroundConfigSubOp, HLOptionalBackgroundConfigOpBg>
{
public:
    // Takes ownership of child.
    explicit HLOptionalBackgroundConfigOpBg(HLBackgroundConfigSubOp *child);

    QString keyPrefix() const override { return QStringLiteral("optbg_bg_"); }
    QString childName(const QString &parentName) const override { return parentName; }
    HLConfigBackground &childConfig(HLConfigOptionalBackground &config) const override { return config; }
    // Gives the colour editor the keyboard focus.
    HLBackgroundConfigWidget *childWidget(HLOptionalBackgroundConfigWidget &widget) const override;
};

// The executor of the embedded colour editor: wraps its changes for the optional background editor's owner.
class HLOptionalBackgroundConfigOpExecBg final : public HLBackgroundConfigSubOpExecutor
{
public:
    explicit HLOptionalBackgroundConfigOpExecBg(HLOptionalBackgroundConfigWidget *owner)
        : m_owner(owner)
    {}

    // Binds the colour editor to the owner's background with editEnabled and installs this executor.
    void attach(bool editEnabled);
    // Leaves the colour editor without a configuration.
    void detach();
    bool exec(HLConfigBackground &config, HLBackgroundConfigSubOp *subOp) override;

private:
    HLOptionalBackgroundConfigWidget *m_owner;
};

// A custom background: its colour and a check box that switches it on. The colour stays editable while the
// custom background is off. Changes go to the owner's executor as sub-operations ("bg_enabled", and the colour's
// wrapped as "optbg_bg_background_color"); quick changes of one setting merge into one. Read-only while editing
// is disabled. GUI thread only.
class HLOptionalBackgroundConfigWidget
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLOptionalBackgroundConfigSubOp, HLConfigOptionalBackground>
{
    Q_OBJECT
public:
    explicit HLOptionalBackgroundConfigWidget(QWidget *parent = nullptr);
    ~HLOptionalBackgroundConfigWidget() override;

    // Binds the editor and its colour editor; config is not owned and may be null.
    void init(HLConfigOptionalBackground *config, bool editEnabled);
    HLConfigOptionalBackground *backgroundConfig() const { return static_cast<HLConfigOptionalBackground *>(config()); }
    HLOptionalBackgroundConfigOpExecBg *bgExecutor() const { return m_execBg.get(); }
    HLBackgroundConfigWidget *backgroundEditor() const { return m_bg; }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Builds the switch from the check box's state; nothing unless modifyAllowed().
    void setBgEnabled();

protected:
    HLConfigOptionalBackground *subOpConfig() const override { return backgroundConfig(); }

private:
    HLBackgroundConfigWidget *m_bg;
    QCheckBox *m_en;
    std::unique_ptr<HLOptionalBackgroundConfigOpExecBg> m_execBg;
};

#endif // HLOPTIONALBACKGROUNDCONFIGWIDGET_H
