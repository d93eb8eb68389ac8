/*
 * Turns a list of getter and text pairs into functions that each hand out one fixed string. A
 * single macro writes every function body, so the list below it is the only place where the texts
 * are spelled. Callers get a reference to a string that is built on the first call and then
 * reused.
 */
#include "hl/edit/hluistatekeys.h"

// The parameter text must be a string literal, since QStringLiteral builds the string data at
// compile time. The function-local static gives the returned reference something lasting to point
// at.
#define HL_UI_STATE_KEY(getter, text)                                                                                 \
    const QString &HLUiStateKeys::getter()                                                                             \
    {                                                                                                                  \
        static const QString key = QStringLiteral(text);                                                               \
        return key;                                                                                                    \
    }

// Expands to HLUiStateKeys::channelsView(), which returns "ChannelsView". Changing a text here
// means values stored under the old one are no longer found.
HL_UI_STATE_KEY(channelsView, "ChannelsView")
HL_UI_STATE_KEY(dialogSize, "DialogSize")
HL_UI_STATE_KEY(enabled, "Enabled")
HL_UI_STATE_KEY(frameFreqUnit, "FrameFreqUnit")
HL_UI_STATE_KEY(freq, "Freq")
HL_UI_STATE_KEY(freqUnit, "FreqUnit")
HL_UI_STATE_KEY(winFullScreen, "WinFullScreen")
HL_UI_STATE_KEY(language, "Language")
HL_UI_STATE_KEY(lastFileFilterNum, "LastFileFilterNum")
HL_UI_STATE_KEY(lastFile, "LastFile")
HL_UI_STATE_KEY(lastSelected, "LastSelected")
HL_UI_STATE_KEY(winMaximized, "WinMaximized")
HL_UI_STATE_KEY(pageNum, "PageNum")
HL_UI_STATE_KEY(pointsView, "PointsView")
HL_UI_STATE_KEY(winPos, "WinPos")
HL_UI_STATE_KEY(resultUnit, "ResultUnit")
HL_UI_STATE_KEY(winSize, "WinSize")
HL_UI_STATE_KEY(splitterState, "SplitterState")
HL_UI_STATE_KEY(winState, "WinState")
HL_UI_STATE_KEY(tableView, "TableView")
HL_UI_STATE_KEY(timeMS, "TimeMS")
HL_UI_STATE_KEY(timeUnit, "TimeUnit")
HL_UI_STATE_KEY(unit, "Unit")
HL_UI_STATE_KEY(value, "Value")
