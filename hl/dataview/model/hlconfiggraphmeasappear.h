/*
 * Joins the values box known from the cursor with a line and its endings, both created by the
 * constructor. Callers change the look through valuesRect() and line(), as there are no setters
 * here.
 */
#ifndef HLCONFIGGRAPHMEASAPPEAR_H
#define HLCONFIGGRAPHMEASAPPEAR_H

#include "hl/dataview/model/hlconfiggraphcursorappear.h"
#include "hl/dataview/model/hlconfiggraphlineappear.h"

// The look of a measurement: its values box and its line.
class HLConfigGraphMeasAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphMeasAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigGraphValuesRectAppear *valuesRect() const { return m_rect; }
    HLConfigGraphLineAppear *line() const { return m_line; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphValuesRectAppear *m_rect;
    HLConfigGraphLineAppear *m_line;
};

#endif // HLCONFIGGRAPHMEASAPPEAR_H
