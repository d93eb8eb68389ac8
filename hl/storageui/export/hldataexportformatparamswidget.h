#ifndef HLDATAEXPORTFORMATPARAMSWIDGET_H
#define HLDATAEXPORTFORMATPARAMSWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportmera.h"

#include <QMetaType>

#include <functional>

class HLConfigDataExportFormat;

Q_DECLARE_METATYPE(const HLConfigTextFieldsDelimiter *)
Q_DECLARE_METATYPE(const HLDataExportFormatMeraValueFormat *)

// Base of the editors of one export format's own options. An editor writes its format configuration directly (the
// export settings keep no undo history), and only while modifyAllowed(). GUI thread only.
class HLDataExportFormatParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // Binds format (not owned; the editor must go before it). The derived editor fills its controls once built.
    HLDataExportFormatParamsWidget(QWidget *parent, HLConfigDataExportFormat *format, bool editEnabled);
    ~HLDataExportFormatParamsWidget() override;

    HLConfigDataExportFormat *formatConfig() const { return m_format; }

    // The editor the format's kind attaches (HLDataExportFormatParamsWidgetHook), or null when it has none.
    static HLDataExportFormatParamsWidget *create(HLConfigDataExportFormat *format, bool editEnabled,
                                                  QWidget *parent);
    // Attaches the editors of the built-in formats; called from hlStorageUiRegister().
    static void registerEditors();

private:
    HLConfigDataExportFormat *m_format;
};

// The editor of an export format kind's options, attached to the kind's type id.
struct HLDataExportFormatParamsWidgetHook
{
    // Called in the GUI thread; format is a configuration of the kind the factory is attached to.
    using Factory = std::function<HLDataExportFormatParamsWidget *(HLConfigDataExportFormat *format, bool editEnabled,
                                                                   QWidget *parent)>;
};

#endif // HLDATAEXPORTFORMATPARAMSWIDGET_H
