#ifndef HLCHANNELVALUEDISPLAYFORMATCONFIGWIDGET_H
#define HLCHANNELVALUEDISPLAYFORMATCONFIGWIDGET_H

#include "hl/widgets/values/hldatadisplayformatrealmeasconfigwidget.h"

class QTabWidget;

// The channel format editor's edits, handed to its host.
using HLChannelValueDisplayFormatConfigSubOp = HLEmbeddedEdit<HLConfigChannelValueDisplayFormat>;
using HLChannelValueDisplayFormatConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigChannelValueDisplayFormat>;
using HLChannelValueDisplayFormatConfigWidgetOpFinishUpdater = HLChannelValueDisplayFormatConfigSubOp::Show;

// The real-value format editor's host: its edits seen from the channel format editor, key prefix "chfmt_analog_",
// named "<parent> real value display format"; after undo and redo the "Real value" tab comes forward.
using HLChannelValueDisplayFormatConfigOpAnalog =
    HLEmbeddedSubHost<HLConfigChannelValueDisplayFormat, HLConfigDataDisplayFormatRealMeas>;
using HLChannelValueDisplayFormatConfigOpExecAnalog = HLChannelValueDisplayFormatConfigOpAnalog;

// Edits the display format of a channel's values; the real-value format sits in the "Real value" tab.
class HLChannelValueDisplayFormatConfigWidget : public HLBaseConfigWidget,
                                                public HLEmbeddedEditor<HLConfigChannelValueDisplayFormat>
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
    HLConfigChannelValueDisplayFormat *editedValue() const override { return formatConfig(); }

private:
    QTabWidget *m_tabs;
    QWidget *m_tabAnalog;
    HLDataDisplayFormatRealMeasConfigWidget *m_analog;
    HLChannelValueDisplayFormatConfigOpExecAnalog m_execAnalog;
};

#endif // HLCHANNELVALUEDISPLAYFORMATCONFIGWIDGET_H
