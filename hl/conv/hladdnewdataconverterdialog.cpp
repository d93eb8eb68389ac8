/*
 * Narrows the registered converter kinds to those that suit the chain's input and context, and
 * hands them to the base dialog to offer; the texts are set first.
 */
#include "hl/conv/hladdnewdataconverterdialog.h"

HLAddNewDataConverterDialog::HLAddNewDataConverterDialog(QWidget *parent, const HLConfigChannelDataDescr *input,
                                                         const HLConfigDataConverterContext *context)
    : HLPluginChoiceDialog(parent)
{
    retranslateUi();
    offer(HLDataConverterPlugin::applicablePlugins(HLDataConverterPlugin::plugins(), input, context), QSize(800, 400));
}

void HLAddNewDataConverterDialog::retranslateUi()
{
    setTexts(tr("Data Conversion Function Addition"), tr("Conversion function types"), tr("Description"));
}
