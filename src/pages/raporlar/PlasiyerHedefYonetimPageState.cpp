/*
 * Holds one salesman target as the map sent to the service, with the salesmen kept apart as a list
 * until saving. A target passed in is copied into kayit; without one the record starts with ID -1
 * and a period of one year. Edits change kayit or secilenler in memory, and kaydet first writes
 * the list back into kayit as comma text. The lines and the parent come by separate calls that go
 * by the ID and PARENT_ID in kayit.
 */
#include "PlasiyerHedefYonetimPageState.h"

#include "BllKullanici.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"

#include <QWidget>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

PlasiyerHedefYonetimPageState::PlasiyerHedefYonetimPageState(std::optional<QVariantMap> hedef, QDate bugun)
    : yeni(!hedef)
{
    if (hedef) {
        kayit = *hedef;
        baslik = metin(kayit.value(L("ADI")));
        secilenler = satisElemanlariOku(metin(kayit.value(L("SATIS_ELEMANI_ID_ARRAY"))));
    } else {
        baslik = dil("Yeni");
        // The period runs from 1 January to 1 January of the next year: on 10 May 2024 it is
        // 2024-01-01 to 2025-01-01.
        const int yil = bugun.year();
        kayit = { { L("ID"), qint64(-1) }, { L("PARENT_ID"), QVariant() }, { L("ADI"), QString() },
            { L("BASLANGIC_TARIHI"), KavTarih::servisMetni(QDate(yil, 1, 1).startOfDay()) },
            { L("BITIS_TARIHI"), KavTarih::servisMetni(QDate(yil + 1, 1, 1).startOfDay()) },
            { L("SATIS_ELEMANI_ID_ARRAY"), QString() } };
    }
}

void PlasiyerHedefYonetimPageState::kullanicilariGetir()
{
    QVariantList l;
    for (const QVariantMap &k : BllKullanici().okunurKullanicilar(true))
        l << k;
    kullanicilar = l;
}

QCoro::Task<void> PlasiyerHedefYonetimPageState::detaylariGetir()
{
    detaylar = co_await back.plasiyerHedefDetaylari(KavDeger::tamsayi(kayit.value(L("ID")), -1));
}

QCoro::Task<void> PlasiyerHedefYonetimPageState::ustHedefGetir()
{
    const qint64 ust = KavDeger::tamsayi(kayit.value(L("PARENT_ID")), -1);
    // Zero and negative numbers count as no parent, so no call is made and ustHedef stays as it
    // is.
    if (ust <= 0)
        co_return;
    ustHedef = co_await back.plasiyerHedefGetirID(ust);
}

void PlasiyerHedefYonetimPageState::ustHedefSecildi(const QVariant &secim)
{
    if (secim.typeId() != QMetaType::QVariantMap || secim.toMap().isEmpty())
        return;
    ustHedef = secim.toMap();
    // Changed together with ustHedef, because the page shows the one and saving sends the other.
    kayit.insert(L("PARENT_ID"), ustHedef->value(L("ID")));
}

void PlasiyerHedefYonetimPageState::ustHedefTemizle()
{
    // The key stays with a null value, as in a new record, so the saved map still carries
    // PARENT_ID.
    kayit.insert(L("PARENT_ID"), QVariant());
    ustHedef.reset();
}

void PlasiyerHedefYonetimPageState::tarihDegisti(const QString &anahtar, const QVariant &deger)
{
    QDateTime t;
    if (deger.typeId() == QMetaType::QDate)
        t = deger.toDate().startOfDay();
    else if (deger.typeId() == QMetaType::QDateTime)
        t = deger.toDateTime();
    // Values of other types leave t invalid, and so do not reach the record.
    if (t.isValid())
        kayit.insert(anahtar, KavTarih::servisMetni(t));
}

QDate PlasiyerHedefYonetimPageState::tarih(const QString &anahtar, QDate bugun) const
{
    const auto t = KavTarih::oku(metin(kayit.value(anahtar)));
    // The fallback is only for display: a date that cannot be read shows as today while kayit
    // keeps its text.
    return t ? t->zaman.date() : bugun;
}

QCoro::Task<bool> PlasiyerHedefYonetimPageState::kaydet(QPointer<QWidget> editor)
{
    // The box changes only secilenler, so skipping this step would send the salesmen as they were
    // last written.
    kayit.insert(L("SATIS_ELEMANI_ID_ARRAY"), satisElemanlariYaz(secilenler));
    kayit.insert(L("BASLANGIC_TARIHI"), metin(kayit.value(L("BASLANGIC_TARIHI"))));
    kayit.insert(L("BITIS_TARIHI"), metin(kayit.value(L("BITIS_TARIHI"))));
    co_return co_await back.plasiyerHedefEkleGuncelle(kayit, editor);
}

QCoro::Task<bool> PlasiyerHedefYonetimPageState::detaySil(QPointer<QWidget> baglam, QVariantMap detay)
{
    const bool evet
        = co_await back.dialogs().silmeSor(baglam, dil("Uyarı"), dil("İlgili kayıt silinecektir. Onaylıyor musunuz?"));
    if (!evet)
        co_return false;
    const bool silindi = co_await back.plasiyerHedefDetaySil(KavDeger::tamsayi(detay.value(L("ID")), -1));
    // Reloads even when the deletion failed, so the list shows what the service holds; silindi
    // keeps the deletion's own result.
    co_await detaylariGetir();
    co_return silindi;
}

QVariantList PlasiyerHedefYonetimPageState::satisElemanlariOku(const QString &metin)
{
    QVariantList l;
    for (const QString &parca : metin.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = parca.trimmed().toLongLong(&ok);
        if (ok)
            l << n;
    }
    return l;
}

QString PlasiyerHedefYonetimPageState::satisElemanlariYaz(const QVariantList &secilenler)
{
    // satisElemanlariOku splits the lone comma into two empty pieces and skips both, so an empty
    // choice reads back as empty.
    if (secilenler.isEmpty())
        return L(",");
    QString s;
    for (const QVariant &v : secilenler)
        s += QString::number(KavDeger::tamsayi(v, 0)) + QLatin1Char(',');
    return s;
}

QVariantList PlasiyerHedefYonetimPageState::moduller()
{
    // Lines store these IDs under MODUL, so renumbering them would give existing lines another
    // module name.
    return { QVariantMap { { L("ID"), 1 }, { L("ADI"), dil("Sipariş") } },
        QVariantMap { { L("ID"), 2 }, { L("ADI"), dil("Fatura") } },
        QVariantMap { { L("ID"), 3 }, { L("ADI"), dil("İrsaliye") } },
        QVariantMap { { L("ID"), 4 }, { L("ADI"), dil("Tahsilat") } } };
}

QString PlasiyerHedefYonetimPageState::modulAdi(const QVariant &modul)
{
    // The fallback -1 matches none of the choices, so a new line without a module gets an empty
    // name.
    const qint64 m = KavDeger::tamsayi(modul, -1);
    for (const QVariant &v : moduller())
        if (v.toMap().value(L("ID")).toLongLong() == m)
            return v.toMap().value(L("ADI")).toString();
    return {};
}
