#ifndef HLTEXTENCODINGPARAMSCONFIGWIDGET_H
#define HLTEXTENCODINGPARAMSCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/export/hlconfigdataexport.h"

#include <QMetaType>

class HLComboBox;
class QCheckBox;

Q_DECLARE_METATYPE(const HLConfigTextEncoding *)

// The text encoding of a text export format and whether a byte order mark starts the file; the mark can only be
// asked for with an encoding that has one (its asked-for state stays stored meanwhile). Writes the settings
// directly. GUI thread only.
class HLTextEncodingParamsConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLTextEncodingParamsConfigWidget(QWidget *parent = nullptr);
    ~HLTextEncodingParamsConfigWidget() override;

    // Binds params (not owned) and refreshes; without edit both controls are disabled.
    void setConfig(HLConfigTextEncodingParams *params, bool editEnabled);
    HLConfigTextEncodingParams *encodingParams() const;

    HLComboBox *encodingBox() const { return m_encoding; }
    QCheckBox *useBomBox() const { return m_useBOM; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setEncoding();
    void setUseBOM();
    void updateBOMAviability();

private:
    const HLConfigTextEncoding *currentEncoding() const;

    HLComboBox *m_encoding;
    QCheckBox *m_useBOM;
    // Set while a control writes the settings: their modified signal must not refill the controls meanwhile.
    bool m_applying = false;
};

#endif // HLTEXTENCODINGPARAMSCONFIGWIDGET_H
