#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "BekleyenSatirlar.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "KavDeger.h"
#include "M_ARA_SATIS.h"
#include "SayfaKayitlari.h"

#include <QColor>
#include <QDebug>
#include <stdexcept>

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::dil;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

// ---- parked sales ---------------------------------------------------------------------

QVariant PerakendePageState::araSatisSahibi() const
{
    return QVariant(m_localStorage.kullaniciId());
}

QList<QVariantMap> PerakendePageState::kendiAraSatislari() const
{
    const QVariant sahibi = araSatisSahibi();
    // sales parked before they had an owner go to the first user who opens the screen
    m_araSatis.execRawQuery(
        L("update M_ARASATIS set CREATED_USER = ? where CREATED_USER is null or CREATED_USER = ''"), { sahibi });
    return m_araSatis.getAll({ { L("CREATED_USER"), sahibi } });
}

void PerakendePageState::araSatisOku()
{
    kopyayiYaz();
    araSatisListesi = kendiAraSatislari();
}

QCoro::Task<void> PerakendePageState::araSatisListesiAyarla(bool cariSifirla, bool ilkiniAl)
{
    QPointer<PerakendePageState> ben(this);
    kopyayiYaz();
    const QList<QVariantMap> satirlar = kendiAraSatislari();
    if (!satirlar.isEmpty()) {
        araSatisListesi = satirlar;
        if (ilkiniAl) {
            aktifAraSatis = satirlar.first();
            const qint64 cariId = tamsayi(aktifAraSatis.value(L("CARI_ID")), -1);
            const qint64 ref = cariId > 0 ? cariId : varsayilanCariRef();
            const M_CLCARD kart = m_cariKart.cariKartGetirID(ref);
            if (kart.tamsayi(L("LOGICALREF")).value_or(-1) == ref)
                secilenCari = std::make_shared<M_CLCARD>(kart);
            iadeModu = M_ARA_SATIS::iadeMi(aktifAraSatis);
        }
    } else {
        yeniAraSatis(false);
    }
    co_await detayListele(cariSifirla);
}

void PerakendePageState::yeniAraSatis(bool iade)
{
    QVariantMap r = M_ARA_SATIS().toJson();
    r.remove(L("PK_ID"));
    r.insert(L("CARI_ID"), varsayilanCariRef());
    r.insert(L("DETAYLAR_JSON"), L("[]"));
    r.insert(L("GENEL_TOPLAM"), 0.0);
    r.insert(L("CREATED_USER"), araSatisSahibi());
    M_ARA_SATIS::iadeYaz(r, iade);
    iadeModu = iade;
    const std::optional<qint64> id = m_araSatis.insertOrUpdate(r, true);
    r.insert(L("PK_ID"), id.value_or(-1));
    araSatisOku();
    aktifAraSatis = r;
    for (const QVariantMap &a : std::as_const(araSatisListesi))
        if (tamsayi(a.value(L("PK_ID"))) == id.value_or(-1))
            aktifAraSatis = a;
}

void PerakendePageState::aktifAraSatisIadeYaz(bool iade)
{
    M_ARA_SATIS::iadeYaz(aktifAraSatis, iade);
    m_araSatis.insertOrUpdate(aktifAraSatis);
    iadeModu = iade;
    araSatisOku();
}

QCoro::Task<void> PerakendePageState::araSatis()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    if (!satisDetaylari.DETAYLAR.isEmpty()) {
        // the next sale is rung up in the mode the screen is in
        yeniAraSatis(iadeModu);
        co_await detayListele(true);
        if (!ben)
            co_return;
    }
    islemHazir = true;
    isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::araSatisSec(QVariantMap satir)
{
    // the sale being saved stays the one on screen
    if (kayitEylemi.mesgul())
        co_return;
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    aktifAraSatis = satir;
    // a sale is resumed as what it was rung up as, whatever mode the screen was in
    iadeModu = M_ARA_SATIS::iadeMi(satir);
    const qint64 cariId = tamsayi(satir.value(L("CARI_ID")), -1);
    if (cariId == varsayilanCariRef()) {
        secilenCari = onTanimliCari;
    } else {
        const M_CLCARD kart = m_cariKart.cariKartGetirID(cariId);
        if (kart.tamsayi(L("LOGICALREF")).value_or(-1) == cariId && cariId > 0)
            secilenCari = std::make_shared<M_CLCARD>(kart);
        else
            secilenCari = onTanimliCari;
    }
    co_await detayListele(false);
    if (ben)
        isModalOpen = false;
}

