/*
 * Runs processing scripts from JSON to data: each test builds a small channel graph, loads a
 * configuration into it, lets an execution scheme build the configured selectors and modules, and
 * pushes hand-made blocks through device sources. A test consumer collects what leaves the chosen
 * outputs, keyed by routing index, and the result is compared with values worked out from the
 * input. The order matters: channels are added before the script that names them by key is loaded,
 * the scheme gets its source objects, output list and consumer before create(), and data follows
 * after that. Four of the five tests also save the loaded configuration and compare it with the
 * script.
 */
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/exec/engine/hlexecschemeobject.h"
#include "hl/exec/engine/hlframeselector.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// The processing part of a script over device channel "d. A" (1 kHz): a selector taking 20 ms once per 50 ms,
// an average and a value change of its frames.
const char *script = R"({
"ConfigFrameSelectorsCtl": {"FrameSelectors": [{"CustomName": "Frame 1",
    "InstanceRef": {"InstanceID": "1", "ObjType": "FrameTimePeriodic", "Scope": "global_cfg"},
    "Input": {"Ref": {"ChannelPtr": {"ChKey": "ch_dev_d_chinst_A"}, "TypeKey": "ManualSingle"}},
    "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A",
        "CustomName": ""}, "Key": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"}]},
    "Params": {
        "Duration": {"Mode": "Time", "Points": {"Count": 1000}, "Time": {"Unit": {"UnitID": "time_ms"},
            "Value": {"FractCnt": "2000000000", "FractInSec": "100000000000"}}},
        "Period": {"Mode": "Points", "Points": {"Count": 50}, "Time": {"Unit": {"UnitID": "time_ms"},
            "Value": {"FractCnt": "100000000000", "FractInSec": "100000000000"}}}},
    "TypeKey": "TimePeriodic"}]},
