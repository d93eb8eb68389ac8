#ifndef HLTEXTCHANGEINFO_H
#define HLTEXTCHANGEINFO_H

#include <QMetaType>
#include <QString>

// One text change of an edit: the text before and after it and the cursor before and after it.
class HLTextChangeInfo
{
public:
    HLTextChangeInfo() = default;
    HLTextChangeInfo(const QString &newText, int before, int after)
        : text(newText)
        , posBefore(before)
        , posAfter(after)
    {}
    HLTextChangeInfo(const QString &previous, const HLTextChangeInfo &change)
        : HLTextChangeInfo(change)
    {
        prevText = previous;
    }

    void clear() { *this = HLTextChangeInfo(); }
    // Becomes one change from the earlier change's start to this one's end.
    void mergeEarlier(const HLTextChangeInfo &earlier)
    {
        prevText = earlier.prevText;
        posBefore = earlier.posBefore;
    }

    // Left empty by the tracker; the operation that records the change fills it in.
    QString prevText;
    QString text;
    int posBefore = 0;
    int posAfter = 0;
};

Q_DECLARE_METATYPE(HLTextChangeInfo)

#endif // HLTEXTCHANGEINFO_H
