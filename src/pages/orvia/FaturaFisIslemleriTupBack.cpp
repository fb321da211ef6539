/*
 * Builds and saves the cylinder lines of a document: a card is checked, becomes a pending cylinder
 * line with a gas line where one is due, and the pending lines end as an incoming and an outgoing
 * note or as a depot transfer. The module code (MU, DT, DLM) and the customer select the pending
 * rows through bekleyenSahibi, so adding, editing and deleting address the same set. Methods that
 * change those rows ask gonderimBekliyor first and stop while an earlier submission is unsettled.
 * Coroutines keep a copy of m_o so the repositories outlive a co_await, and those that go on to
 * use members test a weak copy of m_canli first.
 */
#include "FaturaFisIslemleriTupBack.h"

#include "BekleyenGonderim.h"
#include "BekleyenSatirlar.h"
#include "BllCariKart.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "M_ORDER_FICHE.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "OrviaYetkileri.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDateTime>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

// A number of the map, nothing when missing or not a number.
std::optional<qint64> sayiAl(const QVariantMap &m, const char *alan)
{
    const QVariant v = m.value(L(alan));
    if (!KavJson::sayiMi(v))
        return std::nullopt;
    return v.toLongLong();
}

qint64 sayiVeya(const QVariantMap &m, const char *alan, qint64 yoksa)
{
    return sayiAl(m, alan).value_or(yoksa);
}

// Looked up again on each call. Without the ORVIA_AYARLARI entry this is an empty map, so the
// checks that depend on a setting are off.
QVariantMap orviaAyarlari()
{
    return Static::ayarlarJsonSistem().value(L("ORVIA_AYARLARI")).toMap();
}

// A missing key switches its check off.
std::optional<qint64> ayar(const char *anahtar)
{
    return sayiAl(orviaAyarlari(), anahtar);
}

// Whether the setting is a list of maps with one whose LOGICALREF is ref.
bool listede(const char *anahtar, std::optional<qint64> ref)
{
    // A card without a reference is in no list, so it gains no exemption.
    if (!ref)
        return false;
    const QVariant v = orviaAyarlari().value(L(anahtar));
    if (v.typeId() != QMetaType::QVariantList)
        return false;
    for (const QVariant &g : v.toList()) {
        if (g.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant r = g.toMap().value(L("LOGICALREF"));
        if (KavJson::sayiMi(r) && r.toLongLong() == *ref)
            return true;
    }
    return false;
}

// Nothing stays distinct from depot 0, because the callers choose different fallbacks:
// detayEkleTupGaz takes 0, tupKalemleri takes -1.
std::optional<qint64> kullaniciDeposu()
{
    return sayiAl(KavLocalStorage().personel(), "WAREHOUSE_REF");
}

// The states 8 and 9 also stand in the query of listeKartlari for mode 2; change both together. A
// card without a state does not count as being at a customer.
bool musteride(const QVariantMap &kart)
{
    const auto d = sayiAl(kart, "HAREKET_DURUM_ID");
    return d && (*d == 8 || *d == 9);
}

// States refused when the due date control is on, both in eklemedenOncekiSonKontrol and in the
// hand selection of tupKalemleri. A missing state is not refused.
bool vadeliDurum(const QVariantMap &kart)
{
    static const QSet<qint64> durumlar { 5, 7, 10, 11, 12 };
    const auto d = sayiAl(kart, "HAREKET_DURUM_ID");
    return d && durumlar.contains(*d);
}

// A task that is already finished, for a callback that must return one but awaits nothing. The
// calling lambda thus stays a plain function and has used its captures before it returns.
QCoro::Task<void> bitti()
{
    co_return;
}

QVariantList haritalar(const QList<M_ORDER_LINE> &satirlar)
{
    QVariantList l;
    for (const M_ORDER_LINE &s : satirlar)
        l << s.toJson();
    return l;
}

} // namespace

// Counts only rows with SPECODE TUP, grouped by STOCKREF and then by movement code. Three rows of
// one stock with the codes MDC, MDC and BSA give tupSayisi 3, verilen 2, alinan 1, dolu 2, bos 1,
// and one group with two movements counted 2 and 1.
EklenenTupOzeti EklenenTupOzeti::hesapla(const QList<QVariantMap> &satirlar)
{
    // A code in neither of the first two sets counts as neither given nor received, while a code
    // outside the third counts as full. So bos + dolu equals tupSayisi, but verilen + alinan can
    // be smaller.
    static const QSet<QString> verilenler { L("MDC"), L("MBC"), L("BDT"), L("DDT") };
    static const QSet<QString> alinanlar { L("MBG"), L("BSA"), L("DSA"), L("MDG"), L("ATG") };
    static const QSet<QString> boslar { L("BSA"), L("MBC"), L("MBG") };

    EklenenTupOzeti o;
    QStringList tumSeriler;
    // QHash has no fixed order, so this list keeps the stocks in the order they first appear.
    QList<qint64> sira;
    QHash<qint64, QList<QVariantMap>> turler;
    for (const QVariantMap &s : satirlar) {
        if (s.value(L("SPECODE")).toString() != L("TUP"))
            continue;
        ++o.tupSayisi;
        tumSeriler << s.value(L("SERI_NO_URETICI")).toString();
        const qint64 ref = s.value(L("STOCKREF")).toLongLong();
        if (!turler.contains(ref))
            sira << ref;
        turler[ref] << s;
    }
    for (const qint64 ref : std::as_const(sira)) {
        const QList<QVariantMap> &grup = turler[ref];
        QVariantList hareketler;
        QStringList kodlar;
        QHash<QString, qint64> adet;
        QHash<QString, QVariantMap> ilk;
        QStringList seriler;
        for (const QVariantMap &s : grup) {
            const QString kod = s.value(L("TH_KISA_KOD")).toString();
            // The first row of a code supplies the icon and class of its movement entry; kodlar
            // keeps the order of first appearance.
            if (!adet.contains(kod)) {
                kodlar << kod;
                ilk.insert(kod, s);
            }
            ++adet[kod];
            seriler << s.value(L("SERI_NO_URETICI")).toString();
        }
        for (const QString &kod : std::as_const(kodlar)) {
            const qint64 n = adet.value(kod);
            hareketler << QVariantMap { { L("NAME"), kod }, { L("COUNT"), n },
                { L("ICON"), ilk[kod].value(L("TH_FA_ICON")) }, { L("CLASS"), ilk[kod].value(L("TH_CSS_CLASS")) } };
            if (verilenler.contains(kod))
                o.verilen += n;
            else if (alinanlar.contains(kod))
                o.alinan += n;
            if (boslar.contains(kod))
                o.bos += n;
            else
                o.dolu += n;
        }
        // first() is valid here because a group comes into being only when a row is appended to
        // it.
        o.gruplar << QVariantMap { { L("TUP_STOK_ADI"), grup.first().value(L("STOCK_NAME")) },
            { L("TUP_STOCKREF"), ref }, { L("TUP_SAYISI"), qint64(grup.size()) }, { L("TUP_HAREKETLERI"), hareketler },
            { L("SERI_NOLAR"), seriler.join(QLatin1Char(',')) } };
    }
    o.seriNolar = tumSeriler.join(QLatin1Char(','));
    return o;
}