QList<QVariantMap> PerakendePageState::araSatisDetaylarAyarla(const QVariantMap &satir)
{
    return M_ARA_SATIS::detaylar(satir);
}

QCoro::Task<void> PerakendePageState::iadeDugmesi()
{
    co_await kayitEylemi.calistir([this] { return iadeDugmesiIsi(); });
}

QCoro::Task<void> PerakendePageState::iadeDugmesiIsi()
{
    QPointer<PerakendePageState> ben(this);
    if (iadeModu) {
        // Returned lines stay a return: they wait parked while selling goes on.
        if (!satisDetaylari.DETAYLAR.isEmpty()) {
            yeniAraSatis(false);
            co_await detayListele(false);
            if (!ben)
                co_return;
        } else {
            aktifAraSatisIadeYaz(false);
        }
        yenile();
        co_return;
    }
    isModalOpen = true;
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("iade_islemi_aktif_edilecektir"), true);
    if (!ben)
        co_return;
    isModalOpen = false;
    if (evet) {
        // The lines sold so far stay a sale: they wait parked while the return is rung up.
        if (!satisDetaylari.DETAYLAR.isEmpty()) {
            iadeSatisiAc();
            co_await detayListele(false);
            if (!ben)
                co_return;
        } else {
            aktifAraSatisIadeYaz(true);
        }
        yenile();
    }
}

void PerakendePageState::iadeSatisiAc()
{
    yeniAraSatis(true);
    // the return keeps the customer it is taken for
    QVariantMap r = aktifAraSatis;
    r.insert(L("CARI_ID"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1));
    m_araSatis.insertOrUpdate(r);
    aktifAraSatis = r;
    araSatisOku();
}

QCoro::Task<void> PerakendePageState::iadeSatiriAl(QVariantMap kaynak)
{
    const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(
        tamsayi(kaynak.value(L("STOCKREF")), -1), tamsayi(kaynak.value(L("UOMREF")), -1));
    if (urunler.isEmpty())
        co_return;
    QVariantMap urun = urunler.first();
    const bool promosyon = tamsayi(kaynak.value(L("LINETYPE"))) == 1;
    M_ITEM_PRICE_LIST f;
    f.setDeger(L("PRICE"), promosyon ? QVariant(0.0) : QVariant(sayi(kaynak.value(L("PRICE")))));
    f.setDeger(L("UOMREF"), tamsayi(kaynak.value(L("UOMREF"))));
    // The ERP line's price stands on its own VAT basis; without it the line add would take
    // it as including VAT and the return would not equal the invoice it returns.
    if (!bos(kaynak.value(L("VATINC"))))
        f.setDeger(L("INCVAT"), tamsayi(kaynak.value(L("VATINC"))));
    const QString aciklama = kaynak.value(L("LINEEXP")).toString();
    QString metin;
    if (!aciklama.isEmpty() && !aciklama.trimmed().contains(L("Isk")))
        metin = aciklama;
    urun.insert(L("SPECODE"), metin);
    const QList<double> isk = FaturaFisIslemleriPageState::iadeIskontolari(kaynak.value(L("INDIRIM_SATIRLARI_JSON")));
    PerakendeSatirSecenekleri s;
    s.kFiyatObje = f;
    s.iskonto1 = isk.at(0);
    s.iskonto2 = isk.at(1);
    s.iskonto3 = isk.at(2);
    s.iskonto4 = isk.at(3);
    s.iskonto5 = isk.at(4);
    s.iskonto6 = isk.at(5);
    s.secilenIade = true;
    s.siteID = promosyon ? 1 : 0;
    s.aciklama = metin;
    const double miktar = bos(kaynak.value(L("AMOUNT"))) ? 1.0 : sayi(kaynak.value(L("AMOUNT")), 1);
    co_await siparisDetayEkle(urun, miktar, std::nullopt, std::nullopt, aramaTemizlensin(), s);
}

QCoro::Task<void> PerakendePageState::iadeSec()
{
    // until the returned lines are all in, nothing else runs on the sale
    co_await kayitEylemi.calistir([this] { return iadeSecIsi(); });
}

