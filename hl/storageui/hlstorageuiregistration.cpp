/*
 * Passes the registration on to the editors' common base class.
 */
#include "hl/storageui/hlstorageuiregistration.h"

#include "hl/storageui/export/hldataexportformatparamswidget.h"

void hlStorageUiRegister()
{
    HLDataExportFormatParamsWidget::registerEditors();
}
