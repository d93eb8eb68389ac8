#ifndef HLCHANNELVALUEDISPLAYFORMATCONFIGWIDGET_H
#define HLCHANNELVALUEDISPLAYFORMATCONFIGWIDGET_H

#include "hl/widgets/values/hldatadisplayformatrealmeasconfigwidget.h"

class HLChannelValueDisplayFormatConfigWidget;
class HLChannelValueDisplayFormatConfigSubOp;
class HLChannelValueDisplayFormatConfigOpAnalog;
class QTabWidget;

using HLChannelValueDisplayFormatConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLChannelValueDisplayFormatConfigSubOp,
                                        HLChannelValueDisplayFormatConfigWidget>;

class HLChannelValueDisplayFormatConfigSubOp
    : public HLConfigModificationSubOp<HLConfigChannelValueDisplayFormat,
                                       HLChannelValueDisplayFormatConfigWidgetOpFinishUpdater,
                                       HLChannelValueDisplayFormatConfigSubOp>
{};

using HLChannelValueDisplayFormatConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLChannelValueDisplayFormatConfigSubOp, HLConfigChannelValueDisplayFormat>;
using HLChannelValueDisplayFormatConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLChannelValueDisplayFormatConfigSubOp, HLConfigChannelValueDisplayFormat>;

using HLChannelValueDisplayFormatConfigWidgetOpFinishUpdaterAnalog = HLConfigModificationSubOpProxyWidgetUpdater<
    HLChannelValueDisplayFormatConfigWidgetOpFinishUpdater, HLChannelValueDisplayFormatConfigWidget,
    HLDataDisplayFormatRealMeasConfigWidget, HLDataDisplayFormatRealMeasConfigSubOp,
    HLChannelValueDisplayFormatConfigSubOp, HLChannelValueDisplayFormatConfigOpAnalog>;

// A change of the real-value format, seen from the channel format editor.
class HLChannelValueDisplayFormatConfigOpAnalog final
    : public HLConfigModificationSubOpProxy<
          HLConfigChannelValueDisplayFormat, HLConfigDataDisplayFormatRealMeas,
          HLChannelValueDisplayFormatConfigWidgetOpFinishUpdaterAnalog,
          HLChannelValueDisplayFormatConfigWidgetOpFinishUpdater, HLChannelValueDisplayFormatConfigWidget,
          HLDataDisplayFormatRealMeasConfigWidget, HLDataDisplayFormatRealMeasConfigSubOp,
          HLChannelValueDisplayFormatConfigSubOp, HLChannelValueDisplayFormatConfigOpAnalog>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelValueDisplayFormatConfigWidget)
public:
    using HLConfigModificationSubOpProxy::HLConfigModificationSubOpProxy;

    QString keyPrefix() const override { return QStringLiteral("chfmt_analog_"); }
    QString childName(const QString &parentName) const override;
    HLConfigDataDisplayFormatRealMeas &childConfig(HLConfigChannelValueDisplayFormat &config) const override
    {
        return *config.analogFormat();
    }
    // Brings the "Real value" tab forward.
    HLDataDisplayFormatRealMeasConfigWidget *
    childWidget(HLChannelValueDisplayFormatConfigWidget &widget) const override;
};

// Wraps the real-value editor's sub-operations for the channel format editor.
class HLChannelValueDisplayFormatConfigOpExecAnalog final : public HLDataDisplayFormatRealMeasConfigSubOpExecutor
{
public:
    explicit HLChannelValueDisplayFormatConfigOpExecAnalog(HLChannelValueDisplayFormatConfigWidget *owner)
        : m_owner(owner)
    {}
    bool exec(HLConfigDataDisplayFormatRealMeas &config, HLDataDisplayFormatRealMeasConfigSubOp *subOp) override;

private:
    HLChannelValueDisplayFormatConfigWidget *m_owner;
};

// Edits the display format of a channel's values; the real-value format sits in the "Real value" tab.
class HLChannelValueDisplayFormatConfigWidget
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLChannelValueDisplayFormatConfigSubOp, HLConfigChannelValueDisplayFormat>
{
    Q_OBJECT
public:
    explicit HLChannelValueDisplayFormatConfigWidget(QWidget *parent = nullptr);

    // A null format resets the editor.
    void setConfig(HLConfigChannelValueDisplayFormat *format, bool editEnabled);
    void resetConfig();
    HLConfigChannelValueDisplayFormat *formatConfig() const
    {
        return static_cast<HLConfigChannelValueDisplayFormat *>(config());
    }
    QTabWidget *tabs() const { return m_tabs; }
    HLDataDisplayFormatRealMeasConfigWidget *analogEditor() const { return m_analog; }
    // Switches to the "Real value" tab and answers its editor.
    HLDataDisplayFormatRealMeasConfigWidget *showAnalogEditor();

    void retranslateUi() override;

protected:
    HLConfigChannelValueDisplayFormat *subOpConfig() const override { return formatConfig(); }

private:
    QTabWidget *m_tabs;
    QWidget *m_tabAnalog;
    HLDataDisplayFormatRealMeasConfigWidget *m_analog;
    HLChannelValueDisplayFormatConfigOpExecAnalog m_execAnalog;
};

#endif // HLCHANNELVALUEDISPLAYFORMATCONFIGWIDGET_H
