#ifndef AXWTESTCONVSUBOP_H
#define AXWTESTCONVSUBOP_H

// A converter page's edit for tests of the chain editor's owners.

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "tests/common/axwtestembeddededit.h"

#include <QString>

// A page edit that renames its converter; quick renames merge, as typing a name would.
struct TstRenameOp final : HLDataConverterConfigSubOp
{
    TstRenameOp(const HLConfigChannelDataConverter &conv, const QString &name)
    {
        key = "tst_rename";
        describe = [](const QString &parent, const std::any &) { return QString("Rename %1").arg(parent); };
        apply = [name](HLConfigChannelDataConverter &c, AcqError &) { c.setCustomName(name); };
        mergeable = true;
        changes = conv.customName() != name;
    }
};

// The owner of a converter page in tests.
using AxwTestConvPage = AxwTestExecutorPage<HLConfigChannelDataConverter, HLDataConverterParamsWidget>;

#endif // AXWTESTCONVSUBOP_H