// The difference is given minus received: 2 given and 1 received show 1, and more received than
// given shows a negative number.
QString EklenenTupOzeti::altBilgi() const
{
    return dil("Toplam: ") + QString::number(tupSayisi) + dil(" - Alınan: ") + QString::number(alinan)
        + dil(" Verilen: ") + QString::number(verilen) + dil(" Fark: ") + QString::number(verilen - alinan)
        + dil(" - Boş: ") + QString::number(bos) + dil(" Dolu: ") + QString::number(dolu);
}

// m_canli exists only for its lifetime: coroutines hold weak copies of it and find them expired
// once this object is gone. m_o is shared so that a running coroutine can keep the repositories
// and the sound player beyond that moment.
FaturaFisIslemleriTupBack::FaturaFisIslemleriTupBack(QWidget *context, QString modul, M_CLCARD cari)
    : m_context(context)
    , m_modul(std::move(modul))
    , m_cari(std::move(cari))
    , m_canli(std::make_shared<bool>(true))
    , m_o(std::make_shared<Ortaklar>())
{
    m_o->native = std::make_unique<OrtakNative>();
}

// Dropping m_canli here is what tells a suspended coroutine not to touch the members when it
// resumes.
FaturaFisIslemleriTupBack::~FaturaFisIslemleriTupBack() = default;

// Without a customer reference this is -1, and that value then goes into the owner and the
// submission key as well.
qint64 FaturaFisIslemleriTupBack::cariRef() const
{
    return m_cari.tamsayi(L("LOGICALREF")).value_or(-1);
}

// DLM has a single pending set, independent of the customer; DT and the rest have one per
// customer. A module code not named here is treated as a customer document.
BekleyenSahip FaturaFisIslemleriTupBack::bekleyenSahibi(const QString &modul, qint64 cariRef)
{
    if (modul == QLatin1String("DT"))
        return BekleyenSahip::tup(BekleyenTur::TupTransfer, cariRef);
    if (modul == QLatin1String("DLM"))
        return BekleyenSahip::tek(BekleyenTur::Dolum);
    return BekleyenSahip::tup(BekleyenTur::TupMusteri, cariRef);
}

BekleyenSahip FaturaFisIslemleriTupBack::bekleyenSahibi() const
{
    return bekleyenSahibi(m_modul, cariRef());
}

qint64 FaturaFisIslemleriTupBack::getSiparisId() const
{
    return BekleyenSatirlar::kimlik(bekleyenSahibi());
}

// An empty key means that submissions of this module are not tracked, so gonderimBekliyor never
// blocks it. Customer 42 in DT gives tupDepoTransferi/42. The transfer must be sent under this
// same key, or the lock would look at another entry.
QString FaturaFisIslemleriTupBack::gonderimAnahtari(const QString &modul, qint64 cariRef)
{
    if (modul == QLatin1String("DT"))
        return L("tupDepoTransferi/%1").arg(cariRef);
    if (modul == QLatin1String("DLM"))
        return L("dolumPartisi");
    return QString();
}

// True means that the document is locked and the user has already been told, so callers just
// return. While the outcome is unknown the other side may already hold the document, and a changed
// one would no longer match it.
bool FaturaFisIslemleriTupBack::gonderimBekliyor() const
{
    const QString anahtar = gonderimAnahtari(m_modul, cariRef());
    if (anahtar.isEmpty() || !BekleyenGonderim(anahtar).bekliyor())
        return false;
    KavDiyalog::aktif().snackBar(dil("Uyarı"),
        dil("Son gönderimin sonucu bilinmiyor, belge değiştirilemez. Önce belgeyi tekrar gönderin."), 3000);
    m_o->native->sesCal(L("barkod-hata.mp3"));
    return true;
}

// Reads source and target, in that order, from the stored form of the unsettled transfer, so that
// a repeat can use the same pair. A field missing from the form gives 0.
std::optional<QPair<qint64, qint64>> FaturaFisIslemleriTupBack::bekleyenTransferDepolari() const
{
    if (m_modul != QLatin1String("DT"))
        return std::nullopt;
    const BekleyenGonderim g(gonderimAnahtari(m_modul, cariRef()));
    if (!g.bekliyor())
        return std::nullopt;
    const KavHttp::Form f = g.form();
    return qMakePair(f.value(L("kaynak_depo")).toLongLong(), f.value(L("hedef_depo")).toLongLong());
}

void FaturaFisIslemleriTupBack::uyar(const QString &baslik, const QString &mesaj, const QString &ses)
{
    KavDiyalog::aktif().snackBar(baslik, mesaj, 1000);
    if (!ses.isEmpty())
        m_o->native->sesCal(ses);
}

