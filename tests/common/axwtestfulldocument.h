#ifndef AXWTESTFULLDOCUMENT_H
#define AXWTESTFULLDOCUMENT_H

namespace AxwTest {
// A document holding every module with contents of every JSON kind.
inline const char *const fullDocument = R"({
    "Version": 2,
    "ObjectsIDRegister": {"Types": [{"Type": "transducer", "LastID": "9"}, {"Type": "transducer_type"}]},
    "ConfigChannelsCtl": {"Ignored": true},
    "ConfigDictsCtl": {"TransducerTypes": {"Objects": [{"InstanceRef": {"ObjType": "transducer_type",
        "InstanceID": "1", "Scope": "global_cfg"}, "CustomName": "Pt100", "Direction": "dir_in",
        "ElecIface": {"ManualRange": {"MaxValue": 0.1, "MinValue": -3.25e12, "Unit": {"UnitID": "voltage_V"}},
        "MaxSigFreq": {"BaseUnit": {"UnitID": "freq_hz"}, "BaseValue": 1000, "DispUnit": {"UnitID": "freq_hz"}}},
        "Converter": {"Type": "Chain", "CustomName": "", "Converters": []}}]},
        "Transducers": {"Objects": []}},
    "ConfigDevicesCtl": {"Devices": [{"Type": "z780", "Enabled": true, "Nested": {"a": null, "b": [1, [2, {}]]}}]},
    "ConfigEventsCtl": {"Objects": []},
    "ConfigExecCtl": {"Events": {"SessionRunEn": false},
        "Stop": {"Request": {"Input": {"Ref": {"TypeKey": "ManualSingle", "ChannelPtr": {"ChKey": ""}}}}}},
    "ConfigFrameSelectorsCtl": {"FrameSelectors": []},
    "ConfigProcChModulesCtl": {"Modules": [{"InstanceRef": {"ObjType": "Procmproc_state_machine", "InstanceID": "3",
        "Scope": "global_cfg"}, "CustomName": "\u0424\u0438\u043b\u044c\u0442\u0440", "TypeKey": "proc_state_machine",
        "CalcParams": [{"CustomName": {"Text": "Idle"}, "Duration": {"MaxValue": {"Enabled": false, "Format": {"TimeUnit": {"UnitID": "time_sec"}, "TypeKey": "intervals_cnt"},
            "TimeLen": {"FractCnt": "0", "FractInSec": "100000000000"}},
            "MinValue": {"Enabled": true, "Format": {"TimeUnit": {"UnitID": "time_ms"}, "TypeKey": "intervals_cnt"},
            "TimeLen": {"FractCnt": "300000000", "FractInSec": "100000000000"}}, "TimeoutState": {"InstanceNum": 7}}, "Enabled": true,
            "InstanceId": "fsm_state0", "InstanceNum": 0, "Transitions": {"Channels": [], "Input": {"Ref": {"TypeKey": "All"}}},
            "TypeId": "fsm_state"},
            {"CustomName": {"Text": ""}, "Duration": {"MaxValue": {"Enabled": false, "Format": {"TimeUnit": {"UnitID": "time_sec"}, "TypeKey": "intervals_cnt"},
            "TimeLen": {"FractCnt": "0", "FractInSec": "100000000000"}},
            "MinValue": {"Enabled": true, "Format": {"TimeUnit": {"UnitID": "time_ms"}, "TypeKey": "intervals_cnt"},
            "TimeLen": {"FractCnt": "300000000", "FractInSec": "100000000000"}}, "TimeoutState": {"InstanceNum": -1}}, "Enabled": true,
            "InstanceId": "fsm_state7", "InstanceNum": 7, "Transitions": {"Channels": [], "Input": {"Ref": {"TypeKey": "All"}}},
            "TypeId": "fsm_state"}],
        "Outputs": {"Channels": [
            {"Config": {"ConfigKey": "ch_proc_Procmproc_state_machine3_chinst_param_fsm_state0_0", "CustomName": "Idle state"},
             "Key": "ch_proc_Procmproc_state_machine3_chinst_param_fsm_state0_0"},
            {"Config": {"ConfigKey": "ch_proc_Procmproc_state_machine3_chinst_param_fsm_state7_7", "CustomName": ""},
             "Key": "ch_proc_Procmproc_state_machine3_chinst_param_fsm_state7_7"}]}}]},
    "HLConfigStorage": {"Dir": "C:\\data\\run 1", "GroupList": []},
    "ConfigDataviewCtl": {"Dataviews": [{"Title": "Main", "Big": 9007199254740993}]},
    "ConfigRemoteUdpCtl": {"Recv": {"NetIface": {"Enabled": false}}, "Send": {}},
    "Extensions": {"AXWExperimentInfo": {"Name": "Run"}}
})";
} // namespace AxwTest

#endif // AXWTESTFULLDOCUMENT_H