QCoro::Task<void> PerakendePageState::iadeSecIsi()
{
    QPointer<PerakendePageState> ben(this);
    bool hata = false;
    bool yukleniyor = false;
    // The parked sale the return is written into, once it has one.
    qint64 iadeSatisi = -1;
    // The sale on screen before the return, when the cashier kept it.
    std::optional<QVariantMap> tutulan;
    try {
        const QVariantMap a { { L("modul"), qint64(2) }, { L("baslangicSekmesi"), qint64(1) },
            { L("sayfaTipi"), L("tekliSecim") }, { L("tamSayfa"), false },
            { L("musteri"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) },
            { L("trKodlari"), QVariantList { qint64(7) } } };
        isModalOpen = true;
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("BelgeListesiPage"), a, true);
        if (!ben)
            co_return;
        isModalOpen = false;
        if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
            co_return;
        const QVariantMap satir = secilen.toMap();
        iadeModu = true;
        yenile();
        m_dialogs.showLoading(baglam);
        yukleniyor = true;

        islemHazir = false;
        isModalOpen = true;
        const bool sil = co_await m_dialogs.silmeSor(baglam, dil("uyari"), dil("detaylar_silinecektir"));
        if (!ben)
            co_return;
        // The return is a sale of its own: never another customer's parked sale, and the
        // lines sold so far are never refunded with it. An empty sale on screen is its own already.
        if (!satisDetaylari.DETAYLAR.isEmpty()) {
            const qint64 onceki = aktifAraSatisId();
            if (sil) {
                BekleyenSatirlar::temizle(BekleyenSahip::perakende(onceki));
                m_araSatis.delete_({ { L("PK_ID"), onceki } });
            } else {
                tutulan = aktifAraSatis;
            }
            iadeSatisiAc();
        } else {
            aktifAraSatisIadeYaz(true);
        }
        iadeSatisi = aktifAraSatisId();
        co_await detayListele(false);
        if (!ben)
            co_return;
        islemHazir = true;
        isModalOpen = false;

        const qint64 fatura = tamsayi(satir.value(L("INVOICEREF")), -1);
        const QVariant kaynak = co_await m_back.iadeFisDetaylariGetir(QString::number(fatura), L("2"));
        if (!ben)
            co_return;
        // A failed call leaves its error text here, not a document.
        if (kaynak.typeId() != QMetaType::QVariantMap)
            throw std::runtime_error("return source unreadable");
        const QVariant detaylar = kaynak.toMap().value(L("Detaylar"));
        if (!bos(detaylar) && detaylar.typeId() != QMetaType::QVariantList)
            throw std::runtime_error("return lines unreadable");
        for (const QVariant &v : detaylar.toList()) {
            if (v.typeId() != QMetaType::QVariantMap)
                throw std::runtime_error("return line unreadable");
            co_await iadeSatiriAl(v.toMap());
            if (!ben)
                co_return;
        }
    } catch (const std::exception &e) {
        qWarning() << "Perakende iade:" << e.what();
        hata = true;
    }
    if (!ben)
        co_return;
    if (hata) {
        // Only what the return brought goes; a kept sale is on screen again as it was.
        if (iadeSatisi > 0)
            BekleyenSatirlar::temizle(BekleyenSahip::perakende(iadeSatisi));
        if (tutulan) {
            m_araSatis.delete_({ { L("PK_ID"), iadeSatisi } });
            aktifAraSatis = *tutulan;
            iadeModu = M_ARA_SATIS::iadeMi(aktifAraSatis);
            araSatisOku();
        } else {
            aktifAraSatisIadeYaz(false);
        }
        co_await detayListele(false);
        if (!ben)
            co_return;
        islemHazir = true;
        isModalOpen = false;
        if (yukleniyor)
            m_dialogs.closeLoading(baglam);
        KwDialogs::snackBar(dil("Uyarı"), dil("Bir hata ile karşılaşıldı"), 1500, QColor(Qt::red));
        yenile();
        co_return;
    }
    if (yukleniyor)
        m_dialogs.closeLoading(baglam);
    yenile();
}

QCoro::Task<void> PerakendePageState::gecmisFislerModal()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    islemHazir = false;
    const QVariantMap a { { L("mod"), qint64(1) } };
    co_await SayfaKayitlari::modalAc(baglam, L("BelgeDetayPage"), a, true);
    if (!ben)
        co_return;
    isModalOpen = false;
    islemHazir = true;
}