// Returns 0 when the card may be added, otherwise a code for the refusal. Where a setting decides
// in MU and DT, 1 refuses with a code of its own and 3 refuses with -1; other values and a missing
// setting let the card pass. In these modules a later hit replaces an earlier one: a DT card at a
// customer and in another depot, with both settings 1, shows both warnings and returns 4, not 1.
int FaturaFisIslemleriTupBack::eklemedenOncekiSonKontrol(const QVariantMap &kart, qint64 trCode,
    qint64 kaynakDepoNr, const QVariantMap &sonrakiAsama, bool atla, bool vadeKontrolu)
{
    if (atla)
        return 0;
    const qint64 cari = cariRef();
    const std::optional<qint64> kartDepo = sayiAl(kart, "SON_DURUM_DEPO_ID");
    const std::optional<qint64> doluluk = sayiAl(sonrakiAsama, "doluluk_durumu");
    int sonuc = 0;

    if (m_modul == QLatin1String("MU")) {
        const bool dolumCarisi = listede("DOLUM_CARILERI", cari);
        const std::optional<qint64> musteri = sayiAl(kart, "SON_DURUM_MUSTERI_ID");
        // Concerns incoming cylinders only: one not recorded at this customer, unless its state is
        // 1. A missing customer or state does not excuse the card, since -1 differs from 1.
        if ((!musteri || *musteri != cari) && sayiVeya(kart, "HAREKET_DURUM_ID", -1) != 1 && trCode == 1) {
            const auto v = ayar("MU_EMANET_TUP_EKLEME_DURUMU");
            if (v == 1 || v == 3) {
                uyar(dil("Emanet Tüp Çıkışı"), dil("Emanet tüpün çıkışına izin verilmiyor."), L("emanet_tup.mp3"));
                sonuc = *v == 1 ? 7 : -1;
            }
        }
        const bool muaf = listede("DG_ISTISNA_CARILER", sayiAl(kart, "TUP_SAHIBI_ID"));
        const std::optional<qint64> degisimFirma = sayiAl(kart, "DEGISIM_FIRMA_ID");
        // For outgoing exchange cylinders tied to another firm. A card without an owner is still
        // checked: nothing differs from the default customer and is not in the exemption list.
        if (degisimFirma && *degisimFirma != cari
            && sayiAl(kart, "TUP_SAHIBI_ID") != std::optional<qint64>(BllCariKart().onTanimliCariId()) && !muaf
            && (trCode == 7 || trCode == 8)) {
            const auto v = ayar("MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM");
            if ((v == 1 || v == 3) && !dolumCarisi) {
                uyar(dil("Emanet Tüp Çıkışı (DG)"), dil("Emanet tüpün çıkışına izin verilmiyor (DG)."),
                    L("emanet_tup.mp3"));
                sonuc = *v == 1 ? 7 : -1;
            }
        }
        // The checks below concern cylinders going out, so an incoming one is finished here.
        if (trCode == 1)
            return sonuc;
        // This refusal needs no setting and returns at once, so it cannot be replaced by a later
        // code.
        if (vadeKontrolu && vadeliDurum(kart)) {
            uyar(dil("Uyarı"), dil("Vade kontrolünden dolayı müşteriye tüp çıkışına izin verilmiyor."));
            return -1;
        }
        // An absent doluluk_durumu does not equal 0, so such a card goes to the depot check below.
        // An empty cylinder never reaches that check, whatever its setting says.
        if (doluluk == 0) {
            const auto v = ayar("MU_BOS_TUP_CIKISI_EKLEME_DURUMU");
            if ((v == 1 || v == 3) && !dolumCarisi) {
                uyar(dil("Boş Tüp Çıkışı"), dil("Boş tüpün Çıkışına izin verilmiyor."),
                    L("bos_tupun_cikisina_izin_verilmiyor.mp3"));
                sonuc = *v == 1 ? 9 : -1;
            }
        } else if (kullaniciDeposu() != kartDepo || !kartDepo) {
            // Two missing depots compare equal as optionals, so the separate test for a missing
            // card depot is what catches a card with no depot when the user has none either.
            const auto v = ayar("MU_FARKLI_DEPO_EKLEME_DURUMU");
            if (v == 1 || v == 3) {
                uyar(dil("Tüp Farklı Depoda"), dil("Farklı depodaki tüpün çıkışına izin verilmiyor."),
                    L("farkli_depo_islemi.mp3"));
                sonuc = *v == 1 ? 4 : -1;
            }
        }
        return sonuc;
    }

    if (m_modul == QLatin1String("DT")) {
        if (musteride(kart)) {
            const auto v = ayar("DT_MUSTERIDEKI_TUP_EKLEME_DURUMU");
            if (v == 1 || v == 3) {
                uyar(dil("Tüp Müşteride"), dil("Müşterideki tüpün transferine izin verilmiyor."),
                    L("tup_musteride.mp3"));
                sonuc = *v == 1 ? 1 : -1;
            }
        }
        // A card without a depot counts as standing in another one.
        if (!kartDepo || *kartDepo != kaynakDepoNr) {
            const auto v = ayar("DT_FARKLI_DEPO_EKLEME_DURUMU");
            if (v == 1 || v == 3) {
                uyar(dil("Tüp Farklı Depoda"), dil("Farklı depodaki tüpün transferine izin verilmiyor."),
                    L("farkli_depo_islemi.mp3"));
                sonuc = *v == 1 ? 4 : -1;
            }
        }
        return sonuc;
    }

    // Unlike the other modules this one stops at the first hit, and only the setting value 1
    // counts. Refusal by depot returns -1 although the setting is 1.
    if (m_modul == QLatin1String("DLM")) {
        if (ayar("DLM_MUSTERIDEKI_TUP_EKLEME_DURUMU") == 1 && musteride(kart)) {
            uyar(dil("Tüp müşteride"), dil("Müşteride ki tüpün transferine izin verilmiyor."), L("tup_musteride.mp3"));
            return 1;
        }
        if (ayar("DLM_FARKLI_DEPO_EKLEME_DURUMU") == 1 && (!kartDepo || *kartDepo != kaynakDepoNr)) {
            uyar(dil("Tüp Farklı Depoda"), dil("Farklı depoda ki tüpün transferine izin verilmiyor."),
                L("farkli_depo_islemi.mp3"));
            return -1;
        }
        // Depends on no setting. A missing doluluk_durumu does not equal 1 and passes.
        if (doluluk == 1) {
            uyar(dil("Dolu Tüp"), dil("Dolu tüpün listeye eklenmesine izin verilmiyor."), L("tup_dolu.mp3"));
            return 2;
        }
        return 0;
    }
    return 0;
}

