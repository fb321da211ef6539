/*
 * Holds one cylinder card while it is edited, decides which fields may be shown and sends the card
 * to the service. The type, owner and manufacturer are kept as whole rows beside kart, and only
 * their LOGICALREF enters a snapshot or a request. Unsaved changes are found by comparing a fresh
 * snapshot with m_kayitli, which is taken in the constructor, after the look-ups of yukle and
 * after a successful save.
 */
#include "TupKimlikKartiYonetimPageState.h"

#include "BllCariKart.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "OrviaYetkileri.h"
#include "Static.h"

#include <QPointer>

namespace {

QString simdiMetni(const QDateTime &t)
{
    return KavTarih::servisMetni(t);
}

QVariantMap bos(const char *alan)
{
    // The placeholder carries the prompt under the key the page displays, NAME or DEFINITION_, and
    // a reference of -1, which kontrol takes as not chosen.
    return { { L("LOGICALREF"), qint64(-1) }, { L(alan), Static::getLangData(L("Seçmek için tıklayınız.")) } };
}

qint64 ref(const QVariantMap &m)
{
    return m.value(L("LOGICALREF")).toLongLong();
}

} // namespace

TupKimlikKartiYonetimPageState::TupKimlikKartiYonetimPageState(std::optional<QVariantMap> k, QObject *parent)
    : QObject(parent)
    , secilenTur(bos("NAME"))
    , secilenSahip(bos("DEFINITION_"))
    , secilenFirma(bos("DEFINITION_"))
{
    if (k) {
        kart = *k;
        m_kayitli = anlik();
        return;
    }
    const QDateTime simdi = QDateTime::currentDateTime();
    // The next test starts 315360000 seconds ahead, which is 3650 days of 86400 seconds; tarihSec
    // counts calendar years instead.
    kart = { { L("ID"), qint64(-1) }, { L("HAREKET_DURUM_ID"), qint64(1) }, { L("TUP_STOK_ID"), qint64(-1) },
        { L("TUP_SAHIBI_ID"), qint64(-1) }, { L("URETICI_FIRMA_ID"), qint64(-1) },
        { L("URETIM_TARIHI"), simdiMetni(simdi) }, { L("SON_TEST_TARIHI"), simdiMetni(simdi) },
        { L("GELECEK_TEST_TARIHI"), simdiMetni(simdi.addSecs(315360000)) } };
    // The text keys exist from the start, so the request holds them even when their fields were
    // never touched.
    for (const char *a : { "SERI_NO", "EK_BARKOD", "SERI_NO_ENT", "SERI_NO_SANBAK", "SERI_NO_URETICI", "URETICI",
             "ISLETME_BASINCI", "TEST_BASINCI", "STANDART_NO", "PI_KONTROL", "TUP_ET_KALINLIGI", "TUP_SU_HACMI",
             "TUP_AGIRLIK", "SON_TEST_YAPAN_KURULUS", "VANA_BAGLANTI" })
        kart.insert(L(a), QString());
    m_kayitli = anlik();
}

QVariantMap TupKimlikKartiYonetimPageState::anlik() const
{
    // Works on a copy, so a choice counts as a change although kart still has the old ids.
    QVariantMap m = kart;
    m.insert(L("TUP_STOK_ID"), ref(secilenTur));
    m.insert(L("TUP_SAHIBI_ID"), ref(secilenSahip));
    m.insert(L("URETICI_FIRMA_ID"), ref(secilenFirma));
    return m;
}

bool TupKimlikKartiYonetimPageState::kaydedilmemisVar() const
{
    return !kwAyniDeger(anlik(), m_kayitli);
}

bool TupKimlikKartiYonetimPageState::yeni() const
{
    const QVariant id = kart.value(L("ID"));
    // A missing ID, text that is no number (read as 0) and the -1 of a fresh card all mean new.
    return id.isNull() || !id.isValid() || id.toLongLong() <= 0;
}

void TupKimlikKartiYonetimPageState::yukle()
{
    if (yeni())
        return;
    alanListesi.clear();
    const QVariant deger = OrviaYetkileri::deger(L("TKK_ALAN_YETKI_LIST"));
    // If the right is not a JSON list in a string, the list stays empty and the guarded fields of
    // an existing card are hidden.
    if (deger.typeId() == QMetaType::QString) {
        const QVariant l = KavJson::parse(deger.toString().toUtf8());
        if (l.typeId() == QMetaType::QVariantList)
            for (const QVariant &v : l.toList())
                alanListesi << v.toString();
    }
    const auto tur = BllViewStokKarti().getAll({ { L("LOGICALREF"), kart.value(L("TUP_STOK_ID")) } });
    const auto sahip = BllCariKart().getAll({ { L("LOGICALREF"), kart.value(L("TUP_SAHIBI_ID")) } });
    const auto firma = BllCariKart().getAll({ { L("LOGICALREF"), kart.value(L("URETICI_FIRMA_ID")) } });
    if (!tur.isEmpty())
        secilenTur = tur.first();
    if (!sahip.isEmpty())
        secilenSahip = sahip.first();
    if (!firma.isEmpty())
        secilenFirma = firma.first();
    // The constructor's snapshot still had the placeholders' -1; without a new one, the look-ups
    // themselves would count as unsaved changes.
    m_kayitli = anlik();
    Q_EMIT degisti();
}

