#ifndef HLCONFIGGRAPHVALUEAXES_H
#define HLCONFIGGRAPHVALUEAXES_H

#include "hl/config/hlconfigobject.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/core/hlownedlist.h"
#include "hl/dataview/model/hlconfigappearenums.h"

#include <QList>

class HLConfigChannelValueDisplayFormat;
class HLConfigDataDisplayFormatReal;
class HLConfigGraphAxisAppear;

class HLConfigGraphValueAxisPosition final : public HLConfigAppearEnumValue
{
public:
    HLConfigGraphValueAxisPosition(const char *id, const char *name);
};

class HLConfigGraphValueAxisPositions
{
public:
    static const HLConfigGraphValueAxisPosition &left();
    static const HLConfigGraphValueAxisPosition &right();
    static QList<const HLConfigGraphValueAxisPosition *> all();
    static const HLConfigGraphValueAxisPosition &fromJson(const QJsonValue &value,
                                                          const HLConfigGraphValueAxisPosition &def = left());
};

// The title text of a graph, stored as {"Text"} (the title appearance shares the object).
class HLConfigGraphTitle : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphTitle(HLConfig *root, QObject *parent = nullptr);
    HLConfigTextValue *text() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextValue *m_text;
};

// The range of a value axis: "MinValue", "MaxValue", "Autoscale"; a missing key keeps the current value.
class HLConfigGraphAxisScale : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisScale(HLConfig *root, double min = -10.0, double max = 10.0, bool autoscale = false);
    HLConfigGraphAxisScale(const HLConfigGraphAxisScale &other);
    // Copies the three values; marks nothing.
    HLConfigGraphAxisScale &operator=(const HLConfigGraphAxisScale &other);

    double scaleMin() const { return m_min; }
    double scaleMax() const { return m_max; }
    bool isAutoscale() const { return m_autoscale; }
    void setScaleMin(double min);
    void setScaleMax(double max);
    void setAutoscale(bool autoscale);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    double m_min;
    double m_max;
    bool m_autoscale;
};

class HLConfigGraphValueAxis : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphValueAxis(HLConfig *root, int id, const HLConfigGraphAxisScale &scale);
    HLConfigGraphValueAxis(HLConfig *root, int id);
    ~HLConfigGraphValueAxis() override;

    int id() const { return m_id; }
    const QString &name() const { return m_name; }
    HLConfigGraphAxisScale &scale() { return m_scale; }
    const HLConfigGraphAxisScale &scale() const { return m_scale; }
    const HLConfigGraphValueAxisPosition &position() const { return *m_position; }
    HLConfigDataDisplayFormatReal *axisValuesFormat() const { return m_axisFormat; }
    HLConfigChannelValueDisplayFormat *graphValuesFormat() const { return m_graphFormat; }
    bool isCustomAppearEnabled() const { return m_customAppear; }
    void setCustomAppearEnabled(bool enabled);
    HLConfigGraphAxisAppear *appearance() const { return m_appear; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void nameChanged(const QString &name);
    void positionChanged();

public slots:
    void setName(const QString &name);
    void setPosititionType(const HLConfigGraphValueAxisPosition &position);

private:
    QString defaultName() const;

    int m_id;
    QString m_name;
    HLConfigGraphAxisScale m_scale;
    const HLConfigGraphValueAxisPosition *m_position;
    HLConfigDataDisplayFormatReal *m_axisFormat;
    HLConfigChannelValueDisplayFormat *m_graphFormat;
    bool m_customAppear = false;
    HLConfigGraphAxisAppear *m_appear;
};

// The value axes of a graph ("AxesList": [{"id", "Config"}]); a new list holds one axis. An axis removed by
// removeAxis stays owned by the list until it goes (insertAxis may put it back); the axes a load replaces are
// deleted on the next pass of the event loop, so receivers of axisRemoved may still read them.
class HLConfigGraphValueAxes : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphValueAxes(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigGraphValueAxes() override;

    int count() const { return int(m_axes.size()); }
    HLConfigGraphValueAxis *axis(int index) const { return m_axes.value(index); }
    int axisIndex(int id) const;
    HLConfigGraphValueAxis *axisById(int id) const;
    int nextId() const { return m_nextId; }
    // Keeps id from being given to a new axis (an id a reference still waits for, though the list lacks it).
    void reserveId(int id);

    HLConfigGraphValueAxis *insertNewAxis(int position = -1);
    void insertAxis(HLConfigGraphValueAxis *axis, int position = -1);
    void removeAxis(int index);
    void moveAxis(HLConfigGraphValueAxis *axis, int to);
    void clear();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void axisAppend(HLConfigGraphValueAxis *axis, int pos);
    void axisRemoved(HLConfigGraphValueAxis *axis, int pos);
    void axisMoved(HLConfigGraphValueAxis *axis, int from, int to);

private:
    HLOwnedList<HLConfigGraphValueAxis> m_axes{HLOwnedList<HLConfigGraphValueAxis>::Owns};
    // Removed by removeAxis: owned until the list goes.
    HLOwnedList<HLConfigGraphValueAxis> m_removed{HLOwnedList<HLConfigGraphValueAxis>::Owns};
    int m_nextId = 0;
};

// A channel's reference to one axis of a list; it waits for an axis with its id to appear and keeps the id
// while that axis is away.
class HLConfigGraphValueAxisPtr : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphValueAxisPtr(HLConfigGraphValueAxes *axes);

    HLConfigGraphValueAxis *axis() const { return m_axis; }
    int axisId() const { return m_id; }
    void setAxis(HLConfigGraphValueAxis *axis);
    // Refers to the axis with that id: bound when the list holds it, else waiting for it (as loaded); -1 for none.
    void setAxisId(int id);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void axisAppend(HLConfigGraphValueAxis *axis);
    void axisRemoved(HLConfigGraphValueAxis *axis);
    void axisNameChanged(const QString &name);

public slots:
    void onAxisAppend(HLConfigGraphValueAxis *axis);
    void onAxisRemoved(HLConfigGraphValueAxis *axis);

private:
    void release();

    HLConfigGraphValueAxes *m_axes;
    HLConfigGraphValueAxis *m_axis = nullptr;
    int m_id = -1;
};

#endif // HLCONFIGGRAPHVALUEAXES_H