// Gives an empty map when nothing matches; callers test isEmpty() and not an error.
QVariantMap FaturaFisIslemleriTupBack::stokSatiri(const QVariantMap &kosul) const
{
    return m_o->viewStok.getAll(kosul, 1).value(0);
}

// A cylinder without usage records stands for its own gas: one unit of its own stock, with
// conversions of 1. The result is therefore never empty.
QList<QVariantMap> FaturaFisIslemleriTupBack::getTupGazKullanimlari(qint64 tupStokRef, qint64 birimRef) const
{
    QList<QVariantMap> l = m_o->gazKullanim.getAll({ { L("TUP_STOK_ID"), tupStokRef } }, std::nullopt, false);
    if (l.isEmpty())
        l << QVariantMap { { L("GAZ_STOK_ID"), tupStokRef }, { L("GAZ_BIRIM_DETAY_ID"), birimRef },
            { L("KULLANIM_MIKTARI"), 1.0 }, { L("GAZ_DONUSUM1"), 1.0 }, { L("GAZ_DONUSUM2"), 1.0 } };
    return l;
}

// Returns 0 when the cylinder line stands, also if it was there before, and 5 when it stands but
// the caller gave an empty usage list. -1 means blocked or failed, and other values come from
// eklemedenOncekiSonKontrol. The checks come before the first write, so a refused card leaves no
// line behind.
QCoro::Task<int> FaturaFisIslemleriTupBack::detayEkleTupGaz(QVariantMap kart, bool atla, TupGazEkleSecenekleri s)
{
    if (gonderimBekliyor())
        co_return -1;
    // Taken before the first co_await: o keeps the repositories alive if the object is destroyed
    // meanwhile, and canli shows afterwards whether members may still be used.
    const std::shared_ptr<Ortaklar> o = m_o;
    const std::weak_ptr<bool> canli = m_canli;
    const qint64 stokRef = sayiVeya(kart, "TUP_STOK_ID", -1);
    // The main unit is preferred; a stock without such a row is taken in whatever unit is found.
    QVariantMap urun = stokSatiri({ { L("LOGICALREF"), stokRef }, { L("MAINUNIT"), qint64(1) } });
    if (urun.isEmpty())
        urun = stokSatiri({ { L("LOGICALREF"), stokRef } });
    if (urun.isEmpty()) {
        uyar(dil("Uyarı"), dil("Tüpün stok kartı bulunamadı."), L("barkod-hata.mp3"));
        co_return -1;
    }

    const QVariantMap asama
        = o->tkk.sonrakiAsamaGetir(sayiVeya(kart, "HAREKET_DURUM_ID", 0), m_modul, s.sonrakiAsama);
    const QVariantMap model = asama.value(L("MODEL")).toMap();
    const QVariantMap json = asama.value(L("JSON")).toMap();
    // A state without a movement type has nowhere to go: no line with an empty movement.
    if (!(sayiVeya(model, "ID", 0) > 0)) {
        uyar(dil("Uyarı"), dil("Tüpün bir sonraki hareketi tanımlı değil."), L("barkod-hata.mp3"));
        co_return -1;
    }

    // A negative code means that the direction follows the next state: giris_cikis 1 gives 1,
    // anything else or nothing gives 8. A negative depot means the user's own, or 0 if there is
    // none.
    const qint64 trCode = s.trCode >= 0 ? s.trCode : (sayiVeya(json, "giris_cikis", 0) == 1 ? 1 : 8);
    const qint64 kaynak = s.kaynakDepoNr >= 0 ? s.kaynakDepoNr : kullaniciDeposu().value_or(0);

    // A next state chosen by the caller skips the checks entirely, as atla does inside the check.
    if (!s.sonrakiAsama) {
        const int kontrol = eklemedenOncekiSonKontrol(kart, trCode, kaynak, json, atla, s.vadeKontrolu);
        if (kontrol != 0)
            co_return kontrol;
    }

    const M_TUP_KIMLIK_KARTI tkk = M_TUP_KIMLIK_KARTI::fromJson(kart);
    DetayEkleSecenekleri d;
    d.depoID = kaynak;
    d.siparisID = getSiparisId();
    d.sonrakiAsama = model;
    d.tkk = tkk;
    const int sonuc = co_await o->belge.detayEkle(m_context, urun, m_cari, 1, trCode, std::nullopt, 3, 0, 0, 0, d);
    if (canli.expired())
        co_return -1;

    const bool dolu = sayiVeya(json, "doluluk_durumu", 0) == 1;
    if (sonuc == 1) {
        if (s.ses) {
            const char *ses = trCode == 1 ? (dolu ? "dolu_giris.mp3" : "bos_giris.mp3")
                                          : (dolu ? "dolu_cikis.mp3" : "bos_cikis.mp3");
            o->native->sesCal(L(ses));
            const QString testMetni = kart.value(L("GELECEK_TEST_TARIHI")).toString();
            // The text is tried with milliseconds and then without. An unreadable or missing date
            // becomes now, which is 0 days ahead and so counts as due.
            QDateTime test = QDateTime::fromString(testMetni, Qt::ISODateWithMs);
            if (!test.isValid())
                test = QDateTime::fromString(testMetni, Qt::ISODate);
            const QDateTime simdi = QDateTime::currentDateTime();
            if (!test.isValid())
                test = simdi;
            // Integer division drops part days: a test 20 hours ahead is 72000000 / 86400000 = 0
            // and is announced, one 36 hours ahead gives 1 and stays silent.
            if (simdi.msecsTo(test) / 86400000 <= 0) {
                // The player is also the timer's context object, so the call is dropped if the
                // player is destroyed within the delay and the raw pointer is never used after
                // that.
                OrtakNative *native = o->native.get();
                QTimer::singleShot(1500, native, [native] { native->sesCal(L("test_tarihi_bitmis.mp3")); });
            }
        }
    } else {
        // 2 is also the answer of the stock check: only a held line of this card is a repeat.
        const bool tekrar = sonuc == 2
            && !BekleyenSatirlar::satirlar(bekleyenSahibi(), L("ifnull(SPECODE2,'')=? and STOCKREF=?"),
                { kart.value(L("SERI_NO")).toString(), urun.value(L("LOGICALREF")) })
                    .isEmpty();
        // A repeat is not a failure: it continues to the gas step and ends like an added card.
        if (!tekrar)
            co_return -1;
        o->native->sesCal(L("tup_listede_mevcut.mp3"));
    }

    // An empty cylinder gets no gas line, except in DLM, where the line is written whatever the
    // next state says.
    if (dolu || m_modul == QLatin1String("DLM")) {
        const QList<QVariantMap> kullanimlar = s.tupGazKullanimlari
            ? *s.tupGazKullanimlari
            : getTupGazKullanimlari(urun.value(L("LOGICALREF")).toLongLong(), urun.value(L("UNITLINEREF")).toLongLong());
        // Only a list handed in by the caller can be empty here, because getTupGazKullanimlari
        // supplies a substitute.
        if (kullanimlar.isEmpty())
            co_return 5;
        // No member is used after this await, so the object need not be checked again. The gas
        // result is not passed on: the return value speaks of the cylinder line.
        co_await detayEkleGaz(kullanimlar, trCode, trCode == 1 ? 1 : 2, kart);
    }
    co_return 0;
}

