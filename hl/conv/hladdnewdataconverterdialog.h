#ifndef HLADDNEWDATACONVERTERDIALOG_H
#define HLADDNEWDATACONVERTERDIALOG_H

#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/widgets/hlkindchoicedialog.h"

#include <QMetaType>

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;

Q_DECLARE_METATYPE(const HLDataConverterPlugin *)

// "Data Conversion Function Addition": the converter kinds that may stand where a chain's values are input, in
// registry order; 800 x 400 until a size is kept.
class HLAddNewDataConverterDialog : public HLPluginChoiceDialog<HLDataConverterPlugin>
{
    Q_OBJECT
public:
    HLAddNewDataConverterDialog(QWidget *parent, const HLConfigChannelDataDescr *input,
                                const HLConfigDataConverterContext *context);

    void retranslateUi() override;
};

#endif // HLADDNEWDATACONVERTERDIALOG_H