"ConfigProcChModulesCtl": {"Modules": [
    {"CalcParams": [{"Enabled": true, "InstanceId": "avg", "TypeId": "avg"}], "CustomName": "Average",
     "InstInput": {"Ref": {"ChannelPtr": {"ChKey": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"},
        "TypeKey": "ManualSingle"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "ProcmAvg", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_proc_ProcmAvg1_chinst_param_avg_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A",
        "CustomName": "Mean A"}, "Key": "ch_proc_ProcmAvg1_chinst_param_avg_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "Avg"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "change", "TypeId": "change"}], "CustomName": "Value change",
     "InstInput": {"Ref": {"ChannelPtr": {"ChKey": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"},
        "TypeKey": "ManualSingle"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "Procmproc_value_change", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_proc_Procmproc_value_change1_chinst_param_change_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A",
        "CustomName": ""}, "Key": "ch_proc_Procmproc_value_change1_chinst_param_change_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "proc_value_change"}]}
})";

// The per-sample modules over device channels "d. A" (analog, 1 kHz) and "d. D" (discrete): A through y = 2x + 1,
// that through a comparator (5 / 2) into rise and fall events; D inverted; A integrated; A's running average and
// maximum (the minimum stored but switched off).
const char *perSampleScript = R"({"Modules": [
    {"CalcParams": [{"Enabled": true, "InstanceId": "transf", "TypeId": "transf"}],
     "CustomName": "Linear Transformation",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_A"}], "DupChannelsEn": false,
        "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "ProcmLinTransf", "Scope": "global_cfg"},
     "LinearTransform": {"Coefs": {"B": 1, "BToIn": false, "K": 2, "KDiv": false}, "Mode": "coefs"},
     "ManualOut": {"Unit": {"UnitID": "voltage_mV"}},
     "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A",
        "CustomName": "Scaled A"}, "Key": "ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "LinTransf"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "discrete", "TypeId": "discrete"}],
     "Channels": {"ChannelsMappedCfg": [{"ChRef": {"Channel": {
        "ChKey": "ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"}, "InstanceNum": 0},
        "Config": {"CustomName": "", "InitValue": false, "Threshold": {"Lower": 2, "Upper": 5}}}]},
     "CustomName": "Analog to discrete",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"}],
        "DupChannelsEn": false, "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "Procmproc_ana_to_dig", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {
        "ConfigKey": "ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A",
        "CustomName": ""},
        "Key": "ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "proc_ana_to_dig"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "Rise", "TypeId": "Rise"},
        {"Enabled": true, "InstanceId": "Fall", "TypeId": "Fall"}],
     "CustomName": "Discrete Data Event",
     "InstInput": {"Ref": {"Channels": [{
        "ChKey": "ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"}],
        "DupChannelsEn": false, "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "Procmproc_discr_evt", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {
        "ConfigKey": "ch_proc_Procmproc_discr_evt1_chinst_param_Rise_in_ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A",
        "CustomName": ""},
        "Key": "ch_proc_Procmproc_discr_evt1_chinst_param_Rise_in_ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"},
        {"Config": {
        "ConfigKey": "ch_proc_Procmproc_discr_evt1_chinst_param_Fall_in_ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A",
        "CustomName": ""},
        "Key": "ch_proc_Procmproc_discr_evt1_chinst_param_Fall_in_ch_proc_Procmproc_ana_to_dig1_chinst_param_discrete_in_ch_proc_ProcmLinTransf1_chinst_param_transf_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "proc_discr_evt"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "LogicalNot", "TypeId": "LogicalNot"}],
     "CustomName": "Logical NOT",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_D"}], "DupChannelsEn": false,
        "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "Procmproc_logic_not", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {
        "ConfigKey": "ch_proc_Procmproc_logic_not1_chinst_param_LogicalNot_in_ch_dev_d_chinst_D", "CustomName": ""},
        "Key": "ch_proc_Procmproc_logic_not1_chinst_param_LogicalNot_in_ch_dev_d_chinst_D"}]},
     "TypeKey": "proc_logic_not"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "integral",
        "ManualRange": {"MaxValue": 50, "MinValue": -50, "Unit": {"UnitID": "voltage_mV"}}, "TypeId": "integral"}],
     "Channels": {"ChannelsMappedCfg": [{"ChRef": {"Channel": {"ChKey": "ch_dev_d_chinst_A"}, "InstanceNum": 0},
        "Config": {"CustomName": "Flow"}}]},
     "CustomName": "Time domain integration",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_A"}], "DupChannelsEn": false,
        "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "Procmproc_time_integr", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {
        "ConfigKey": "ch_proc_Procmproc_time_integr1_chinst_param_integral_in_ch_dev_d_chinst_A", "CustomName": ""},
        "Key": "ch_proc_Procmproc_time_integr1_chinst_param_integral_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "proc_time_integr"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "totalavg", "TypeId": "totalavg"},
        {"Enabled": true, "InstanceId": "totalmax", "TypeId": "totalmax"},
        {"Enabled": false, "InstanceId": "totalmin", "TypeId": "totalmin"}],
     "CustomName": "Total Values",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_A"}], "DupChannelsEn": false,
        "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "ProcmTotalCurParams", "Scope": "global_cfg"},
     "Outputs": {"Channels": [
        {"Config": {"ConfigKey": "ch_proc_ProcmTotalCurParams1_chinst_param_totalavg_in_ch_dev_d_chinst_A",
            "CustomName": ""}, "Key": "ch_proc_ProcmTotalCurParams1_chinst_param_totalavg_in_ch_dev_d_chinst_A"},
        {"Config": {"ConfigKey": "ch_proc_ProcmTotalCurParams1_chinst_param_totalmax_in_ch_dev_d_chinst_A",
            "CustomName": "Peak A"}, "Key": "ch_proc_ProcmTotalCurParams1_chinst_param_totalmax_in_ch_dev_d_chinst_A"},
        {"Config": {"ConfigKey": "ch_proc_ProcmTotalCurParams1_chinst_param_totalmin_in_ch_dev_d_chinst_A",
            "CustomName": ""}, "Key": "ch_proc_ProcmTotalCurParams1_chinst_param_totalmin_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "TotalCurParams"}]})";

// Writes what reaches it per routing index: analog values, discrete bits or events "<ms>[+]:<state><c>", one
// word per block, and "|" per segment break.
class TstTextConsumer final : public HLChannelDataConsumer
{
public:
    // The block's kind is found by dynamic_cast, so one consumer can serve analog, discrete and
    // event outputs in the same run. A block of any other kind adds nothing but the separating
    // space.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        // operator[] inserts an empty text on the first access to an index, so indices need not be
        // announced beforehand. The reference is used only within this call, before another
        // insertion could move it.
        QString &out = texts[key.index()];
        // The space is put in front of a block rather than behind it, so the text has no trailing
        // blank and can be compared whole. A block after a break mark reads "1,2 | 3".
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        if (const auto *a = dynamic_cast<const HLChannelAnalogData *>(block.data())) {
            QStringList values;
            // QString::number keeps six significant digits by default, so 4 / 3 is written as
            // 1.33333. The expected texts rely on that rounding.
            for (double v : a->samples())
                values << QString::number(v);
            out += values.join(QLatin1Char(','));
        } else if (const auto *d = dynamic_cast<const HLChannelDiscreteData *>(block.data())) {
            // Bits are written in sample order and without separators: the samples 1, 1, 0, 0
            // become "1100".
            for (int i = 0; i < d->count(); ++i)
                out += d->bit(i) ? QLatin1Char('1') : QLatin1Char('0');
        } else if (const auto *e = dynamic_cast<const HLChannelEventData *>(block.data())) {
            // The raw count is kept instead of a millisecond value, because the remainder matters:
            // a time just past 2 ms divides to 2 with something left over and is written "2+".
            // That tells the end of a very short pulse from its start at "2".
            const qint64 t = e->lastTime().fractCnt();
            out += QString::number(t / HLRelTime::fractInMs) + (t % HLRelTime::fractInMs ? "+:" : ":") +
                   (e->state() ? "1" : "0") + (e->changed() ? "c" : "");
        }
    }
    // The mark brings its own leading space, so the separator logic of processData is not needed
    // here. It goes straight behind the last block: "00110 |".
    void processSegmentBreak(const HLMapIndex &key) override { texts[key.index()] += QStringLiteral(" |"); }

    // Read with value(), which gives an empty string for an index that received nothing, so a
    // silent output fails the comparison with a non-empty text.
    QHash<int, QString> texts;
};

// Keeps the values that reach it, per routing index.
class TstValueConsumer final : public HLChannelDataConsumer
{
public:
    // Flattens the blocks into one list of samples per index, so the result does not depend on how
    // an output cuts its data into blocks.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        // Unchecked cast: this consumer may be connected to analog outputs only.
        const auto *a = static_cast<const HLChannelAnalogData *>(block.data());
        for (int i = 0; i < a->count(); ++i) {
            values[key.index()] << a->samples().at(i);
            // A block stores only its first time and its step, so the time of sample i is derived
            // as first + i * dt. A block from 20 ms with a step of 1 ms gives 20, 21, 22 and so
            // on.
            timesMs[key.index()] << (a->firstTime() + HLRelTime(i * a->dt().fractCnt())).toMs();
        }
    }
    // Breaks are only counted, not placed among the values; that is enough to tell an output that
    // passes them on from one that does not.
    void processSegmentBreak(const HLMapIndex &key) override { ++breaks[key.index()]; }

    // Grows in step with timesMs: entry n of one list belongs to entry n of the other.
    QHash<int, QList<double>> values;
    QHash<int, QList<qint64>> timesMs;
    // An index without a break has no entry here, and value() then reads 0.
    QHash<int, int> breaks;
};
// The modules of a script over device channels "d. A" (analog) and "d. D" (discrete): an event counter of D's rises
// from 5, sampled every millisecond, and a setpoint module over A whose Alert is "above 10, hysteresis 2".
const char *countingScript = R"(
{"Modules":[{"CalcParams":[{"Enabled":true,"InstanceId":"Counter","ManualRange":{"MaxValue":1000,
"MinValue":-1000,"Unit":{"UnitID":"voltage_V"}},"TypeId":"Counter","ValueStep":1,"dt":0.001}],
"Channels":{"ChannelsMappedCfg":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_D"},"InstanceNum":0},
"Config":{"CustomName":"","DirCh":{"ChannelPtr":{"ChKey":""}},"Edge":"edge_type_rise",
"EnCh":{"ChannelPtr":{"ChKey":""}},"InitValue":5,"RstCh":{"ChannelPtr":{"ChKey":""}}}}]},
"CustomName":"Event counter","InstInput":{"Ref":{"ChannelPtr":{"ChKey":"ch_dev_d_chinst_D"},
"TypeKey":"ManualSingle"}},"InstanceRef":{"InstanceID":"1","ObjType":"Procmproc_evt_counter",
"Scope":"global_cfg"},
"Outputs":{"Channels":[{"Config":{"ConfigKey":"ch_proc_Procmproc_evt_counter1_chinst_param_Counter_in_ch_dev_d_chinst_D",
"CustomName":""},"Key":"ch_proc_Procmproc_evt_counter1_chinst_param_Counter_in_ch_dev_d_chinst_D"}]},
"TypeKey":"proc_evt_counter"},{"CalcParams":[{"Enabled":true,"InstanceId":"setpoint_alarm1","InstanceNum":1,
"Level":{"Custom":{"Name":"","Severity":0},"Type":"splvl_alert"},"TypeId":"setpoint_alarm"},{"Enabled":true,
"InstanceId":"setpoint_alarm0","InstanceNum":0,"Level":{"Custom":{"Name":"","Severity":0},
"Type":"splvl_danger"},"TypeId":"setpoint_alarm"}],
"Channels":{"Setpoints":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_A"},"InstanceNum":0},
"Config":{"CustomName":"","Params":[{"Condition":{"Activate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Deactivate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Threshold":{"Hysteresis":0,"Lower":0,"Upper":0},"Type":"sptype_dis"},
"InstanceNum":0},{"Condition":{"Activate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Deactivate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Threshold":{"Hysteresis":2,"Lower":0,"Upper":10},"Type":"sptype_above"},
"InstanceNum":1}]}}]},"CustomName":"Setpoint",
"InstInput":{"Ref":{"ChannelPtr":{"ChKey":"ch_dev_d_chinst_A"},"TypeKey":"ManualSingle"}},
"InstanceRef":{"InstanceID":"1","ObjType":"Procmproc_setpoint","Scope":"global_cfg"},
"Outputs":{"Channels":[{"Config":{"ConfigKey":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm1_in_ch_dev_d_chinst_A",
"CustomName":""},"Key":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm1_in_ch_dev_d_chinst_A"},
{"Config":{"ConfigKey":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm0_in_ch_dev_d_chinst_A",
"CustomName":""},"Key":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm0_in_ch_dev_d_chinst_A"}]},
"TypeKey":"proc_setpoint"}]})";

