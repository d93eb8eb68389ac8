/*
 * Supplies the two execution modes as stateless objects with constant flags. Each accessor creates
 * its object on the first call, which C++ makes safe between threads, and returns the same one
 * afterwards, so callers may keep the reference instead of copying.
 */
#include "hl/exec/views/hlexecmode.h"

namespace {

class HLExecModeDevAcq final : public HLExecMode
{
public:
    bool isAcquisition() const override { return true; }
    bool controlsDevices() const override { return true; }
    bool isRealTime() const override { return true; }
    bool isStoredData() const override { return false; }
};

class HLExecModeDataView final : public HLExecMode
{
public:
    bool isAcquisition() const override { return false; }
    bool controlsDevices() const override { return false; }
    bool isRealTime() const override { return false; }
    bool isStoredData() const override { return true; }
};

} // namespace

HLExecMode::~HLExecMode() = default;

const HLExecMode &HLExecModes::devAcq()
{
    static const HLExecModeDevAcq mode;
    return mode;
}

const HLExecMode &HLExecModes::dataView()
{
    static const HLExecModeDataView mode;
    return mode;
}
