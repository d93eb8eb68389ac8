#ifndef HLCHANNELCONFIGRANGEUI_H
#define HLCHANNELCONFIGRANGEUI_H

#include "acq/core/acqunit.h"

#include <QList>
#include <QString>

// The range list of a channel row with selectable ranges (the second base of such rows): the ranges in display
// order and the current one. GUI thread only.
class HLChannelConfigRangeUI
{
public:
    // A range: its id within the list and its text.
    using Range = Acq::EnumNamedValue<int>;

    // A range from minimum to maximum.
    class RangeDC : public Range
    {
    public:
        RangeDC(int id, double maxVal, double minVal, const Acq::Unit &unit);
        int id() const override { return m_id; }
        QString displayName() const override;
        double maxValue() const { return m_max; }
        double minValue() const { return m_min; }
        const Acq::Unit &unit() const { return *m_unit; }

    private:
        int m_id;
        double m_max;
        double m_min;
        const Acq::Unit *m_unit;
    };

    // An alternating range of an amplitude: "~ 5 V".
    class RangeAC : public Range
    {
    public:
        RangeAC(int id, double amplitude, const Acq::Unit &unit);
        int id() const override { return m_id; }
        QString displayName() const override;
        double amplitude() const { return m_amplitude; }

    private:
        int m_id;
        double m_amplitude;
        const Acq::Unit *m_unit;
    };

    HLChannelConfigRangeUI();
    HLChannelConfigRangeUI(const HLChannelConfigRangeUI &) = delete;
    HLChannelConfigRangeUI &operator=(const HLChannelConfigRangeUI &) = delete;
    virtual ~HLChannelConfigRangeUI();

    // Replaces the list (deleting the present elements when they are owned); the current range becomes the one of
    // that id, else the first, none for an empty list. owns: the new elements are deleted with the list.
    void setRanges(const QList<Range *> &ranges, int currentId, bool owns);
    // Makes the range of that id current and writes it (writeRange); true when it is current already, false and
    // nothing changed when the list has no such range. Emits nothing.
    bool setRange(int id);

    const QList<Range *> &ranges() const { return m_ranges; }
    const Range *currentRange() const { return m_current; }

    // The first range of that id in list, else fallback.
    static Range *rangeById(const QList<Range *> &list, int id, Range *fallback);
    // "± 10", "0…10", "-1…+5" in the program language's number format.
    static QString valuesRangeText(double maxVal, double minVal);
    // valuesRangeText, a blank and the unit's symbol.
    static QString rangeText(double maxVal, double minVal, const Acq::Unit &unit);
    // A number as range texts show it.
    static QString numberText(double value);

protected:
    // Writes the chosen range into the device configuration; called by setRange.
    virtual void writeRange(int id) = 0;
    // Makes the range of that id current without writing it, else the first; none for an empty list.
    void selectCurrent(int id);

private:
    void dropRanges();

    Range *m_current = nullptr;
    bool m_ownsRanges = false;
    QList<Range *> m_ranges;
};

#endif // HLCHANNELCONFIGRANGEUI_H