// A state machine over device event channels "d. E" (severity 5) and "d. F" (severity 3), and the sum of the
// analog channels "d. A" and "d. B": "Idle" goes to "Run" on E; "Run" (held 2 ms, at most 30 ms, then "Idle") goes
// back to "Idle" on F.
const char *fsmPairScript = R"(
{"Modules":[{"CalcParams":[{"CustomName":{"Text":"Idle"},"Duration":{"MaxValue":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}},"MinValue":{"Enabled":false,"Format":{"TimeUnit":{"UnitID":"time_sec"},
"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0","FractInSec":"100000000000"}},
"TimeoutState":{"InstanceNum":-1}},"Enabled":true,"InstanceId":"fsm_state0","InstanceNum":0,
"Transitions":{"Channels":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_E"},"InstanceNum":0},
"Config":{"CustomName":"","Transition":{"TargetState":{"InstanceNum":1}}}},
{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_F"},"InstanceNum":0},"Config":{"CustomName":"",
"Transition":{"TargetState":{"InstanceNum":-1}}}}],"Input":{"Ref":{"TypeKey":"All"}}},"TypeId":"fsm_state"},
{"CustomName":{"Text":"Run"},"Duration":{"MaxValue":{"Enabled":true,"Format":{"TimeUnit":{"UnitID":"time_sec"},
"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"3000000000","FractInSec":"100000000000"}},
"MinValue":{"Enabled":true,"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},
"TimeLen":{"FractCnt":"200000000","FractInSec":"100000000000"}},"TimeoutState":{"InstanceNum":0}},
"Enabled":true,"InstanceId":"fsm_state1","InstanceNum":1,
"Transitions":{"Channels":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_E"},"InstanceNum":0},
"Config":{"CustomName":"","Transition":{"TargetState":{"InstanceNum":-1}}}},
{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_F"},"InstanceNum":0},"Config":{"CustomName":"",
"Transition":{"TargetState":{"InstanceNum":0}}}}],"Input":{"Ref":{"TypeKey":"All"}}},"TypeId":"fsm_state"}],
"CustomName":"State Machine","InstanceRef":{"InstanceID":"1","ObjType":"Procmproc_state_machine",
"Scope":"global_cfg"},
"Outputs":{"Channels":[{"Config":{"ConfigKey":"ch_proc_Procmproc_state_machine1_chinst_param_fsm_state0_0",
"CustomName":""},"Key":"ch_proc_Procmproc_state_machine1_chinst_param_fsm_state0_0"},
{"Config":{"ConfigKey":"ch_proc_Procmproc_state_machine1_chinst_param_fsm_state1_1","CustomName":""},
"Key":"ch_proc_Procmproc_state_machine1_chinst_param_fsm_state1_1"}]},"TypeKey":"proc_state_machine"},
{"CalcParams":[{"Enabled":true,"InstanceId":"pair_add","ManualRange":{"Enabled":false,"MaxValue":10,
"MinValue":-10,"Unit":{"UnitID":"voltage_V"}},"TypeId":"pair_add"}],
"Channels":{"PairChannels":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_A"},"InstanceNum":0},
"Config":{"CustomName":"","SecondCh":{"ChannelPtr":{"ChKey":"ch_dev_d_chinst_B"}}}},
{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_B"},"InstanceNum":0},"Config":{"CustomName":"",
"SecondCh":{"ChannelPtr":{"ChKey":""}}}}]},"CustomName":"Pair math op","InstInput":{"Ref":{"TypeKey":"All"}},
"InstanceRef":{"InstanceID":"1","ObjType":"ProcmPairMathOp","Scope":"global_cfg"},
"Outputs":{"Channels":[{"Config":{"ConfigKey":"ch_proc_ProcmPairMathOp1_chinst_param_pair_add_in_ch_dev_d_chinst_A",
"CustomName":""},"Key":"ch_proc_ProcmPairMathOp1_chinst_param_pair_add_in_ch_dev_d_chinst_A"},
{"Config":{"ConfigKey":"ch_proc_ProcmPairMathOp1_chinst_param_pair_add_in_ch_dev_d_chinst_B","CustomName":""},
"Key":"ch_proc_ProcmPairMathOp1_chinst_param_pair_add_in_ch_dev_d_chinst_B"}]},"TypeKey":"PairMathOp"}]})";

