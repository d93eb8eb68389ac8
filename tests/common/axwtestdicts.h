#ifndef AXWTESTDICTS_H
#define AXWTESTDICTS_H

// Transducer types and transducers added to a script's dictionaries, for the tests of their converters.

#include "acq/core/acqerror.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/hlconfig.h"

namespace AxwTest {

inline HLConfigDictionariesCtl *dicts(HLConfig &cfg)
{
    return HLConfigDictionariesCtl::fromRoot(&cfg);
}

// A new type in cfg's dictionary; null when the dictionary refused it.
inline HLConfigTransducerType *addTransducerType(HLConfig &cfg, const QString &name = QString())
{
    auto *type = new HLConfigTransducerType(dicts(cfg)->transducerTypes(), name);
    AcqError err;
    dicts(cfg)->transducerTypes()->insertObject(type, err);
    return err.isSuccess() ? type : nullptr;
}

// A new transducer of type in the same dictionaries; its standard chain names the type.
inline HLConfigTransducer *addTransducer(HLConfigTransducerType *type)
{
    auto *transducer = new HLConfigTransducer(type);
    AcqError err;
    type->types()->dictionaries()->transducers()->insertObject(transducer, err);
    return err.isSuccess() ? transducer : nullptr;
}

} // namespace AxwTest

#endif // AXWTESTDICTS_H
