#pragma once

#include <QList>
#include <QMetaType>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

// A customer's statement as BllCariKart::cariExtre gives it. The report home and the
// statement page hold the same object: the statement page writes the running balances
// into these rows and the home's collections list shows them.
struct MusteriExtreVerisi
{
    QList<QVariantMap> toplamlar; // "Toplamlar"
    QList<QVariantMap> extreListesi; // "ExtreListesi"

    static std::shared_ptr<MusteriExtreVerisi> mapten(const QVariantMap &m)
    {
        auto v = std::make_shared<MusteriExtreVerisi>();
        const QVariantList t = m.value(QStringLiteral("Toplamlar")).toList();
        for (const QVariant &x : t)
            v->toplamlar.append(x.toMap());
        const QVariantList s = m.value(QStringLiteral("ExtreListesi")).toList();
        v->extreListesi.reserve(s.size());
        for (const QVariant &x : s)
            v->extreListesi.append(x.toMap());
        return v;
    }
};

using MusteriExtrePaylasimi = std::shared_ptr<MusteriExtreVerisi>;
Q_DECLARE_METATYPE(MusteriExtrePaylasimi)
