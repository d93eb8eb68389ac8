#include "hl/devui/hlseqadcfreqconfigctl.h"

HLSeqAdcFreqConfigCtl::HLSeqAdcFreqConfigCtl(QObject *parent)
    : QObject(parent)
{}

void HLSeqAdcFreqConfigCtl::uiUpdate() {}
