#ifndef HLDATAEXPORTFORMATCONFIGWIDGET_H
#define HLDATAEXPORTFORMATCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/export/hldataexportformat.h"

#include <QMetaType>
#include <QPointer>

class HLComboBox;
class HLConfigDataExport;
class HLDataExportFormatParamsWidget;
class QGroupBox;
class QLabel;
class QVBoxLayout;

Q_DECLARE_METATYPE(const HLDataExportFormatPlugin *)

// The file format of an export and, below it, the chosen format's own editor (replaced whenever the settings get
// another format configuration). Writes the export settings directly. GUI thread only.
class HLDataExportFormatConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataExportFormatConfigWidget(QWidget *parent = nullptr);
    ~HLDataExportFormatConfigWidget() override;

    // Binds settings (not owned) and refreshes; without edit the format cannot be changed.
    void setConfig(HLConfigDataExport *settings, bool editEnabled);
    HLConfigDataExport *exportConfig() const;

    HLComboBox *formatBox() const { return m_format; }
    // The current format's editor, or null when it has none.
    HLDataExportFormatParamsWidget *paramsWidget() const { return m_params; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void setFormat();
    void rebuildParamsWidget();

private:
    QGroupBox *m_group;
    QLabel *m_label;
    HLComboBox *m_format;
    QVBoxLayout *m_paramsLayout;
    HLDataExportFormatParamsWidget *m_params = nullptr;
    // What m_params edits; null once that configuration is gone.
    QPointer<HLConfigDataExportFormat> m_paramsFormat;
    bool m_paramsEditEnabled = false;
};

#endif // HLDATAEXPORTFORMATCONFIGWIDGET_H