// Writes one gas line, not one per usage: the first usage whose GAZ_MBD_ADI equals the customer's
// SPECODE5, or else the first in the list. With the names A and B and SPECODE5 B, the second is
// taken. No usage or no matching stock gives 0, otherwise the result of detayEkle comes back.
QCoro::Task<int> FaturaFisIslemleriTupBack::detayEkleGaz(
    QList<QVariantMap> kullanimlar, qint64 trCode, qint64 fiyatTipi, QVariantMap kart, bool satinAlmaFiyat)
{
    const std::shared_ptr<Ortaklar> o = m_o;
    if (kullanimlar.isEmpty())
        co_return 0;
    const QString ozelKod5 = m_cari.metin(L("SPECODE5"));
    QVariantMap kullanim = kullanimlar.first();
    for (const QVariantMap &k : std::as_const(kullanimlar)) {
        // A null name would read as an empty text and match a customer whose SPECODE5 is empty,
        // hence the null test.
        if (!k.value(L("GAZ_MBD_ADI")).isNull() && k.value(L("GAZ_MBD_ADI")).toString() == ozelKod5) {
            kullanim = k;
            break;
        }
    }
    const QVariantMap gaz = stokSatiri({ { L("LOGICALREF"), kullanim.value(L("GAZ_STOK_ID")) },
        { L("UNITLINEREF"), kullanim.value(L("GAZ_BIRIM_DETAY_ID")) } });
    if (gaz.isEmpty()) {
        uyar(dil("Uyarı"), dil("Tüp'e bağlı stok bulunamadı."));
        co_return 0;
    }
    // The usage quantity holds unless the card records a last entry with a unit and a positive
    // amount and the line goes out. With usage 10 and last entry 8.5, codes 7 and 8 write 8.5
    // while code 1 writes 10.
    double miktar = Ortak::inputFormatMoney(kullanim.value(L("KULLANIM_MIKTARI")));
    const double sonGiris = Ortak::inputFormatMoney(kart.value(L("SON_GIRIS_GAZ_MIKTAR")));
    if (sayiVeya(kart, "SON_GIRIS_GAZ_MIKTAR_BIRIM_DETAY_ID", 0) > 0 && sonGiris > 0 && (trCode == 7 || trCode == 8))
        miktar = sonGiris;

    DetayEkleSecenekleri d;
    // satinAlmaFiyat forces price type 1, whatever fiyatTipi the caller passed.
    d.ptype = satinAlmaFiyat ? 1 : fiyatTipi;
    // detayGuncelleTupGaz finds gas lines by this text and tupGazDepoTransferi lists it, so the
    // three places must agree.
    d.specode = L("GAZ");
    d.siparisID = getSiparisId();
    d.tkk = M_TUP_KIMLIK_KARTI::fromJson(kart);
    co_return co_await o->belge.detayEkle(m_context, gaz, m_cari, miktar, trCode, std::nullopt, 3, 0, 0, 0, d);
}

// Applies a changed movement type to a held cylinder row: the row takes the type's codes and
// direction, then its gas line is deleted and, for a full cylinder, written anew.
QCoro::Task<void> FaturaFisIslemleriTupBack::detayGuncelleTupGaz(QVariantMap satir)
{
    if (gonderimBekliyor())
        co_return;
    const std::shared_ptr<Ortaklar> o = m_o;
    const std::weak_ptr<bool> canli = m_canli;
    const qint64 turId = sayiVeya(satir, "TUP_HAREKET_TUR_ID", -1);
    const QVariantMap tur = o->tkk.getSabitTupHareketler({ { L("ID"), turId } }).value(0);
    // Without a known movement type there is no direction to derive, so the row is saved as it
    // stands and its gas line is left alone.
    if (tur.isEmpty() || turId <= 0) {
        co_await o->belge.detayGuncelle(satir, -1, false, -1, 0, false);
        co_return;
    }
    QVariantMap yeni = satir;
    yeni.insert(L("TH_KISA_KOD"), tur.value(L("KISA_KOD")));
    yeni.insert(L("TH_FA_ICON"), tur.value(L("FA_ICON")));
    yeni.insert(L("TH_CSS_CLASS"), tur.value(L("CSS_CLASS")));
    const qint64 trCode = sayiVeya(tur, "GIRIS_CIKIS", 0) == 1 ? 1 : 8;
    yeni.insert(L("TRCODE"), trCode);
    co_await o->belge.detayGuncelle(yeni, -1, false, -1, 0, false);
    if (canli.expired())
        co_return;

    const QString seri = satir.value(L("SPECODE2")).toString();
    // The old gas line carries the direction and price of the former movement. It goes before the
    // new one is added, and it must also go when the cylinder is now empty and gets none.
    for (const QVariantMap &g :
        BekleyenSatirlar::satirlar(bekleyenSahibi(), L("ifnull(SPECODE2,'')=? and SPECODE='GAZ'"), { seri }))
        o->siparisDetay.delete_({ { L("PK_ID"), g.value(L("PK_ID")) } });

    if (sayiVeya(tur, "DOLULUK_DURUMU", 0) == 1) {
        const QList<QVariantMap> kullanimlar
            = getTupGazKullanimlari(satir.value(L("STOCKREF")).toLongLong(), satir.value(L("UOMREF")).toLongLong());
        TupAramaFiltresi f;
        // The row holds only the card's id, while the gas quantity depends on the card itself, so
        // the card is read again. Without an id or a card no gas line is written.
        f.tkkID = sayiVeya(satir, "TKK_ID", -1);
        const QVariantMap kart = f.tkkID > 0 ? o->tkk.tupKimlikKartiAra(QString(), f).value(0) : QVariantMap();
        // Movement types 11 and 5 take price type 1 through the last argument in place of the 2
        // passed here.
        if (!kart.isEmpty())
            co_await detayEkleGaz(kullanimlar, trCode, 2, kart, turId == 11 || turId == 5);
    }
}


