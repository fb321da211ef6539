/*
 * Loads one day's sales with the recipes of each product, keeps the user's ticks and quantities in
 * satirlar, and turns the ticked recipes into production orders. The edit methods change satirlar
 * in place, and kaydet passes it to emirler, asks for confirmation, sends the orders one by one
 * and reloads. Coroutines test a QPointer to this object after an await, as it may be gone by
 * then.
 */
#include "UretimSatistanPageState.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"

#include <QDate>

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

namespace {

QDateTime gunBasi(const QDate &gun)
{
    return QDateTime(gun, QTime(0, 0));
}

QVariantMap isaretle(QVariantMap satir, bool secili)
{
    satir.insert(L("SELECTED"), secili);
    QVariantList receteler = satir.value(L("RECETE_BASLIK")).toList();
    // toMap and toList return copies, so each changed map is written back into the list and the
    // list back into the row; without that the marks would be lost.
    for (QVariant &r : receteler) {
        QVariantMap m = r.toMap();
        m.insert(L("SELECTED"), secili);
        r = m;
    }
    satir.insert(L("RECETE_BASLIK"), receteler);
    return satir;
}

} // namespace

UretimSatistanPageState::UretimSatistanPageState(QObject *parent)
    : QObject(parent)
{
    filtre = { { L("aranan"), QString() }, { L("tarih"), gunBasi(QDate::currentDate()) } };
}

void UretimSatistanPageState::initState()
{
    satisReceteleriGetir();
}

QCoro::Task<void> UretimSatistanPageState::satisReceteleriGetir()
{
    QPointer<UretimSatistanPageState> ben(this);
    const quint64 no = m_yuklemeler.basla();
    const std::optional<QList<QVariantMap>> l
        = co_await m_back.getSatisReceteleri(filtre.value(L("aranan")).toString(), filtre.value(L("tarih")).toDateTime());
    // The number taken before the request tells whether a newer load has begun since. A late or
    // failed answer leaves the rows as they are.
    if (!ben || !m_yuklemeler.enYeni(no) || !l)
        co_return;
    satirlar.clear();
    // Each load starts with nothing ticked, so a reload also drops the ticks and typed quantities
    // of the former rows.
    for (const QVariantMap &s : *l)
        satirlar << isaretle(s, false);
    Q_EMIT degisti();
}

QCoro::Task<void> UretimSatistanPageState::ara(QString metin)
{
    filtre.insert(L("aranan"), metin);
    co_await satisReceteleriGetir();
}

QCoro::Task<void> UretimSatistanPageState::tarihSec()
{
    QPointer<UretimSatistanPageState> ben(this);
    KwDialogs d;
    const std::optional<QDate> gun = co_await d.dateTimePicker(baglam);
    // Closing the picker without a day keeps the old date and starts no load.
    if (!ben || !gun)
        co_return;
    filtre.insert(L("tarih"), gunBasi(*gun));
    co_await satisReceteleriGetir();
}

void UretimSatistanPageState::satirSec(int satir, bool secili)
{
    if (satir < 0 || satir >= satirlar.size())
        return;
    // Ticking a product ticks all its recipes, and unticking it clears them all.
    satirlar[satir] = isaretle(satirlar.at(satir), secili);
    Q_EMIT degisti();
}

void UretimSatistanPageState::receteSec(int satir, int recete, bool secili)
{
    if (satir < 0 || satir >= satirlar.size())
        return;
    QVariantList receteler = satirlar.at(satir).value(L("RECETE_BASLIK")).toList();
    if (recete < 0 || recete >= receteler.size())
        return;
    QVariantMap r = receteler.at(recete).toMap();
    r.insert(L("SELECTED"), secili);
    receteler[recete] = r;
    // Only this recipe changes; the product's own SELECTED stays as it was. That does not affect
    // the orders, since emirler looks at the recipes' marks alone.
    satirlar[satir].insert(L("RECETE_BASLIK"), receteler);
    Q_EMIT degisti();
}

void UretimSatistanPageState::tumunuSec()
{
    tumunuSecili = !tumunuSecili;
    for (QVariantMap &s : satirlar)
        s = isaretle(s, tumunuSecili);
    Q_EMIT degisti();
}

void UretimSatistanPageState::miktarDegistir(int satir, double miktar)
{
    // A quantity of 0 or less is ignored and the last valid one stays. No degisti follows, because
    // a redraw would replace the field the user is typing in.
    if (satir < 0 || satir >= satirlar.size() || miktar <= 0)
        return;
    satirlar[satir].insert(L("MIKTAR"), miktar);
}

