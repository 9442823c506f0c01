#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <utility>

namespace velmora::description {

// What a window, a font and a control are when a description does not say: a file states
// only what differs from these.
extern const QJsonObject kFormDefaults;
extern const QJsonObject kFontDefaults;
extern const QJsonObject kControlDefaults;

// `over`'s font parts laid over `base`'s.
QJsonObject fontOver(const QJsonObject& over, const QJsonObject& base);

// Named styles: a window's own, then the shared ones of content/forms/styles.json.
struct Styles {
    QJsonObject own;
    QJsonObject shared;
    QString sharedFile;

    // The style called `name` and where it is defined; a style that names itself as its
    // base means the shared style it overrides.
    std::optional<std::pair<QJsonObject, bool>> find(const QString& name, bool skipOwn = false) const;

    // The properties style `name` gives, its bases' laid below; empty with `error` set
    // when a style is unknown or the chain loops.
    QJsonObject properties(const QString& name, QString* error, bool skipOwn = false, int depth = 0) const;

    // `own` over `base`: own properties win, fonts merge part by part.
    static QJsonObject layOver(const QJsonObject& own, QJsonObject base);

    // A control's own properties laid over those of the style it names.
    QJsonObject expand(const QJsonObject& control, QString* error) const;
};

}  // namespace velmora::description