// The condition names only the serial number and no SPECODE, so the cylinder line and its gas line
// go together.
QCoro::Task<void> FaturaFisIslemleriTupBack::detaySilTupGaz(QString seriNo)
{
    if (gonderimBekliyor())
        co_return;
    for (const QVariantMap &s : BekleyenSatirlar::satirlar(bekleyenSahibi(), L("ifnull(SPECODE2,'')=?"), { seriNo }))
        m_o->siparisDetay.delete_({ { L("PK_ID"), s.value(L("PK_ID")) } });
    co_return;
}

QCoro::Task<void> FaturaFisIslemleriTupBack::alisSatisTuruDegistir(qint64 pkId, qint64 tur)
{
    if (gonderimBekliyor())
        co_return;
    const std::shared_ptr<Ortaklar> o = m_o;
    // The row is read fresh by its key, so the update carries its current values and changes only
    // LINENO_. A row deleted meanwhile ends the call quietly.
    QVariantMap satir = o->siparisDetay.getAll({ { L("PK_ID"), pkId } }, std::nullopt, false).value(0);
    if (satir.isEmpty())
        co_return;
    satir.insert(L("LINENO_"), tur);
    co_await o->siparisDetay.siparisDetayGuncelle(satir, -1, false, -1, m_cari, std::nullopt, true);
}

// Newest first, since PK_ID is sorted downwards.
QList<QVariantMap> FaturaFisIslemleriTupBack::bekleyenSatirlar() const
{
    return BekleyenSatirlar::satirlar(bekleyenSahibi(), QString(), {}, L("PK_ID desc"));
}

void FaturaFisIslemleriTupBack::detaylariTemizle()
{
    if (gonderimBekliyor())
        return;
    BekleyenSatirlar::temizle(bekleyenSahibi());
}