QList<SatisUretimEmri> UretimSatistanPageState::emirler(const QList<QVariantMap> &satirlar, QStringList *gecersizler)
{
    QList<SatisUretimEmri> l;
    for (const QVariantMap &s : satirlar) {
        for (const QVariant &v : s.value(L("RECETE_BASLIK")).toList()) {
            const QVariantMap r = v.toMap();
            if (!r.value(L("SELECTED")).toBool())
                continue;
            SatisUretimEmri e;
            e.receteRef = tamsayi(r.value(L("BOMREF")), -1);
            // The order's name is what the user sees if it fails, such as "Bread - Standard", or
            // just "Bread" when the recipe has no name.
            e.ad = s.value(L("NAME")).toString();
            const QString recete = r.value(L("BOMNAME")).toString();
            if (!recete.isEmpty())
                e.ad += L(" - ") + recete;
            const double bolen = sayi(r.value(L("UINFO1")));
            // a recipe without its unit factor would send an infinite quantity
            if (bolen == 0) {
                if (gecersizler)
                    *gecersizler << e.ad;
                continue;
            }
            // With 12 sold, UINFO2 1 and UINFO1 4 the order is for 12 × 1 ÷ 4 = 3.
            e.miktar = sayi(s.value(L("MIKTAR"))) * sayi(r.value(L("UINFO2"))) / bolen;
            l << e;
        }
    }
    return l;
}

QString UretimSatistanPageState::hataMetni(const QStringList &adlar)
{
    return dil("Aşağıdaki ürünlerin üretiminde hatalar meydana geldi") + L("\r\n") + adlar.join(L("\r\n"));
}

QCoro::Task<void> UretimSatistanPageState::kaydet()
{
    // Stops a second click from sending the same orders while the first run is suspended. Every
    // later exit that leaves this object alive must reset the flag, or saving stays blocked.
    if (m_calisiyor)
        co_return;
    QStringList gecersiz;
    // The orders are fixed here, so ticks changed while the question is open do not alter what is
    // sent.
    const QList<SatisUretimEmri> l = emirler(satirlar, &gecersiz);
    // When only invalid recipes are ticked the run goes on: no question is asked and nothing is
    // sent, but their names are reported at the end.
    if (l.isEmpty() && gecersiz.isEmpty())
        co_return;
    QPointer<UretimSatistanPageState> ben(this);
    m_calisiyor = true;
    KwDialogs d;
    if (!l.isEmpty()) {
        const QString soru = QString::number(l.size()) + L(" ") + dil("' tane reçete üretime girecek, onaylıyor musunuz?");
        const bool evet = co_await d.showAlert(baglam, dil("Uyarı"), soru, true);
        if (!ben)
            co_return;
        if (!evet) {
            m_calisiyor = false;
            co_return;
        }
    }
    const QVariantMap ayar = Static::ayarlarJsonSistem().value(L("URETIM_AYAR")).toMap();
    // Starts with the recipes that had no unit factor, so that they and the refused orders are
    // reported in one message.
    QStringList reddedilen = gecersiz;
    const QString gun = filtre.value(L("tarih")).toDateTime().date().toString(Qt::ISODate);
    // Each order waits for the answer to the one before. A refused order is noted by name and the
    // rest are still sent.
    for (const SatisUretimEmri &e : l) {
        UretimSecenekleri s;
        s.kaynakDepo = tamsayi(ayar.value(L("HAMMADDE_DEPOSU")), 0);
        s.hedefDepo = tamsayi(ayar.value(L("URETIMDEN_GIRIS_DEPOSU")), 0);
        // one recipe of one day's sales is one run, kept until the service answers it
        s.bekleyenAnahtari = L("uretimSatistan/%1/%2").arg(gun).arg(e.receteRef);
        const bool tamam = co_await m_back.uret(e.miktar, QDateTime::currentDateTime(), e.receteRef, QString(), s);
        if (!ben)
            co_return;
        if (!tamam)
            reddedilen << e.ad;
    }
    yapilamayanlar = reddedilen;
    if (reddedilen.isEmpty()) {
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basariyla_tamamlandi"), 1500);
    } else {
        co_await d.showAlert(baglam, dil("Uyarı"), hataMetni(reddedilen), false);
        if (!ben)
            co_return;
    }
    m_calisiyor = false;
    // The reload unticks every row, so the select-all mark is cleared to agree with it.
    tumunuSecili = false;
    co_await satisReceteleriGetir();
}
