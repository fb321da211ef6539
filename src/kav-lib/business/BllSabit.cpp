/*
 * Downloads the constant groups into the table and turns the stored rows into one model of lists.
 * Rows are told apart by TYPE, and the JSON text of each is parsed, checked and, where the group
 * has a sort field, ordered by it. Reading stops at the first bad row; what was read before it is
 * still returned, once the replaceable warning function has been given the message.
 */
#include "BllSabit.h"

#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "M_SABIT.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QDebug>
#include <algorithm>
#include <exception>

namespace {

// One client for the whole program, made on first use, so it outlives the repository object that
// starts a download.
KavHttp &kavHttp()
{
    static KavHttp http;
    return http;
}

QList<QVariantMap> tipSatirlari(const QList<QVariantMap> &satirlar, int tip)
{
    QList<QVariantMap> sonuc;
    for (const QVariantMap &s : satirlar)
        if (s.value(QStringLiteral("TYPE")).toInt() == tip)
            sonuc.append(s);
    return sonuc;
}

// A null column counts as an empty list; text that does not parse, or parses to something other
// than a list, throws with its first 80 characters.
QVariantList coz(const QVariantMap &satir)
{
    const QVariant json = satir.value(QStringLiteral("JSON_OBJECT"));
    const QString metin = json.isNull() ? QStringLiteral("[]") : json.toString();
    QString hata;
    const QVariant v = KavJson::parse(metin.toUtf8(), &hata);
    if (!hata.isEmpty() || v.typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Sabit listesi okunamadı: ") + metin.left(80));
    return v.toList();
}

// By code unit, no locale: capitals before small letters.
void sirala(QVariantList &liste, const QString &anahtar)
{
    for (const QVariant &v : liste)
        if (!v.toMap().contains(anahtar))
            throw KayitOkumaHatasi(QStringLiteral("Sabitte sıralama alanı yok: ") + anahtar);
    std::stable_sort(liste.begin(), liste.end(), [&](const QVariant &a, const QVariant &b) {
        return a.toMap().value(anahtar).toString() < b.toMap().value(anahtar).toString();
    });
}

} // namespace

// Gives the stored function by reference so that it can be replaced; an empty one must not be
// installed, as calling it throws.
std::function<QCoro::Task<void>(QString)> &BllSabit::uyari()
{
    static std::function<QCoro::Task<void>(QString)> f = [](QString mesaj) -> QCoro::Task<void> {
        qWarning() << "Uyarı:" << mesaj;
        co_return;
    };
    return f;
}

QCoro::Task<void> BllSabit::syncSabitler(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/belge/sabitler");
    cagri.showLoading = showLoading;
    TamIndirme::Okuyucu okuyucu = TamIndirme::tekTablo(tabloAdi(), M_SABIT::tanim());
    ArtimliIndirme::Modul modul { QStringLiteral("sabitler"), Static::getLangData(QStringLiteral("sabitler")) };
    co_await TamIndirme::arkadaDoldur(kavHttp(), std::move(cagri), std::move(okuyucu), std::move(modul));
}

QCoro::Task<M_SABIT_MODEL> BllSabit::sabitleriGetir()
{
    M_SABIT_MODEL model;
    QString hata;
    try {
        const QList<QVariantMap> satirlar = getAll();
        // The order matters on failure: a bad TYPE 3 row leaves groups 1 and 2 filled and the
        // later ones, projects included, empty. Groups without a sort field keep the order of the
        // stored list.
        const struct { int tip; QVariantList *alan; const char *anahtar; } gruplar[] = {
            { 1, &model.odemePlanlari, "DEFINITION_" }, { 2, &model.tasiyicilar, "TITLE" },
            { 3, &model.ticariIslemGruplari, "GDEF" }, { 4, &model.teslimSekilleri, "SDEF" },
            { 7, &model.ozelKodlar, "DEFINITION_" }, { 5, &model.bildirimTurleri, nullptr },
            { 6, &model.bildirimModulleri, nullptr } };
        for (const auto &g : gruplar) {
            const QList<QVariantMap> tip = tipSatirlari(satirlar, g.tip);
            if (tip.isEmpty())
                continue;
            QVariantList ilk;
            for (qsizetype i = 0; i < tip.size(); ++i) {
                // Each row of the group is parsed though only the first supplies the list, so a
                // bad later row still ends the reading.
                QVariantList l = coz(tip.at(i));
                if (i == 0)
                    ilk = l;
            }
            *g.alan = ilk;
            if (g.anahtar)
                sirala(*g.alan, QLatin1String(g.anahtar));
        }
        const QList<QVariantMap> proje = tipSatirlari(satirlar, 8);
        // Null is not an empty list here: in the first row it skips the group, in a later one it
        // throws.
        if (!proje.isEmpty() && !proje.first().value(QStringLiteral("JSON_OBJECT")).isNull()) {
            QVariantList ilk;
            for (qsizetype i = 0; i < proje.size(); ++i) {
                if (proje.at(i).value(QStringLiteral("JSON_OBJECT")).isNull())
                    throw KayitOkumaHatasi(QStringLiteral("Proje kodu satırında liste yok"));
                QVariantList l = coz(proje.at(i));
                if (i == 0)
                    ilk = l;
            }
            model.projeKodlari = ilk;
        }
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    // C++ allows no co_await inside a catch handler, so the message is carried out to here.
    if (!hata.isEmpty())
        co_await uyari()(hata);
    co_return model;
}