// Splits the document into an incoming note (code 1) from the ALIS totals and an outgoing note
// (code 8) from the SATIS totals, tied together by one BELGE_NO. The result is that number, or an
// empty text when the note number is already taken or the object went away while the second header
// was being built.
QCoro::Task<QString> FaturaFisIslemleriTupBack::tupGazFisKaydet(
    LINE_DETAILS d, QVariantMap doviz, qint64 accepteInv, QVariantMap parametreler)
{
    const std::shared_ptr<Ortaklar> o = m_o;
    const std::weak_ptr<bool> canli = m_canli;
    const QString belgeNo = Ortak::createGuid();
    parametreler.insert(L("BELGE_NO"), belgeNo);
    // the shipping-account customer chosen in the drawer travels with both notes
    std::optional<QVariantMap> sevkHesapCarisi;
    if (parametreler.value(L("sevkHesapCarisi")).typeId() == QMetaType::QVariantMap)
        sevkHesapCarisi = parametreler.value(L("sevkHesapCarisi")).toMap();
    // It travels in its own option field, so it must not stay among the plain parameters.
    parametreler.remove(L("sevkHesapCarisi"));

    const QString fisNo = parametreler.value(L("FIS_NO")).toString();
    // A blank number is not checked for duplicates; only a number that was filled in has to be
    // unique among notes with codes 1, 7 and 8.
    if (!fisNo.trimmed().isEmpty()) {
        const auto var = BaseRepository(L("M_ORDER_FICHE"))
                             .execRawQuerySelect(L("select PK_ID from M_ORDER_FICHE where FICHENO=? and TRCODE in (1, 7, 8)"),
                                 { fisNo });
        if (var && !var->isEmpty()) {
            co_await KavDiyalog::aktif().showAlert(
                dil("Uyarı"), dil("Aynı numaralı fiş numarası bulunmaktadır."), false);
            co_return QString();
        }
    }

    LINE_DETAILS giren;
    giren.DETAYLAR = d.GIREN_DETAYLAR;
    giren.TOPLAM = d.TOPLAM_ALIS;
    giren.ARA_TOPLAM = d.ARA_TOPLAM_ALIS;
    giren.GENEL_TOPLAM = d.GENEL_TOPLAM_ALIS;
    giren.TOPLAM_KDV = d.TOPLAM_KDV_ALIS;
    giren.TOPLAM_EK_VERGI = d.TOPLAM_EK_VERGI_ALIS;
    giren.DOVIZ_GENEL_TOPLAM = d.DOVIZ_GENEL_TOPLAM_ALIS;
    giren.TOPLAM_KDV_GROUP = d.TOPLAM_KDV_GROUP_ALIS;
    LINE_DETAILS cikan;
    cikan.DETAYLAR = d.CIKAN_DETAYLAR;
    cikan.TOPLAM = d.TOPLAM_SATIS;
    cikan.ARA_TOPLAM = d.ARA_TOPLAM_SATIS;
    cikan.GENEL_TOPLAM = d.GENEL_TOPLAM_SATIS;
    cikan.TOPLAM_KDV = d.TOPLAM_KDV_SATIS;
    cikan.TOPLAM_EK_VERGI = d.TOPLAM_EK_VERGI_SATIS;
    cikan.DOVIZ_GENEL_TOPLAM = d.DOVIZ_GENEL_TOPLAM_SATIS;
    cikan.TOPLAM_KDV_GROUP = d.TOPLAM_KDV_GROUP_SATIS;

    // Both notes come from the same pending set and share one siparisID, so these row ids are what
    // assigns lines to the one or the other.
    auto pkler = [](const LINE_DETAILS &l) {
        QList<qint64> p;
        for (const M_ORDER_LINE &s : l.DETAYLAR)
            p << s.tamsayi(L("PK_ID")).value_or(0);
        return p;
    };
    // Reads the pending id through a member, so it may be called only while the object is alive;
    // the call after the first await therefore follows the canli test.
    auto secenek = [&](const LINE_DETAILS &l) {
        FisOnaylaSecenekleri s;
        s.siparisID = getSiparisId();
        s.parametreler = parametreler;
        s.accepteInv = accepteInv;
        s.satirlar = pkler(l);
        s.sevkHesapCarisi = sevkHesapCarisi;
        return s;
    };
    const qint64 dovizTipi = KavJson::sayiMi(doviz.value(L("DovizTipi"))) ? doviz.value(L("DovizTipi")).toLongLong() : 0;
    const QVariantList suruculer;
    // Finds the lines by the PK_ID of their note, so it can run only after that note is written.
    // The stamp in SPEC_FIELD3 is the same for both notes.
    auto damgala = [belgeNo](const M_ORDER_FICHE &f) {
        BaseRepository(L("M_ORDER_LINE"))
            .execRawQuery(L("update M_ORDER_LINE set SPEC_FIELD3=? where ORDFICHEREF=?"),
                { belgeNo, f.tamsayi(L("PK_ID")).value_or(0) });
    };

    const bool girenVar = !giren.DETAYLAR.isEmpty();
    const bool cikanVar = !cikan.DETAYLAR.isEmpty();
    // Nothing to store is no failure: the number comes back although no note is written.
    if (!girenVar && !cikanVar)
        co_return belgeNo;

    // Both notes in one unit of work: the outgoing header is built first and written
    // together with the incoming one, so neither is stored alone.
    std::optional<M_ORDER_FICHE> ikinci;
    FisOnaylaSecenekleri ikinciSecenek = secenek(cikan);
    if (girenVar && cikanVar) {
        // returnValue is set on a copy, because ikinciSecenek is used again for the real write and
        // must not ask for a header only.
        FisOnaylaSecenekleri yapim = ikinciSecenek;
        yapim.returnValue = true;
        ikinci = co_await o->belge.fisOnayla(cikan, m_cari, 3, 8, 0, false, -1, belgeNo, suruculer, yapim);
        if (canli.expired())
            co_return QString();
    }
    FisOnaylaSecenekleri ilkSecenek = girenVar ? secenek(giren) : ikinciSecenek;
    FaturaFisIslemleriBack *belge = &o->belge;
    const M_CLCARD cari = m_cari;
    // The captures by reference point into this coroutine's frame, which lives on because
    // fisOnayla is awaited below. The customer is copied so that the callback reads no member.
    // With one kind of line ikinci is empty and only the stamp is set.
    ilkSecenek.birlikteYaz = [&ikinci, &ikinciSecenek, &cikan, belge, cari, damgala](const M_ORDER_FICHE &f) {
        damgala(f);
        if (ikinci) {
            belge->fisYaz(*ikinci, cikan, cari, 3, 8, false, -1, ikinciSecenek);
            damgala(*ikinci);
        }
        return bitti();
    };
    // With lines of both kinds the incoming note is saved here and the outgoing one inside
    // birlikteYaz; with one kind, that note is the only one.
    if (girenVar)
        co_await o->belge.fisOnayla(giren, m_cari, 3, 1, dovizTipi, false, -1, belgeNo, suruculer, ilkSecenek);
    else
        co_await o->belge.fisOnayla(cikan, m_cari, 3, 8, 0, false, -1, belgeNo, suruculer, ilkSecenek);
    co_return belgeNo;
}

// Passes empty details: the rows to move are named by owner and by the listed SPECODE values. The
// key is the one gonderimBekliyor reads, so an unsettled transfer locks the document.
QCoro::Task<bool> FaturaFisIslemleriTupBack::tupGazDepoTransferi(qint64 kaynakDepo, qint64 hedefDepo)
{
    const std::shared_ptr<Ortaklar> o = m_o;
    DepoTransferSecenekleri s;
    s.siparisID = getSiparisId();
    s.satirSahibi = cariRef();
    s.satirOzelKodlari = { L("TUP"), L("GAZ"), L("P") };
    s.bekleyenAnahtari = gonderimAnahtari(m_modul, cariRef());
    co_return co_await o->depo.depoTransferi(kaynakDepo, hedefDepo, LINE_DETAILS(), s);
}

// Allowed unless the permission is the number 0, so a missing permission allows too. Modes other
// than 2 and 3 have no permission and are allowed.
bool FaturaFisIslemleriTupBack::listedenSecebilir(int mod)
{
    QVariant v;
    if (mod == 2)
        v = OrviaYetkileri::deger(L("MUSTERI_TUPLER_LISTEYE_EKLEYEBILSIN"));
    else if (mod == 3)
        v = OrviaYetkileri::deger(L("DEPOMDAKI_TUPLER_LISTEYE_EKLEYEBILSIN"));
    return !(KavJson::sayiMi(v) && v.toDouble() == 0.0);
}

// Mode 2 lists the cylinders at a customer and mode 3 those in a depot, with referans as the
// customer or the depot. A negative reference or another mode returns the given list unchanged.
QList<QVariantMap> FaturaFisIslemleriTupBack::listeKartlari(
    int mod, qint64 referans, const QList<QVariantMap> &verilen)
{
    const BllTupKimlikKarti kartlar;
    // every match: "select all" must take all of them, not a page
    if (mod == 2 && referans >= 0)
        return kartlar.getAllWithSpecificQuery(
            L("SON_DURUM_MUSTERI_ID = ? and HAREKET_DURUM_ID in (8, 9)"), { referans }, false);
    if (mod == 3 && referans >= 0)
        return kartlar.getAll({ { L("SON_DURUM_DEPO_ID"), referans } }, std::nullopt, false);
    return verilen;
}