bool TupKimlikKartiYonetimPageState::alanKontrol(const QString &hak) const
{
    return yeni() || alanListesi.contains(hak);
}

QDateTime TupKimlikKartiYonetimPageState::onYilSonra(const QDate &t)
{
    // For 29 February 2024 this gives 29 February 2034, which is not valid, so the result is 1
    // March 2034.
    QDate d(t.year() + 10, t.month(), t.day());
    // 29 February of a year without one is 1 March, not the 28th
    if (!d.isValid())
        d = QDate(t.year() + 10, t.month() + 1, 1);
    return QDateTime(d, QTime(0, 0));
}

void TupKimlikKartiYonetimPageState::tarihSec(const QString &anahtar, const QDate &tarih)
{
    const QTime saat = QTime::currentTime();
    // The picked day gets the present clock time: 10 May 2025 chosen at 14:30 is stored as 14:30
    // that day, and as a last test it sets the next one to 10 May 2035, 00:00.
    kart.insert(anahtar, simdiMetni(QDateTime(tarih, saat)));
    if (anahtar == QLatin1String("SON_TEST_TARIHI"))
        kart.insert(L("GELECEK_TEST_TARIHI"), simdiMetni(onYilSonra(tarih)));
    Q_EMIT degisti();
}

bool TupKimlikKartiYonetimPageState::kontrol() const
{
    return ref(secilenTur) > 0 && ref(secilenSahip) > 0;
}

QCoro::Task<void> TupKimlikKartiYonetimPageState::kaydet()
{
    QPointer<TupKimlikKartiYonetimPageState> ben(this);
    if (!kontrol()) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Lütfen eksik alanları kontrol ediniz."), 1000);
        co_return;
    }
    QVariantMap gonderilen = kart;
    gonderilen.insert(L("TUP_STOK_ID"), ref(secilenTur));
    gonderilen.insert(L("TUP_SAHIBI_ID"), ref(secilenSahip));
    // kontrol does not ask for a manufacturer, so a card without one is sent with -1.
    gonderilen.insert(L("URETICI_FIRMA_ID"), ref(secilenFirma) > 0 ? ref(secilenFirma) : qint64(-1));
    if (yeni()) {
        gonderilen.insert(L("ISLEM_TARIHI"), simdiMetni(QDateTime::currentDateTime()));
        gonderilen.insert(
            L("ISLEMI_YAPAN_KULLANICI_ID"), KavLocalStorage().storagePersonelGetirMapped().value(L("ID")));
    }
    // the service wrapper lives in this frame: the page may close before the answer
    TupKimlikKartiBack back;
    const IslemSonucu c = co_await back.tupKimlikKartiEkleGuncelle(gonderilen);
    if (!ben)
        co_return;
    if (c.kod() == 1) {
        // The card and the snapshot are updated before the signal, so a listener that asks
        // kaydedilmemisVar gets false.
        kart = gonderilen;
        m_kayitli = anlik();
        Q_EMIT kartKaydedildi(kart);
        // the download runs on while the user answers
        auto *bll = new BllTupKimlikKarti;
        // The pointer is passed as a parameter because parameters are copied into the coroutine's
        // frame, while captures would end with the temporary lambda. The coroutine deletes the
        // object when the download is done.
        [](BllTupKimlikKarti *b) -> QCoro::Task<void> {
            co_await b->syncTupKimlikKarti();
            delete b;
        }(bll);
        if (!yazdirSor)
            co_return;
        const bool evet = co_await yazdirSor();
        if (!ben || !evet || !barkodYazdir)
            co_return;
        // The label gets the card as the service returned it, not the map that was sent.
        co_await barkodYazdir(c.SonucJSON.toMap());
        co_return;
    }
    if (c.kod() == 2)
        KwDialogs::snackBar(dil("Uyarı"), dil("Seri Numarası Kullanımda"), 1000);
    else
        // the service's reason and whether the card was kept, long enough to be read
        KwDialogs::snackBar(dil("Uyarı"), kwKayitHatasi(dil("Tüp Kimlik Kartı Yönetim"), c), 4000);
}