// A frame selector (20 ms once per 50 ms), a linear transform (y = 2x + 1) and the running average over the
// selected device channels "d. A" (1 kHz) and "d. B" (10 kHz), in that order.
const char *twoInputsScript = R"({
"ConfigFrameSelectorsCtl": {"FrameSelectors": [{"CustomName": "F",
    "InstanceRef": {"InstanceID": "1", "ObjType": "FrameTimePeriodic", "Scope": "global_cfg"},
    "Input": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_A"}, {"ChKey": "ch_dev_d_chinst_B"}],
        "DupChannelsEn": false, "TypeKey": "ManualMultiple"}},
    "Outputs": {"Channels": []}, "TypeKey": "TimePeriodic",
    "Params": {"Duration": {"Mode": "Time", "Time": {"Unit": {"UnitID": "time_ms"},
                   "Value": {"FractCnt": "2000000000", "FractInSec": "100000000000"}}},
               "Period": {"Mode": "Time", "Time": {"Unit": {"UnitID": "time_ms"},
                   "Value": {"FractCnt": "5000000000", "FractInSec": "100000000000"}}}}}]},
"ConfigProcChModulesCtl": {"Modules": [
    {"CalcParams": [{"Enabled": true, "InstanceId": "transf", "TypeId": "transf"}],
     "CustomName": "Linear Transformation",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_A"}, {"ChKey": "ch_dev_d_chinst_B"}],
        "DupChannelsEn": false, "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "ProcmLinTransf", "Scope": "global_cfg"},
     "LinearTransform": {"Coefs": {"B": 1, "BToIn": false, "K": 2, "KDiv": false}, "Mode": "coefs"},
     "ManualOut": {"Unit": {"UnitID": "voltage_mV"}},
     "Outputs": {"Channels": []},
     "TypeKey": "LinTransf"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "totalavg", "TypeId": "totalavg"}],
     "CustomName": "Total Values",
     "InstInput": {"Ref": {"Channels": [{"ChKey": "ch_dev_d_chinst_A"}, {"ChKey": "ch_dev_d_chinst_B"}],
        "DupChannelsEn": false, "TypeKey": "ManualMultiple"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "ProcmTotalCurParams", "Scope": "global_cfg"},
     "Outputs": {"Channels": []},
     "TypeKey": "TotalCurParams"}]}
})";

// Writes each block that reaches it per routing index as "<samples>x<first value>", "~" added when the samples
// differ.
class TstBlockShapeConsumer final : public HLChannelDataConsumer
{
public:
    // Reduces a block to its length and first value, which describes constant data completely: 100
    // samples of 3 give "100x3", while the samples 1, 1, 2 give "3x1~".
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        // Unchecked cast, so only analog outputs may be connected to this consumer.
        const auto *a = static_cast<const HLChannelAnalogData *>(block.data());
        const QVector<double> &v = a->samples();
        // The comparison is exact, without a tolerance. For an empty block the lambda is not
        // called, so v.first() is never evaluated on an empty vector; value(0) below falls back to
        // 0 and the block is written "0x0".
        const bool same = std::all_of(v.cbegin(), v.cend(), [&](double x) { return x == v.first(); });
        shapes[key.index()] << QString::number(v.size()) + 'x' + QString::number(v.value(0)) + (same ? "" : "~");
    }
    void processSegmentBreak(const HLMapIndex &) override {}

    // One entry per block, so comparing the lists also checks into how many blocks an output was
    // cut.
    QHash<int, QStringList> shapes;
};

// Keeps what reaches it as text per routing index: analog samples "<ms>:<value>", events "<ms>:<change><state>".
class TstTimedTextConsumer final : public HLChannelDataConsumer
{
public:
    // Each sample or event becomes an entry of its own, so two blocks of three samples read the
    // same as one block of six. Discrete blocks are ignored.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        if (const auto *a = dynamic_cast<const HLChannelAnalogData *>(block.data())) {
            // The time of each sample is rebuilt from the block's first time and step, so a second
            // block starting at 3 ms continues the numbering of the first: "2:6" is followed by
            // "3:6".
            for (int i = 0; i < a->count(); ++i)
                text[key.index()] << QString::number((a->firstTime() + HLRelTime(i * a->dt().fractCnt())).toMs()) +
                                         ':' + QString::number(a->samples().at(i));
        } else if (const auto *e = dynamic_cast<const HLChannelEventData *>(block.data())) {
            // The change flag comes before the state, the reverse of the order in TstTextConsumer:
            // "5:10" is a change to off at 5 ms, "6:01" is on without a change at 6 ms.
            text[key.index()] << QString::number(e->lastTime().toMs()) + ':' + QString::number(e->changed()) +
                                     QString::number(e->state());
        }
    }
    // Breaks leave no trace in the text, so tests using this consumer say nothing about them.
    void processSegmentBreak(const HLMapIndex &) override {}

    QHash<int, QStringList> text;
};

// Loads the frame selectors and the processing modules of a script into cfg.
AcqError loadProcessing(HLConfig *cfg, const QJsonObject &doc)
{
    // One error object goes through both loads and is returned, so the caller has a single result
    // to check.
    AcqError err;
    // The selectors are loaded first because a module may take a selector's output channel as its
    // input, as both modules of the first script do. The casts give the braced list a single
    // element type, which a range-for over it needs. A section absent from the script reads as an
    // empty object.
    for (HLConfigModule *m : {static_cast<HLConfigModule *>(HLConfigFrameSelectorsCtl::fromRoot(cfg)),
                              static_cast<HLConfigModule *>(HLConfigProcChModuleCtl::fromRoot(cfg))})
        m->storedObject()->load(doc.value(m->moduleName()).toObject(), err);
    return err;
}

