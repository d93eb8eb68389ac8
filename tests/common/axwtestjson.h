#ifndef AXWTESTJSON_H
#define AXWTESTJSON_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtGlobal>

namespace AxwTest {

// The object of a JSON text written in a test; a text that does not parse warns and gives an empty object.
inline QJsonObject parseJson(const QByteArray &json)
{
    QJsonParseError e;
    const QJsonObject obj = QJsonDocument::fromJson(json, &e).object();
    if (e.error != QJsonParseError::NoError)
        qWarning("bad JSON in the test: %s", qPrintable(e.errorString()));
    return obj;
}

// What item.save(QJsonObject &) writes into an empty object.
template <typename T> QJsonObject saved(T &item)
{
    QJsonObject obj;
    item.save(obj);
    return obj;
}

} // namespace AxwTest

#endif // AXWTESTJSON_H
