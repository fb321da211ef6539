/*
 * Sets up two service paths on a FakeService, one that lists slips and one that takes warehouse
 * transfers. Both handlers share one in-memory slip list, filled from files at setup, so a
 * transfer posted to the second shows up in later answers of the first. The list handler looks at
 * the asked kinds first and then answers either from that shared list or from the other documents
 * joined with the caller's sales. Taken transfers are not written back to the files.
 */
#include "DemoDepo.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QVariantList>
#include <functional>
#include <memory>

namespace {

FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

// Names only the first file that fails, so one eksik can be passed through several reads and
// checked once at the end.
QVariant oku(const QString &veri, const QString &ad, QString *eksik)
{
    QFile f(QDir(veri).filePath(ad));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (!v.isValid() && eksik->isEmpty())
        *eksik = f.fileName();
    return v;
}

// Drops the time of day so that both ends of a range count as whole days. Text that cannot be read
// gives an invalid date, which the list handler takes as no limit at that end.
QDate gun(const QString &t)
{
    const auto k = KavTarih::oku(t);
    return k ? k->zaman.date() : QDate();
}

// sonRef is the last reference given out; it is raised before use, so the first transfer taken
// gets 9001.
struct Transferler
{
    QVariantList fisler;
    qint64 sonRef = 9000;
};

} // namespace

QString depoKur(FakeService &s, const QString &veri, std::function<QVariantList()> faturalar)
{
    QString eksik;
    const QVariantMap yollar = oku(veri, L("yollar.json"), &eksik).toMap();
    const QVariantList digerleri
        = oku(veri, yollar.value(L("/api/Belge/LogoStokFisListesi")).toString(), &eksik).toList();
    QVariantList kayitli = oku(veri, L("depo_transferleri.json"), &eksik).toList();
    kayitli << oku(veri, L("malzeme_fisleri.json"), &eksik).toList();
    // Leaves before any handler is registered, so a failed read adds neither path to the service.
    if (!eksik.isEmpty())
        return eksik;
    // Held by a shared pointer because the handlers outlive this call and must see the same list;
    // a copy in each would hide new transfers from the slip list.
    auto t = std::make_shared<Transferler>();
    // Day counts are fixed against this one moment at setup: -2 stays the same date however long
    // the service runs. Dates given as text are kept.
    const QDateTime simdi = QDateTime::currentDateTime();
    for (const QVariant &v : std::as_const(kayitli)) {
        QVariantMap f = v.toMap();
        const QVariant d = f.value(L("DATE_"));
        if (d.typeId() == QMetaType::Double || d.typeId() == QMetaType::LongLong || d.typeId() == QMetaType::Int)
            f.insert(L("DATE_"), simdi.addDays(d.toLongLong()).toString(Qt::ISODate));
        t->fisler << f;
    }
    s.isleyici(L("/api/Belge/LogoStokFisListesi"), [t, digerleri, faturalar](const FakeService::Istek &i) {
        // Only the stock-slip kinds (scrap, consumption, production input, carry-over, transfer,
        // count surplus and shortage) come from the warehouse's slips; other lists as before.
        static const QList<qint64> stokFisleri { 11, 12, 13, 14, 25, 50, 51 };
        QList<qint64> kodlar;
        for (const QVariant &k : KavJson::parse(i.form.value(L("trCodeArray")).toUtf8()).toList())
            kodlar << k.toLongLong();
        // Asking for no kind, or mixing kinds as in [25, 8], goes to the other lists; [25, 50]
        // stays with the stock slips.
        bool stokFisi = !kodlar.isEmpty();
        for (qint64 k : std::as_const(kodlar))
            stokFisi = stokFisi && stokFisleri.contains(k);
        // Whole days: the screens send a moment, or a day at midnight, at both ends.
        const QDate ilk = gun(i.form.value(L("tarih1")));
        const QDate son = gun(i.form.value(L("tarih2")));
        if (!stokFisi) {
            // the asked kinds and customer; the till's sales also within the asked days
            const QString cari = i.form.value(L("cari_id"), L("-1"));
            // An empty kind list lets every kind through, and -1, also the default when the field
            // is absent, stands for any customer.
            const auto istenen = [&](const QVariantMap &f) {
                return (kodlar.isEmpty() || kodlar.contains(f.value(L("TRCODE")).toLongLong()))
                    && (cari == L("-1") || f.value(L("CLIENTREF")).toString() == cari);
            };
            QVariantList l;
            for (const QVariant &v : digerleri)
                if (istenen(v.toMap()))
                    l << v;
            // Asked anew on each request, so later sales appear. The test is needed because
            // calling an empty std::function throws.
            for (const QVariant &v : faturalar ? faturalar() : QVariantList()) {
                const QDate g = gun(v.toMap().value(L("DATE_")).toString());
                if (istenen(v.toMap()) && !(ilk.isValid() && g < ilk) && !(son.isValid() && g > son))
                    l << v;
            }
            return basarili(l);
        }
        const QString kaynak = i.form.value(L("kaynakDepo"), L("-1"));
        const QString hedef = i.form.value(L("hedefDepo"), L("-1"));
        QVariantList l;
        for (const QVariant &v : t->fisler) {
            const QVariantMap f = v.toMap();
            if (!kodlar.contains(f.value(L("TRCODE")).toLongLong()))
                continue;
            const QDate g = gun(f.value(L("DATE_")).toString());
            if ((ilk.isValid() && g < ilk) || (son.isValid() && g > son))
                continue;
            // Warehouses are compared as text, since the form sends text; -1 leaves that side
            // open. When both are given, both must match.
            if ((kaynak != L("-1") && f.value(L("SOURCEINDEX")).toString() != kaynak)
                || (hedef != L("-1") && f.value(L("DESTINDEX")).toString() != hedef))
                continue;
            l << f;
        }
        return basarili(l);
    });
    s.isleyici(L("/api/Belge/DepoTransferi"), [t](const FakeService::Istek &i) {
        const QVariantList liste = KavJson::parse(i.form.value(L("eklenecek_siparisler")).toUtf8()).toList();
        for (const QVariant &v : liste) {
            const QVariantMap b = v.toMap().value(L("ORDER_FICHE")).toMap();
            const QString guid = b.value(L("GUID")).toString();
            // A transfer sent again with a known GUID is skipped but still answered as a success.
            // Slips added earlier in the same request count as known too; one without a GUID is
            // always added.
            bool var = false;
            for (const QVariant &f : std::as_const(t->fisler))
                var = var || (!guid.isEmpty() && f.toMap().value(L("GUID")).toString() == guid);
            if (var)
                continue;
            const auto tarih = KavTarih::oku(b.value(L("DATE_")).toString());
            // Kind 25 is among stokFisleri, which is what lets the list handler find the new slip.
            // Both warehouses come from the form, not the slip, so all slips of one request share
            // them. An unreadable date becomes the current moment.
            t->fisler << QVariantMap { { L("LOGICALREF"), ++t->sonRef }, { L("TRCODE"), 25 },
                { L("GUID"), guid }, { L("FICHENO"), b.value(L("FICHENO")) },
                { L("DATE_"), (tarih ? tarih->zaman : QDateTime::currentDateTime()).toString(Qt::ISODate) },
                { L("SALESMANREF"), b.value(L("SALESMANREF")) }, { L("NETTOTAL"), b.value(L("NETTOTAL")) },
                { L("SOURCEINDEX"), i.form.value(L("kaynak_depo")).toLongLong() },
                { L("DESTINDEX"), i.form.value(L("hedef_depo")).toLongLong() } };
        }
        return basarili(QVariantList());
    });
    return QString();
}
