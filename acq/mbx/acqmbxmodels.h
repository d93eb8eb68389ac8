#ifndef ACQMBXMODELS_H
#define ACQMBXMODELS_H

#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/mbx320/acqmbx320.h"
#include "acq/mbx/mbx320/acqmbx320config.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "acq/mbx/mbx330/acqmbx330.h"
#include "acq/mbx/mbx330/acqmbx330config.h"
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"
#include "acq/mbx/mbx340/acqmbx340.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "acq/mbx/mbx350/acqmbx350.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"
#include "acq/mbx/mbx360/acqmbx360.h"
#include "acq/mbx/mbx360/acqmbx360config.h"
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "acq/mbx/mbx370/acqmbx370.h"
#include "acq/mbx/mbx370/acqmbx370config.h"
#include "acq/mbx/mbx370/acqmbx370typeinfo.h"
#include "acq/mbx/mbx380/acqmbx380.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "acq/mbx/mbx380/acqmbx380typeinfo.h"
#include "acq/mbx/mbx390/acqmbx390.h"
#include "acq/mbx/mbx390/acqmbx390config.h"
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"
#include "acq/mbx/mbx395/acqmbx395.h"
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"
#include "acq/mbx/mbx410/acqmbx410.h"
#include "acq/mbx/mbx410/acqmbx410config.h"
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "acq/mbx/mbx420/acqmbx420.h"
#include "acq/mbx/mbx420/acqmbx420config.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"
#include "acq/mbx/mbx510/acqmbx510.h"
#include "acq/mbx/mbx510/acqmbx510config.h"
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"
#include "acq/mbx/mbx520/acqmbx520.h"
#include "acq/mbx/mbx520/acqmbx520config.h"
#include "acq/mbx/mbx520/acqmbx520typeinfo.h"
#include "acq/mbx/mbx530/acqmbx530.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "platform/hwsim/mbx/mbxapi.h"

namespace Acq {

// One crate module model: the module id the crate reports for it and its classes. Device is an MBXModule made
// as Device(crate, slot); TypeInfo has defaultTypeInfo(); Config and Info have default constructors.
template <quint16 Id, class DeviceT, class TypeInfoT, class ConfigT, class InfoT> struct MBXModel
{
    static constexpr quint16 moduleId = Id;
    using Device = DeviceT;
    using TypeInfo = TypeInfoT;
    using Config = ConfigT;
    using Info = InfoT;
};

// A list of models walked at compile time: forEach calls f(Model()) for each, in list order.
template <class... Models> struct MBXModelList
{
    static constexpr int count = int(sizeof...(Models));

    template <class F> static void forEach(F &&f) { (f(Models()), ...); }

    static constexpr bool idsUnique()
    {
        const quint16 ids[] = {Models::moduleId...};
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (ids[i] == ids[j])
                    return false;
            }
        }
        return true;
    }
};

// Every crate module model, in the fixed order users see them (the device kinds of hl/config follow it).
// Both the crate's module factory and the device kinds walk this list: a new model is one line here.
using MBXModels = MBXModelList<
    MBXModel<MBX_MODULE_MBX310, MBX310, MBX310TypeInfo, MBX310Config, MBX310Info>,
    MBXModel<MBX_MODULE_MBX320, MBX320, MBX320TypeInfo, MBX320Config, MBX320Info>,
    MBXModel<MBX_MODULE_MBX330, MBX330, MBX330TypeInfo, MBX330Config, MBX330Info>,
    MBXModel<MBX_MODULE_MBX340, MBX340, MBX340TypeInfo, MBX340Config, MBX340Info>,
    MBXModel<MBX_MODULE_MBX350, MBX350, MBX350TypeInfo, MBX350Config, MBX350Info>,
    MBXModel<MBX_MODULE_MBX360, MBX360, MBX360TypeInfo, MBX360Config, MBX360Info>,
    MBXModel<MBX_MODULE_MBX410, MBX410, MBX410TypeInfo, MBX410Config, MBX410Info>,
    MBXModel<MBX_MODULE_MBX420, MBX420, MBX420TypeInfo, MBX420Config, MBX420Info>,
    MBXModel<MBX_MODULE_MBX510, MBX510, MBX510TypeInfo, MBX510Config, MBX510Info>,
    MBXModel<MBX_MODULE_MBX520, MBX520, MBX520TypeInfo, MBX520Config, MBX520Info>,
    MBXModel<MBX_MODULE_MBX530, MBX530, MBX530TypeInfo, MBX530Config, MBX530Info>,
    MBXModel<MBX_MODULE_MBX610, MBX610, MBX610TypeInfo, MBX610Config, MBX610Info>,
    MBXModel<MBX_MODULE_MBX370, MBX370, MBX370TypeInfo, MBX370Config, MBX370Info>,
    MBXModel<MBX_MODULE_MBX380, MBX380, MBX380TypeInfo, MBX380Config, MBX380Info>,
    MBXModel<MBX_MODULE_MBX390, MBX390, MBX390TypeInfo, MBX390Config, MBX390Info>,
    MBXModel<MBX_MODULE_MBX395, MBX395, MBX395TypeInfo, MBX395Config, MBX395Info>>;

static_assert(MBXModels::idsUnique(), "two crate module models share a module id");

} // namespace Acq

#endif // ACQMBXMODELS_H