// A scheme that connects one consumer to the given output channels, routing index = position.
class SineScheme final : public TstExecScheme
{
public:
    // Filled by the test before create(). The position in this list is what the consumer later
    // sees as routing index, so the order of filling decides the order of the expected results.
    QList<HLConfigChannel *> outputs;
    // Set before create() and not owned: nothing here deletes it, so it has to stay alive as long
    // as data is sent.
    HLChannelDataConsumer *consumer = nullptr;
    // Counts successful connections only. Comparing it with the number of outputs reports an
    // output that could not be connected before any data is sent.
    int connected = 0;

protected:
    // Runs within create(), once the outputs have something to connect to. That is why outputs and
    // consumer have to be set beforehand; filling them later has no effect on the scheme.
    void onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *) override
    {
        // HLMapIndex(k) is the key handed back with every block, which ties entry k of the
        // consumer's results to outputs[k]. One consumer can therefore listen to all outputs.
        for (int k = 0; k < outputs.size(); ++k)
            connected += connectChannelConsumer(ctx, outputs.at(k), HLMapIndex(k), consumer) ? 1 : 0;
    }
};
} // namespace

// The class has no data members: each test keeps its graph, sources, consumer and scheme as
// locals, and only initTestCase() is common to them. A new test can follow the same steps: add
// channels, load, fill the scheme, create, send, compare.
class TestProcessingScheme : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function, so the channel types are registered
    // before any test adds a channel.
    void initTestCase() { tstRegisterChTypes(); }

    // Follows a chain of two stages: the device channel feeds the selector, and the selector's
    // frames feed both modules. The modules therefore get data only if the scheme resolves the
    // selector's output channel as their input.
    void scriptRunsThroughTheRegistry()
    {
        // Declared first and so destroyed last, after the scheme and the source object that refer
        // to its configuration and channels.
        TstChGraph g;
        // Source "d" and channel "A" give the key "ch_dev_d_chinst_A" that the script uses as the
        // selector's input, so both names have to stay as they are.
        TstChannel *a = g.source(g.dev, QStringLiteral("d"))->add(QStringLiteral("A"));
        const QJsonObject doc = AxwTest::parseJson(script);
        auto *selectors = HLConfigFrameSelectorsCtl::fromRoot(&g.cfg);
        auto *modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        QVERIFY(loadProcessing(&g.cfg, doc).isSuccess());
        QCOMPARE(selectors->selectors().size(), 1);
        QCOMPARE(modules->modules().size(), 2);
        // The name comes from the output's stored settings in the script, not from the module,
        // whose own name is "Average". It shows that the stored output was matched to the channel
        // by its key.
        QCOMPARE(modules->modules().first()->channelsSource()->channels().first()->displayName(),
                 QStringLiteral("Mean A"));

        // The scheme builds the selector and both modules through the registry; the device channel's source comes
        // from a scheme object, the test consumer connects to the modules' outputs at the end of creation.
        HLChannelsDataSource device(1);
        TstValueConsumer consumer;
        SineScheme scheme;
        TstChannelSourceObject object({a}, &device);
        scheme.addObject(&object);
        // One output per module, in script order: routing index 0 is the average, 1 the value
        // change.
        for (HLConfigProcChModule *config : modules->modules())
            scheme.outputs << config->channelsSource()->channels().first();
        scheme.consumer = &consumer;
        // The context is created here rather than inside the scheme so that the test can look at
        // what create() has built: one selector and two modules.
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(ctx->frameSelectors.size(), 1);
        QCOMPARE(ctx->procModules.size(), 2);
        QCOMPARE(scheme.connected, 2);

        // One second of 2 + sin(2 pi 100 Hz t) at 1 kHz in blocks of 25 ms: every frame holds two periods and
        // starts at phase 0.
        const double pi = std::acos(-1.0);
        // A period of 100 Hz is 10 samples at 1 kHz, hence the division by 10. The 40 blocks of 25
        // samples carry on the phase through first + i, so the sine has no jump at a block border.
        for (int first = 0; first < 1000; first += 25) {
            QVector<double> v(25);
            for (int i = 0; i < v.size(); ++i)
                v[i] = 2.0 + std::sin(2 * pi * (first + i) / 10.0);
            device.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(first), tstMs(1), v)));
        }
        // Each result is stamped with the end of its frame: the frame of samples 0 to 19 gives 20
        // ms, the next one 70 ms, the last one 970 ms, 20 in all. The spacing follows from the
        // script's period in "Points" mode, where 50 points at 1 kHz are 50 ms; the time of 1 s
        // stored beside it does not apply in that mode.
        QList<qint64> ends;
        for (qint64 t = 20; t < 1000; t += 50)
            ends << t;
        QCOMPARE(consumer.timesMs.value(0), ends);
        QCOMPARE(consumer.timesMs.value(1), ends);
        // Last sample minus first sample of a frame: sample 19 has the phase 3.8 pi, whose sine is
        // -sin(pi / 5), about -0.588, and sample 0 has sine 0. The offset of 2 cancels out.
        const double change = -std::sin(pi / 5);
        // The time lists have just been found equal to ends, and values grow together with times,
        // so at(f) stays within range. The mean over two full periods is the offset 2; the
        // tolerance takes up the rounding of the sine sums.
        for (int f = 0; f < ends.size(); ++f) {
            QVERIFY(std::abs(consumer.values.value(0).at(f) - 2.0) < 1e-12);
            QVERIFY(std::abs(consumer.values.value(1).at(f) - change) < 1e-12);
        }
        // Every frame is a segment: the average passes the breaks on, the value change does not.
        QCOMPARE(consumer.breaks.value(0), ends.size());
        QCOMPARE(consumer.breaks.value(1), 0);

        // The script is written back as it was read.
        for (HLConfigModule *m : {static_cast<HLConfigModule *>(selectors), static_cast<HLConfigModule *>(modules)}) {
            // QJsonObject keeps its keys sorted, so the compact texts can be compared even though
            // the script lists its keys in another order. Arrays keep their order, so channels and
            // modules must come back in sequence.
            QJsonObject saved;
            m->storedObject()->save(saved);
            QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact),
                     QJsonDocument(doc.value(m->moduleName()).toObject()).toJson(QJsonDocument::Compact));
        }
        TstChGraph::flush();
    }

    // Covers modules that work sample by sample, among them a chain of three: the transform feeds
    // the comparator, which feeds the event module. Each link is given in the script only by the
    // key of the previous output.
    void perSampleScriptRunsThroughTheRegistry()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        TstChannel *a = d->add(QStringLiteral("A"));
        // D needs its data type spelled out, while A above takes the defaults of add().
        TstChannel *bits =
            d->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        const QJsonObject doc = AxwTest::parseJson(perSampleScript);
        auto *modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        AcqError err;
        // This script is the content of the modules section itself, without the enclosing section
        // name, so it is loaded directly instead of through loadProcessing().
        modules->storedObject()->load(doc, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(modules->modules().size(), 6);

        // The two channels get separate sources, so that the analog stream can end its segment
        // while the discrete one does not.
        HLChannelsDataSource analogDevice(1);
        HLChannelsDataSource discreteDevice(1);
        TstChannelSourceObject analogObject({a}, &analogDevice);
        TstChannelSourceObject discreteObject({bits}, &discreteDevice);
        TstTextConsumer consumer;
        SineScheme scheme;
        scheme.addObject(&analogObject);
        scheme.addObject(&discreteObject);
        // The order gives the routing indices: 0 transform, 1 comparator, 2 rise, 3 fall, 4
        // inverted D, 5 integral, 6 running average, 7 maximum.
        for (HLConfigProcChModule *config : modules->modules()) {
            for (HLConfigChannel *out : config->channelsSource()->channels()) {
                // The script stores nine outputs, but the one of the switched-off minimum is not
                // enabled and is left out, which makes the eight expected below.
                if (out->isEnabled())
                    scheme.outputs << out;
            }
        }
        QCOMPARE(scheme.outputs.size(), 8);
        scheme.consumer = &consumer;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(ctx->procModules.size(), 6);
        QCOMPARE(scheme.connected, 8);

        // The last argument ends the segment after this block, which is where the "|" marks in the
        // expected texts come from. D is sent without it, so its output has no mark.
        analogDevice.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(0), tstMs(1), {0, 1, 3, 1, 0})),
                              true);
        // Four samples packed into one byte, lowest bit first: 0x03 stands for 1, 1, 0, 0.
        discreteDevice.sendData(
            HLChannelDataConstPtr(new HLChannelDiscreteData(tstMs(0), tstMs(1), QByteArray(1, char(0x03)), 4, 0)));
        // From A = 0, 1, 3, 1, 0 the transform gives 1, 3, 7, 3, 1. The comparator switches on at
        // 7 (above 5), holds at 3 and switches off at 1 (below 2), so the rise is at 2 ms and the
        // fall at 4 ms, each as a pulse that ends just after its start. The integral adds each
        // sample times 0.001 s: 0 + 0.001 + 0.003 + 0.001 + 0; it passes no break on. The averages
        // are 0/1, 1/2, 4/3, 5/4 and 5/5.
        const QStringList expected{"1,3,7,3,1 |",
                                   "00110 |",
                                   "2:1c 2+:0c 4:0 4+:0 |",
                                   "2:0 2+:0 4:1c 4+:0c |",
                                   "0011",
                                   "0,0.001,0.004,0.005,0.005",
                                   "0,0.5,1.33333,1.25,1 |",
                                   "0,1,3,3,3 |"};
        // The loop runs over the expected texts; their number equals the count of connected
        // outputs checked above.
        for (int k = 0; k < expected.size(); ++k)
            QCOMPARE(consumer.texts.value(k), expected.at(k));

        // The script is written back as it was read.
        QJsonObject saved;
        // The switched-off minimum has to be saved too, together with its stored output, or the
        // texts would differ.
        modules->storedObject()->save(saved);
        QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact),
                 QJsonDocument(doc).toJson(QJsonDocument::Compact));
        TstChGraph::flush();
    }

    // An event counter over a discrete channel and a setpoint module over an analog one: loaded from the script,
    // built through the registry, run on blocks of both channels, written back as read.
    void countingAndSetpointScript()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        TstChannel *a = d->add(QStringLiteral("A"));
        TstChannel *dd =
            d->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        // Like the per-sample script, this one holds the modules section alone and is loaded into
        // the modules object directly.
        const QJsonObject doc = AxwTest::parseJson(countingScript);
        auto *modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        AcqError err;
        modules->storedObject()->load(doc, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(modules->modules().size(), 2);

        HLChannelsDataSource analog(1);
        HLChannelsDataSource discrete(1);
        TstTimedTextConsumer consumer;
        SineScheme scheme;
        TstChannelSourceObject analogObject({a}, &analog);
        TstChannelSourceObject discreteObject({dd}, &discrete);
        scheme.addObject(&analogObject);
        scheme.addObject(&discreteObject);
        // Here all outputs of a module are taken: index 0 is the counter, 1 the Alert
        // (setpoint_alarm1) and 2 setpoint_alarm0. The script lists alarm1 before alarm0, so the
        // index does not follow the instance number.
        for (HLConfigProcChModule *config : modules->modules())
            scheme.outputs << config->channelsSource()->channels();
        QCOMPARE(scheme.outputs.size(), 3);
        scheme.consumer = &consumer;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(ctx->procModules.size(), 2);
        QCOMPARE(scheme.connected, 3);

        // D rises at 2 ms, which takes the counter from its initial 5 to 6.
        discrete.sendData(tstDiscrete(0, HLRelTime::fractInMs, "0 0 1"));
        // The hysteresis of 2 lies evenly around the threshold of 10, so the Alert goes on above
        // 11 and off below 9. 10.5 is not enough to raise it, 11.5 at 1 ms is, and 10.0 leaves it
        // on.
        analog.sendData(tstAnalog(0, HLRelTime::fractInMs, {10.5, 11.5, 10.0}));
        // The block starts with 1, as the previous one ended. That is no new rise, so the counter
        // must remember the last state across blocks; only the step from 0 to 1 at 5 ms counts,
        // giving 7.
        discrete.sendData(tstDiscrete(3 * HLRelTime::fractInMs, HLRelTime::fractInMs, "1 0 1"));
        // 9.5 is below the threshold but still within the band, so the Alert holds over the block
        // border; 8.5 at 4 ms ends it.
        analog.sendData(tstAnalog(3 * HLRelTime::fractInMs, HLRelTime::fractInMs, {9.5, 8.5}));
        // The counter writes a value for every millisecond, not just at a rise, because its step
        // in the script is 0.001 s.
        QCOMPARE(consumer.text.value(0).join(' '), QStringLiteral("0:5 1:5 2:6 3:6 4:6 5:7"));
        // Read as change flag, then state: on at 1 ms, off at 4 ms. No entry appears for the
        // samples in between.
        QCOMPARE(consumer.text.value(1).join(' '), QStringLiteral("1:11 4:10"));
        // The condition of setpoint_alarm0 has the type "sptype_dis", so it never becomes active.
        // It still reports an unchanged off state at the times where the Alert switches.
        QCOMPARE(consumer.text.value(2).join(' '), QStringLiteral("1:00 4:00"));

        QJsonObject saved;
        modules->storedObject()->save(saved);
        QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact),
                 QJsonDocument(doc).toJson(QJsonDocument::Compact));
        TstChGraph::flush();
    }
    // The input channels reordered through the configuration's own move (the outputs keep their order), and a
    // parameter added after the move: every output still carries the data of its own input channel.
    void movedInputsKeepTheirOutputs()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        TstChannel *a = d->add(QStringLiteral("A"));
        // B runs at ten times the rate of A (a step of 0.0001 s), so a block routed to the wrong
        // output shows by its length as well as by its value.
        TstChannel *b =
            d->add(QStringLiteral("B"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 0.0001);
        QVERIFY(loadProcessing(&g.cfg, AxwTest::parseJson(twoInputsScript)).isSuccess());
        const QList<HLConfigProcChModule *> modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg)->modules();
        QCOMPARE(modules.size(), 2);
        // value(0) gives a null pointer for an empty list instead of asserting, so a selector that
        // failed to load is reported by the check below.
        HLConfigFrameSelector *selector = HLConfigFrameSelectorsCtl::fromRoot(&g.cfg)->selectors().value(0);
        QVERIFY(selector);
        HLConfigProcChModule *transform = modules.at(0);
        auto *totals = qobject_cast<HLConfigProcChModuleInstPerCh *>(modules.at(1));
        QVERIFY(totals);

        // B moved up in every input: [B, A].
        QList<HLConfigInput *> inputs{
            selector->input(), qobject_cast<HLConfigProcChModuleInstPerCh *>(transform)->input(), totals->input()};
        // The selector and both modules each hold an input list of their own, so the move has to
        // be made three times.
        for (HLConfigInput *input : inputs) {
            auto *ref = qobject_cast<HLChannelsRefManualMultipleConfig *>(input->channelsRef());
            QVERIFY(ref);
            // Goes through the reference's own move instead of loading a script in the other
            // order, because the outputs already exist at this point and must keep their inputs.
            // [A, B] becomes [B, A].
            ref->move(1, 0, 1);
            QCOMPARE(input->channels(), (QList<HLConfigChannel *>{b, a}));
        }
        // The first output still belongs to A although A is now second in the input list. From
        // here on, the position of an input no longer tells the position of its output.
        QCOMPARE(selector->outChannel(0)->inputChannels(), QList<HLConfigChannel *>{a});
        const HLConfigProcChModuleCalcParamPlugin *maxKind = nullptr;
        // The kind is looked up by its id among those the module offers, so the test does not
        // depend on their order.
        for (const HLConfigProcChModuleCalcParamPlugin *kind : totals->calcParamPlugins()) {
            if (kind->paramId() == QLatin1String("totalmax"))
                maxKind = kind;
        }
        QVERIFY(maxKind);
        AcqError err;
        // The outputs of the maximum are created while the inputs stand as [B, A], those of the
        // average when they stood as [A, B]. This mix is what the routing has to cope with.
        totals->addCalcParam(maxKind->createParam(totals), err);
        QVERIFY(err.isSuccess());

        // The consumer takes, per input A then B: the frames, the transform, the average and the maximum.
        SineScheme scheme;
        // Finds an output by its input channel and parameter key, never by position, since
        // positions are what the move has disturbed. A selector's outputs are not
        // HLConfigProcChannel objects, so for them the key is ignored and an empty one will do.
        const auto outputOf = [](HLConfigChannelsSource *source, HLConfigChannel *in, const QString &param) {
            for (HLConfigChannel *out : source->channels()) {
                const auto *proc = qobject_cast<HLConfigProcChannel *>(out);
                if (out->inputChannels().value(0) == in && (!proc || proc->param()->key() == param))
                    return out;
            }
            // The cast gives both return statements the same type, which the deduced return type
            // of the lambda requires.
            return static_cast<HLConfigChannel *>(nullptr);
        };
        // Indices 0 to 3 belong to A and 4 to 7 to B, each in the order frames, transform,
        // average, maximum.
        for (HLConfigChannel *in : {static_cast<HLConfigChannel *>(a), static_cast<HLConfigChannel *>(b)}) {
            scheme.outputs << outputOf(selector->channelsSource(), in, QString())
                           << outputOf(transform->channelsSource(), in, QStringLiteral("transf"))
                           << outputOf(totals->channelsSource(), in, QStringLiteral("totalavg"))
                           << outputOf(totals->channelsSource(), in, QStringLiteral("totalmax"));
        }
        // A failed lookup stops the test here, before a null channel can reach the scheme.
        QVERIFY(!scheme.outputs.contains(nullptr));
        HLChannelsDataSource sourceA(1);
        HLChannelsDataSource sourceB(1);
        TstChannelSourceObject objectA({a}, &sourceA);
        TstChannelSourceObject objectB({b}, &sourceB);
        scheme.addObject(&objectA);
        scheme.addObject(&objectB);
        TstBlockShapeConsumer consumer;
        scheme.consumer = &consumer;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(scheme.connected, 8);

        // 100 ms of A at 1 and of B at 10.
        sourceA.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(0), tstMs(1), QVector<double>(100, 1.0))));
        sourceB.sendData(HLChannelDataConstPtr(
            new HLChannelAnalogData(tstMs(0), HLRelTime(HLRelTime::fractInMs / 10), QVector<double>(1000, 10.0))));
        // 100 ms hold two frames of 20 ms, at 0 and at 50 ms: 20 samples each for A and 200 each
        // for B. The modules answer the single input block with a single block of the same length,
        // 100 or 1000 samples.
        const QList<QStringList> expected{{"20x1", "20x1"},     {"100x3"},   {"100x1"},   {"100x1"},
                                          {"200x10", "200x10"}, {"1000x21"}, {"1000x10"}, {"1000x10"}};
        for (int k = 0; k < expected.size(); ++k)
            QCOMPARE(consumer.shapes.value(k), expected.at(k));
        TstChGraph::flush();
    }
    // A state machine over two event channels and a pair sum over two analog channels: loaded from the script,
    // built through the registry, started, run on blocks of the four channels and written back as read.
    void stateMachineAndPairScript()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        // The two descriptors differ in severity, 5 for E and 3 for F, and are declared after the
        // graph whose configuration they are given.
        HLConfigEventDescr high(&g.cfg, tstLevelType(), 5);
        HLConfigEventDescr low(&g.cfg, tstLevelType(), 3);
        // The order A, B, E, F fixes the source numbers used below: 0 and 1 are analog, 2 is E and
        // 3 is F.
        QList<TstChannel *> chs{d->add(QStringLiteral("A")), d->add(QStringLiteral("B"))};
        for (HLConfigEventDescr *descr : {&high, &low}) {
            // An event channel has no regular sampling, so -1 is passed where B in the test above
            // gets its step.
            chs << d->add(descr == &high ? QStringLiteral("E") : QStringLiteral("F"),
                          HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1);
            // The channel only points to its descriptor, which therefore has to live as long as
            // the channel is used.
            chs.last()->descr.event = descr;
        }
        const QJsonObject doc = AxwTest::parseJson(fsmPairScript);
        auto *modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        AcqError err;
        modules->storedObject()->load(doc, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(modules->modules().size(), 2);

        // The scheme and the source objects keep plain pointers, so the elements are held by
        // unique_ptr: their addresses stay the same while the vectors grow. Sources are declared
        // before objects and both before the scheme, so that they are destroyed in the reverse
        // order of their use.
        std::vector<std::unique_ptr<HLChannelsDataSource>> sources;
        std::vector<std::unique_ptr<TstChannelSourceObject>> objects;
        TstTimedTextConsumer consumer;
        SineScheme scheme;
        for (TstChannel *ch : chs) {
            sources.push_back(std::make_unique<HLChannelsDataSource>(1));
            objects.push_back(
                std::make_unique<TstChannelSourceObject>(QList<HLConfigChannel *>{ch}, sources.back().get()));
            scheme.addObject(objects.back().get());
        }
        // Index 0 is the state "Idle", 1 the state "Run".
        scheme.outputs << modules->modules().at(0)->channelsSource()->channels();
        // Only the sum of A and B is taken. The pair module's other output belongs to B, for which
        // the script names no second channel.
        scheme.outputs << modules->modules().at(1)->channelsSource()->channels().first();
        scheme.consumer = &consumer;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(ctx->procModules.size(), 2);
        QCOMPARE(scheme.connected, 3);
        HLExecSessionInfo session;
        // Unlike the other tests, this one also starts the scheme, since a state machine has to
        // enter its first state before there is any input.
        scheme.start(&session);
        // Nothing may reach the consumer from within start() itself. The next line then delivers
        // what was posted to the event queue, before the first block is sent.
        QVERIFY(consumer.text.isEmpty());
        QCoreApplication::sendPostedEvents();

        // Sends one event to source ch (2 is E, 3 is F). The time is given in milliseconds and
        // converted to the raw count; on is the state, changed tells whether the state switches at
        // that time.
        const auto event = [&](int ch, double atMs, bool on, bool changed) {
            sources.at(size_t(ch))->sendData(tstEvent(qint64(atMs * HLRelTime::fractInMs), on, changed));
        };
        event(2, 5, true, true); // E: Idle -> Run at 5 ms
        // E's pulse ends. "Run" has no target for E, so this event does not move the machine.
        event(2, 6, false, true);
        event(3, 6, false, false); // F's input reaches 6 ms: Run held until 7 ms
        event(3, 20, true, true);  // F: Run -> Idle at 20 ms
        // F's pulse ends while "Idle" is active, which has no target for F; the expected texts
        // have no entry at 21 ms.
        event(3, 21, false, true);
        // An event without a change still carries time: it tells "Idle" that E stayed quiet up to
        // 40 ms, and the states are reported unchanged there as 40:01 and 40:00.
        event(2, 40, false, false);
        event(2, 50, true, true); // E: Idle -> Run at 50 ms
        event(2, 55, false, true);
        event(3, 100, false, false); // Run's inputs pass its timeout: Run -> Idle at 80 ms
        // The sum is checked at three common times: 1 + 10, 2 + 20 and 3 + 30. The analog channels
        // have no part in the state machine, so they can be sent after the events.
        sources.at(0)->sendData(tstAnalog(0, HLRelTime::fractInMs, {1, 2, 3}));
        sources.at(1)->sendData(tstAnalog(0, HLRelTime::fractInMs, {10, 20, 30}));
        // Both texts list the same times with opposite states, since exactly one of the two states
        // is active. 5:10 is "Idle" left at 5 ms, 5:11 in the next line "Run" entered at the same
        // moment. The final change is at 80 ms, not at 100 ms: it is stamped with the timeout, 50
        // + 30, and not with the event that revealed it.
        QCOMPARE(consumer.text.value(0).join(' '), QStringLiteral("0:11 0:01 5:10 6:00 20:11 40:01 50:10 80:11"));
        QCOMPARE(consumer.text.value(1).join(' '), QStringLiteral("0:00 0:00 5:11 6:01 20:10 40:00 50:11 80:10"));
        QCOMPARE(consumer.text.value(2).join(' '), QStringLiteral("0:11 1:22 2:33"));

        QJsonObject saved;
        // Saved after the run, so the comparison also shows that running the scheme left the
        // configuration as it was.
        modules->storedObject()->save(saved);
        QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact),
                 QJsonDocument(doc).toJson(QJsonDocument::Compact));
        TstChGraph::flush();
    }
};

// The include below brings in the moc output for this source; it is needed because a class with
// Q_OBJECT is defined here in a .cpp and not in a header.
AXW_TEST_CLASS(TestProcessingScheme)
#include "tst_processingscheme.moc"