// An unknown id gives an empty text.
QString FaturaFisIslemleriTupBack::eklenememeNedeni(qint64 id)
{
    for (const QVariant &v : Static::staticListe().value(L("ORVIA_EKLENEMEYEN_TUP_BILGILERI"))) {
        const QVariantMap m = v.toMap();
        if (KavJson::sayiMi(m.value(L("ID"))) && m.value(L("ID")).toLongLong() == id)
            return Static::getLangData(m.value(L("DURUM")).toString());
    }
    return QString();
}

// Keeps one entry per card: a card refused with 4 and later with 9 stays listed once, with 9. Only
// the reason of the listed entry changes, its other fields stay as they were.
void FaturaFisIslemleriTupBack::eklenemeyenlereYaz(QList<QVariantMap> &eklenemeyenler, QVariantMap kart, qint64 neden)
{
    // a card without a readable id never matches another
    const qint64 id = KavDeger::tamsayi(kart.value(L("ID")), -1);
    for (QVariantMap &k : eklenemeyenler)
        if (KavDeger::tamsayi(k.value(L("ID")), -2) == id) {
            k.insert(L("EKLENEMEME_NEDEN_ID"), neden);
            return;
        }
    kart.insert(L("EKLENEMEME_NEDEN_ID"), neden);
    eklenemeyenler << kart;
}

void FaturaFisIslemleriTupBack::eklenemeyenlerdenSil(QList<QVariantMap> &eklenemeyenler, const QList<QVariantMap> &kartlar)
{
    for (const QVariantMap &k : kartlar) {
        // The different defaults, -1 and -2, keep two cards without a readable id from matching.
        // One entry is removed per card and the loop ends there, as the indexes shift after a
        // removal.
        const qint64 id = KavDeger::tamsayi(k.value(L("ID")), -1);
        for (qsizetype i = 0; i < eklenemeyenler.size(); ++i)
            if (KavDeger::tamsayi(eklenemeyenler.at(i).value(L("ID")), -2) == id) {
                eklenemeyenler.removeAt(i);
                break;
            }
    }
}

// Only the number 1 shows prices. A missing level in the chain gives an empty map and so hides
// them, the reverse of listedenSecebilir, where a missing value allows.
bool FaturaFisIslemleriTupBack::fiyatGorur()
{
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("BELGE_YETKI"))
                           .toMap()
                           .value(L("BELGE_FIYAT_GOR"));
    return KavJson::sayiMi(v) && v.toDouble() == 1.0;
}

// Opens the cylinder list for a mode and adds the chosen cards one after another. geriDonus is
// called once at the end with the cards whose line stands, possibly none; it is not called when
// the document is locked or the object is gone.
QCoro::Task<void> FaturaFisIslemleriTupBack::tupKalemleri(int mod, qint64 kaynakDepoNr,
    QList<QVariantMap> eklenemeyenler, LINE_DETAILS detaylar, std::function<void(QList<QVariantMap>)> geriDonus,
    qint64 trCode, bool vadesiGecmis, std::function<QCoro::Task<bool>(QVariantMap)> kabul)
{
    const std::weak_ptr<bool> canli = m_canli;
    // Mode 4 only opens the lines already added and uses no result, so it comes before the lock
    // test and works during an unsettled submission too. The callback gets an empty list.
    if (mod == 4) {
        QVariantMap a;
        a.insert(L("satirlar"), haritalar(detaylar.DETAYLAR));
        co_await SayfaKayitlari::modalAc(m_context, L("TupKalemleriEklenenPage"), a);
        if (canli.expired())
            co_return;
        if (geriDonus)
            geriDonus({});
        co_return;
    }
    if (gonderimBekliyor())
        co_return;
    // The reference is the customer, except in mode 3, where it is a depot. An unknown depot
    // becomes -1, which listeKartlari takes as no reference.
    qint64 referans = cariRef();
    if (mod == 3)
        referans = kaynakDepoNr >= 0 ? kaynakDepoNr : kullaniciDeposu().value_or(-1);
    QVariantList verilen;
    if (mod == 1)
        for (const QVariantMap &k : std::as_const(eklenemeyenler))
            verilen << k;
    QVariantMap a;
    a.insert(L("mod"), qint64(mod));
    a.insert(L("referans"), referans);
    a.insert(L("liste"), verilen);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(m_context, L("TupKalemleriGenelPage"), a, true);
    if (canli.expired())
        co_return;

    QList<QVariantMap> eklenen;
    // Closing the page without a result gives an empty list, so nothing is added.
    for (const QVariant &v : sonuc.toList()) {
        const QVariantMap kart = v.toMap();
        // detayEkleTupGaz is called below with its checks switched off, so the due date control
        // has to be made here. A refused card is skipped and the rest go on.
        if (vadesiGecmis && vadeliDurum(kart)) {
            uyar(dil("Uyarı"), dil("Vade kontrolünden dolayı müşteriye tüp çıkışına izin verilmiyor."));
            continue;
        }
        // a cylinder that failed its test never goes to a customer, not even by hand
        if (m_modul == QLatin1String("MU") && sayiVeya(kart, "HAREKET_DURUM_ID", -1) == 200) {
            uyar(dil("Uyarı"), dil("Test sonucu negatif tüp"), L("test_sonucu_negatif_tup.mp3"));
            continue;
        }
        // The caller may turn a card down before its line is written. The object can vanish during
        // this wait, hence the test before members are used again.
        if (kabul) {
            const bool gecti = co_await kabul(kart);
            if (canli.expired())
                co_return;
            if (!gecti)
                continue;
        }
        // The sounds for an added line are off, as many cards may follow one another. The true
        // passed below skips eklemedenOncekiSonKontrol for cards chosen by hand.
        TupGazEkleSecenekleri s;
        s.ses = false;
        s.kaynakDepoNr = kaynakDepoNr;
        s.trCode = trCode;
        const int r = co_await detayEkleTupGaz(kart, true, s);
        if (canli.expired())
            co_return;
        // only a cylinder whose line stands in the document leaves the refused list
        if (r == 0 || r == 5)
            eklenen << kart;
    }
    if (geriDonus)
        geriDonus(eklenen);
}
